/*
 * Writes the overlay's settings, tools and tracked objects as one "VideoOverlay" element, reads
 * them back, and fills a new overlay from an existing one. Tools and tracks lie in two lists of
 * entries; each object saves and loads its own entry, and the active one is kept as an index into
 * the entries. Loading keeps the present value where a saved one is unusable, and skips entries it
 * can make nothing of with a warning. A tool that the overlay holds once is reached both through
 * mToolObjects and a member of its own, so the two are kept in step.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCalibration.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZMagnifierPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZFrameFilter.h"
#include "framework/core/xml/XmlHelpers.h"
#include "video/services/IVideoOverlayOwner.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsItem>
#include <QSet>

namespace {
// These names are the saved format, shared by saving and loading: changing one leaves existing
// analyses without that value.
const QString VideoOverlayElement = QStringLiteral("VideoOverlay");
const QString ToolObjectsElement = QStringLiteral("ToolObjects");
const QString ToolObjectElement = QStringLiteral("ToolObject");
const QString TrackedObjectsElement = QStringLiteral("TrackedObjects");
const QString TrackedObjectElement = QStringLiteral("TrackedObject");
const QString ActiveObjectAttribute = QStringLiteral("ActiveObject");
// Only read here: the saving code below leaves the content of each entry to the object's own Save.
const QString EntryTypeAttribute = QStringLiteral("Type");
const QString OverlayStateAttribute = QStringLiteral("OverlayState");
const QString TrackCursorShapeAttribute = QStringLiteral("TrackCursorShape");
const QString UseMagnifierAttribute = QStringLiteral("UseMagnifier");
const QString UseMagnifierWithToolsAttribute = QStringLiteral("UseMagnifierWithTools");
const QString AutoAdvanceFramesAttribute = QStringLiteral("AutoAdvanceFrames");
const QString ToolsAndTracksVisibleAttribute = QStringLiteral("ToolsAndTracksVisible");
const QString ShowAllTracksAttribute = QStringLiteral("ShowAllTracks");
const QString FrameIncrementAttribute = QStringLiteral("FrameIncrement");
// Spelled as the files have it.
const QString EnableImageFilteringAttribute = QStringLiteral("EnableImageFiletering");
// Written for a value without a name. Load matches it to none, warns and keeps the value it has.
const QString BadValue = QStringLiteral("***Bad value***");

// Frame rates beyond this are no movie's.
constexpr double MaxFramesPerSecond = 1.0e6;

// The names have to match those compared in Load. "Recycled" is written under its own name but
// comes back as Inactive.
QString StateName(int state)
{
    switch (state) {
    case OverlayState::Off:
        return QStringLiteral("Off");
    case OverlayState::UserInteraction:
        return QStringLiteral("UserInteraction");
    case OverlayState::Inactive:
        return QStringLiteral("Inactive");
    case OverlayState::Recycled:
        return QStringLiteral("Recycled");
    default:
        return BadValue;
    }
}

QString CursorName(int shape)
{
    switch (shape) {
    case 0:
        return QStringLiteral("Crosshairs");
    case 1:
        return QStringLiteral("Arrow");
    default:
        return BadValue;
    }
}

void Warn(const QString& text)
{
    qWarning().noquote() << QStringLiteral("ZVideoOverlay::Load : ") + text;
}
} // namespace

// Does nothing on a null element. The new element is appended to what is there, and Load reads the
// first "VideoOverlay" it finds, so the target should not hold one yet.
void ZVideoOverlay::Save(QDomElement& element)
{
    if (element.isNull())
        return;
    QDomElement overlay = element.ownerDocument().createElement(VideoOverlayElement);
    // The video information goes into the overlay element itself, not into a child, and Load reads
    // it from the same place.
    mVideoInfo.Save(overlay);
    overlay.setAttribute(OverlayStateAttribute, StateName(mOverlayState));
    overlay.setAttribute(TrackCursorShapeAttribute, CursorName(mTrackCursorShape));
    XmlWriteBoolAttribute(overlay, UseMagnifierAttribute, mUseMagnifier);
    XmlWriteBoolAttribute(overlay, UseMagnifierWithToolsAttribute, mUseMagnifierWithTools);
    XmlWriteBoolAttribute(overlay, AutoAdvanceFramesAttribute, mAutoAdvanceFrames);
    XmlWriteBoolAttribute(overlay, ToolsAndTracksVisibleAttribute, mToolsAndTracksVisible);
    XmlWriteBoolAttribute(overlay, ShowAllTracksAttribute, mShowAllTracks);
    XmlWriteIntAttribute(overlay, FrameIncrementAttribute, mFrameIncrement);
    XmlWriteBoolAttribute(overlay, EnableImageFilteringAttribute, mEnableImageFiltering);
    if (mMagnifier)
        mMagnifier->Save(overlay);
    SaveToolObjects(overlay);
    SaveTrackedObjects(overlay);
    // Attached last, when its content is complete; until then it only belongs to the document.
    element.appendChild(overlay);
}

// Writes one entry for each tool in list order, so that a tool's position in the list is also its
// entry's index on loading.
void ZVideoOverlay::SaveToolObjects(QDomElement& overlay)
{
    QDomElement tools = overlay.ownerDocument().createElement(ToolObjectsElement);
    overlay.appendChild(tools);
    for (ZToolObject* tool : qAsConst(mToolObjects)) {
        QDomElement entry = tools.ownerDocument().createElement(ToolObjectElement);
        tools.appendChild(entry);
        tool->Save(entry);
    }
    // With the second tool active the index is 1. Without an active tool, or with one that is not
    // in the list, no attribute is written, which LoadToolObjects takes as none.
    const int active = mToolObjects.indexOf(mActiveTool);
    if (mActiveTool && active >= 0)
        XmlWriteIntAttribute(tools, ActiveObjectAttribute, active);
}

// An object that cannot save itself still gets an empty entry; leaving it out would shift the
// index of the active object for those after it.
void ZVideoOverlay::SaveTrackedObjects(QDomElement& overlay)
{
    QDomElement tracks = overlay.ownerDocument().createElement(TrackedObjectsElement);
    overlay.appendChild(tracks);
    for (IOverlayTrackedObject* object : qAsConst(mTrackedObjects)) {
        QDomElement entry = tracks.ownerDocument().createElement(TrackedObjectElement);
        tracks.appendChild(entry);
        if (ISavable* savable = dynamic_cast<ISavable*>(object))
            savable->Save(entry);
    }
    const int active = mTrackedObjects.indexOf(mActiveTrackedObject);
    if (mActiveTrackedObject && active >= 0)
        XmlWriteIntAttribute(tracks, ActiveObjectAttribute, active);
}

// Replaces settings in place and adds to the lists. Without a "VideoOverlay" child nothing
// changes. IsLoading is true throughout, and both ways out have to reset it.
void ZVideoOverlay::Load(QDomElement& element)
{
    mLoading = true;
    QDomElement overlay = element.firstChildElement(VideoOverlayElement);
    if (overlay.isNull()) {
        mLoading = false;
        return;
    }
    // Kept for the frame rate check, which falls back on the rate from before loading.
    const OrvikVideo::VideoInfo before = mVideoInfo;
    mVideoInfo.Load(overlay);
    // Written as a negated range so that a rate that is not a number is caught too: both
    // comparisons are false for it, and the old rate is kept.
    if (!(mVideoInfo.mFramesPerSecond >= 0.0 && mVideoInfo.mFramesPerSecond <= MaxFramesPerSecond)) {
        Warn(QStringLiteral("a frame rate of %1 per second; kept %2")
                 .arg(mVideoInfo.mFramesPerSecond)
                 .arg(before.mFramesPerSecond));
        mVideoInfo.mFramesPerSecond = before.mFramesPerSecond;
    }
    if (mVideoInfo.mFrameSize.isEmpty())
        Warn(QStringLiteral("the picture size is empty; the owner's is taken when it is asked for"));
    // A run number of 0 counts as missing and is taken from the owner, so the owner has to be set
    // before loading for this to work.
    if (mVideoInfo.mRunNumber == 0) {
        if (mOwner)
            mVideoInfo.mRunNumber = mOwner->GetRunNumber();
        else
            Warn(QStringLiteral("no run number and no owner to take one from; kept 0"));
    }

    // A missing attribute keeps the present state silently; an unknown one keeps it with a
    // warning, which quotes at most 64 characters of the text.
    const QString state = overlay.attribute(OverlayStateAttribute);
    if (state == QLatin1String("Off"))
        mOverlayState = OverlayState::Off;
    else if (state == QLatin1String("UserInteraction"))
        mOverlayState = OverlayState::UserInteraction;
    else if (state == QLatin1String("Inactive") || state == QLatin1String("Recycled"))
        mOverlayState = OverlayState::Inactive;
    else if (!state.isEmpty())
        Warn(QStringLiteral("unknown \"OverlayState\" \"%1\"; kept %2")
                 .arg(state.left(64), StateName(mOverlayState)));

    const QString cursor = overlay.attribute(TrackCursorShapeAttribute);
    if (cursor == QLatin1String("Crosshairs"))
        mTrackCursorShape = 0;
    else if (cursor == QLatin1String("Arrow"))
        mTrackCursorShape = 1;
    else if (!cursor.isEmpty())
        Warn(QStringLiteral("unknown \"TrackCursorShape\" \"%1\"; kept %2")
                 .arg(cursor.left(64), CursorName(mTrackCursorShape)));
    // Called even when the attribute was missing or unknown, so that the cursor on screen agrees
    // with the member.
    ApplyTrackCursor(mTrackCursorShape);

    XmlReadBoolAttribute(overlay, UseMagnifierAttribute, mUseMagnifier);
    XmlReadBoolAttribute(overlay, AutoAdvanceFramesAttribute, mAutoAdvanceFrames);
    XmlReadBoolAttribute(overlay, ToolsAndTracksVisibleAttribute, mToolsAndTracksVisible);
    XmlReadBoolAttribute(overlay, ShowAllTracksAttribute, mShowAllTracks);
    // Read into a copy, so that an increment below 1 does not reach the member: a saved 0 leaves
    // an increment of 1 at 1.
    int increment = mFrameIncrement;
    if (XmlReadIntAttribute(overlay, FrameIncrementAttribute, increment)) {
        if (increment >= 1)
            mFrameIncrement = increment;
        else
            Warn(QStringLiteral("\"FrameIncrement\" %1 is below 1; kept %2")
                     .arg(increment)
                     .arg(mFrameIncrement));
    }
    XmlReadBoolAttribute(overlay, UseMagnifierWithToolsAttribute, mUseMagnifierWithTools);
    XmlReadBoolAttribute(overlay, EnableImageFilteringAttribute, mEnableImageFiltering);
    if (mMagnifier)
        mMagnifier->Load(overlay);

    LoadToolObjects(overlay);
    LoadTrackedObjects(overlay);
    // Key events go to the item with the focus, and the shortcuts in keyReleaseEvent depend on it.
    setFocus(Qt::OtherFocusReason);
    // The owner is notified while IsLoading is still true and can tell this call from a later
    // change.
    NotifyOwner();
    mLoading = false;
}

// Entries are counted as saved, skipped ones included, because "ActiveObject" refers to that
// order. With an unknown entry 0 and a calibration as entry 1, index 1 still finds the
// calibration. Without a "ToolObjects" element the method returns at once and makes no tools
// either.
void ZVideoOverlay::LoadToolObjects(const QDomElement& overlay)
{
    const QDomElement tools = overlay.firstChildElement(ToolObjectsElement);
    if (tools.isNull())
        return;
    int active = -1;
    XmlReadIntAttribute(tools, ActiveObjectAttribute, active);
    // Starts out true when no active tool was saved, so that the warning after the loop is for an
    // index that led to no tool.
    bool activeFound = active < 0;
    int count = 0;
    // The kinds read so far. A second entry is refused only if the overlay also holds a tool of
    // that kind as its single one; other kinds may occur as often as they were saved.
    QSet<int> loadedOnce;
    for (QDomElement entry = tools.firstChildElement(ToolObjectElement); !entry.isNull();
         entry = entry.nextSiblingElement(ToolObjectElement), ++count) {
        const QString type = entry.attribute(EntryTypeAttribute);
        int kind = OverlayObjectType::None;
        if (!OverlayObjectType::FromSavedName(type, kind)) {
            Warn(QStringLiteral("tool entry %1 of unknown \"Type\" \"%2\"; skipped")
                     .arg(count)
                     .arg(type.left(64)));
            continue;
        }
        // Skipped without a warning, but still counted.
        if (kind == OverlayObjectType::LocationTool)
            continue;
        // An overlay holds one of these: the saved one replaces the one it was made with.
        ZToolObject* held = kind == OverlayObjectType::CoordinateSystemConverterTool
            ? mConverter
            : GetSingleInstanceTool(kind);
        if (held && loadedOnce.contains(kind)) {
            Warn(QStringLiteral(
                "tool entry %1 of \"Type\" \"%2\" made no tool: the overlay holds one already; "
                "skipped")
                     .arg(count)
                     .arg(type));
            continue;
        }
        loadedOnce.insert(kind);
        // The settings go into the existing tool, so the list and the member pointing to it stay
        // valid and no second tool appears.
        if (held) {
            held->Load(entry);
            if (count == active) {
                SetActiveTool(held);
                activeFound = true;
            }
            continue;
        }
        ZToolObject* tool = MakeTool(kind);
        if (!tool) {
            Warn(QStringLiteral("tool entry %1 of \"Type\" \"%2\" made no tool; skipped")
                     .arg(count)
                     .arg(type));
            continue;
        }
        tool->Load(entry);
        mToolObjects.append(tool);
        // Records the tool in its member as well. For the converter this is what makes a second
        // entry find it as held and be skipped.
        switch (kind) {
        case OverlayObjectType::CoordinateSystemConverterTool:
            mConverter = tool;
            break;
        case OverlayObjectType::CoordinatesTool:
            mCoordinatesTool = tool;
            break;
        case OverlayObjectType::CalibrationTool:
            mCalibrationTool = tool;
            break;
        case OverlayObjectType::AutotrackingTool:
            mAutoTrackingTool = dynamic_cast<ZAutoTrackingTool*>(tool);
            break;
        case OverlayObjectType::FrameFilter:
            mFrameFilter = dynamic_cast<ZFrameFilter*>(tool);
            break;
        default:
            break;
        }
        if (count == active) {
            SetActiveTool(tool);
            activeFound = true;
        }
    }
    // Reached when the index is past the last entry or belongs to a skipped one, such as index 9
    // with four entries.
    if (!activeFound)
        Warn(QStringLiteral("\"ActiveObject\" %1 names no tool; none is active").arg(active));
    // Saved data may have no entry for this tool, so one is made at its initial position. It joins
    // the list only if the creator's tool is of the expected type.
    if (!mAutoTrackingTool) {
        mAutoTrackingTool = dynamic_cast<ZAutoTrackingTool*>(MakeTool(OverlayObjectType::AutotrackingTool));
        if (mAutoTrackingTool) {
            mAutoTrackingTool->SetInitialPosition();
            mToolObjects.append(mAutoTrackingTool);
        }
    }
    // The same for the frame filter. Both come after the loop, so a saved entry has the first
    // chance to supply the tool.
    if (!mFrameFilter) {
        mFrameFilter = dynamic_cast<ZFrameFilter*>(MakeTool(OverlayObjectType::FrameFilter));
        if (mFrameFilter) {
            mFrameFilter->SetInitialPosition();
            mToolObjects.append(mFrameFilter);
        }
    }
}

void ZVideoOverlay::LoadTrackedObjects(const QDomElement& overlay)
{
    const QDomElement tracks = overlay.firstChildElement(TrackedObjectsElement);
    if (tracks.isNull())
        return;
    int active = -1;
    XmlReadIntAttribute(tracks, ActiveObjectAttribute, active);
    int count = 0;
    for (QDomElement entry = tracks.firstChildElement(TrackedObjectElement); !entry.isNull();
         entry = entry.nextSiblingElement(TrackedObjectElement), ++count) {
        const QString type = entry.attribute(EntryTypeAttribute);
        int kind = OverlayObjectType::None;
        // The creator is called only for a known type name. It may still return null, and such an
        // entry is skipped but counted.
        IOverlayTrackedObject* object
            = OverlayObjectType::FromSavedName(type, kind) ? mCreators.mTrack(kind, this) : nullptr;
        if (!object) {
            Warn(QStringLiteral("tracked object entry %1 of \"Type\" \"%2\" made no tracked object; skipped")
                     .arg(count)
                     .arg(type.left(64)));
            continue;
        }
        // An object that cannot load itself stays in the list as the creator made it.
        if (ISavable* savable = dynamic_cast<ISavable*>(object))
            savable->Load(entry);
        mTrackedObjects.append(object);
        // The index is compared with the entry's number, not the list position, which differs once
        // an entry was skipped or the list was not empty.
        if (count == active)
            SetActiveTrackedObject(object);
    }
}

// Fills an overlay with objects of its own made after the source's. Null and the overlay itself
// are turned away; copying from itself would add to the very list of tracks that is being walked.
void ZVideoOverlay::CopyFrom(ZVideoOverlay* source)
{
    if (!source || source == this)
        return;
    // Makes a tool of the kind, fills it from the source's and adds it to the list. A null source
    // tool leaves the new one with its defaults; a creator that makes nothing gives null, and the
    // list stays as it was.
    const auto copyTool = [this](int kind, ZToolObject* from) {
        ZToolObject* tool = MakeTool(kind);
        if (!tool)
            return tool;
        auto* axes = dynamic_cast<ZCoordinates*>(tool);
        auto* calibration = dynamic_cast<ZCalibration*>(tool);
        // Both sides are tested, since a creator table may supply another type for either overlay;
        // a pair that does not match falls through to the saved settings.
        if (axes && dynamic_cast<ZCoordinates*>(from)) {
            axes->CopyFrom(static_cast<ZCoordinates*>(from));
        } else if (calibration && dynamic_cast<ZCalibration*>(from)) {
            calibration->CopyFrom(static_cast<ZCalibration*>(from));
        } else if (from) {
            // Tools without a copy operation of their own take the saved settings.
            QDomDocument document;
            // A temporary element carries the settings from one tool's Save to the other's Load
            // and goes away with its document.
            QDomElement entry = document.createElement(ToolObjectElement);
            from->Save(entry);
            tool->Load(entry);
        }
        mToolObjects.append(tool);
        return tool;
    };
    // The order here is the list order, and so the order of the entries when the copy is saved.
    mCoordinatesTool = copyTool(OverlayObjectType::CoordinatesTool, source->mCoordinatesTool);
    mCalibrationTool = copyTool(OverlayObjectType::CalibrationTool, source->mCalibrationTool);
    mConverter = copyTool(OverlayObjectType::CoordinateSystemConverterTool, source->mConverter);
    SetActivateTools(source->GetActivateTools());
    // The copy's own calibration, as in a new analysis; never an object of the source.
    SetActiveTool(mCalibrationTool);
    // Made afresh at its initial position; nothing of the source's tracking tool is carried over.
    mAutoTrackingTool = dynamic_cast<ZAutoTrackingTool*>(MakeTool(OverlayObjectType::AutotrackingTool));
    if (mAutoTrackingTool) {
        mAutoTrackingTool->SetInitialPosition();
        mToolObjects.append(mAutoTrackingTool);
    }
    for (IOverlayTrackedObject* from : qAsConst(source->mTrackedObjects)) {
        // Each copy is a single-point tracker, whatever kind the source object has. If the creator
        // makes none, that track is left out and the others follow.
        IOverlayTrackedObject* object = mCreators.mTrack(OverlayObjectType::SinglePointTracker, this);
        if (!object)
            continue;
        mTrackedObjects.append(object);
        object->CopyFrom(from);
        // Raised when the object is in the list and filled, so that listeners find it complete.
        TrackedObjectCreated.Raise(object);
    }
    // The first copy becomes the active one, whichever was active in the source; without tracks
    // the member keeps its value.
    if (!mTrackedObjects.isEmpty())
        mActiveTrackedObject = mTrackedObjects.first();
    MarkLoaded();
}
