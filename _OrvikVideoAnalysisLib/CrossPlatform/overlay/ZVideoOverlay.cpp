/*
 * Runs the layer over a video picture: it creates and removes tools, switches input and visibility
 * for them and for tracked objects, and follows the current frame. Tools in use live in
 * mToolObjects, which the loops here walk; RemoveTool either sets one aside in mRemovedTools for
 * RestoreTool or deletes it. SetOverlayState decides whether the overlay takes input, is shown and
 * filters frames. SetVideoInfo has to come before SetCurrentFrame, which derives the frame index
 * and the cursor from the stored rate and time range. Time arithmetic and refreshes go to mOwner,
 * which may be null.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayCalibrationTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlayApplicationServicesProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZMagnifierPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZRectPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZFrameFilter.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "video/services/IVideoOverlayOwner.h"

#include <QCursor>
#include <QDebug>
#include <QGraphicsScene>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The process-wide cursor table.
Qt::CursorShape TrackCursor(int shape)
{
    // Any value other than 0 gives the arrow, so an unknown shape is no error.
    return shape == 0 ? Qt::CrossCursor : Qt::ArrowCursor;
}
} // namespace

ZVideoOverlay::ZVideoOverlay(QGraphicsObject* parent, const OverlayObjectCreators& creators)
    : ZOverlayObject(parent)
    , mCreators(creators)
    , mDepository(std::make_unique<ZDepository>())
{
    // No frame yet: time -1 and all bits set, the same mark SetCurrentFrame stores when it can
    // work out no index.
    mCurrentFrame.mTime = -1.0;
    mCurrentFrame.mReserved = static_cast<quint64>(-1);
    // Made with the overlay's parent, so it is a sibling: the child clipping set below does not
    // cut it off, and hiding the overlay does not hide it. The magnifier is made the same way.
    mFrameRect = new ZRectPrimitive(parent, this);
    mObjectType = OverlayObjectType::Overlay;
    mTrackColors = { Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow, Qt::darkRed,
        Qt::darkGreen, Qt::darkBlue, Qt::darkCyan, Qt::darkMagenta, Qt::darkYellow, Qt::gray };
    // Three quarters of each highlight channel, slightly transparent: a channel of 255 becomes
    // 191.
    mHandleColor = QColor(mHandleHighlightColor.red() * 3 / 4, mHandleHighlightColor.green() * 3 / 4,
        mHandleHighlightColor.blue() * 3 / 4, 200);
    setAcceptHoverEvents(true);
    setZValue(1000);
    setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    // Takes the keyboard focus when an analysis begins or is loaded.
    setFlag(QGraphicsItem::ItemIsFocusable);
    // Above the overlay's 1000, so the frame shows over it; with hover off, hover events still
    // reach the overlay below. The magnifier's value keeps it above both.
    mFrameRect->setZValue(1100);
    mFrameRect->setAcceptHoverEvents(false);
    setCursor(TrackCursor(mTrackCursorShape));
    mMagnifier = new ZMagnifierPrimitive(parent, this);
    mMagnifier->setZValue(100000);
    mMagnifier->setPos(200, 200);
    mMagnifier->hide();
    // The siblings go with the parent; one that goes first must not be deleted again.
    mFrameRect->ItemDeleted.AddHandler(ZOneArgDelegate(this, &ZVideoOverlay::OnPrimitiveDeleted));
    mMagnifier->ItemDeleted.AddHandler(ZOneArgDelegate(this, &ZVideoOverlay::OnPrimitiveDeleted));
    if (IVideoOverlayApplicationServicesProvider* services = GetVideoAnalysisServices())
        services->RegisterOverlay(this);
    // The scene is remembered so that the destructor takes the filter off the same one. If the
    // parent is not in a scene at this moment, no filter is installed.
    mFilteredScene = scene();
    if (mFilteredScene)
        mFilteredScene->installEventFilter(this);
}

ZVideoOverlay::~ZVideoOverlay()
{
    // Raised first, while the tools, tracked objects and primitives are still there for the
    // handlers.
    ObjectDeleted.Raise(this);
    if (IVideoOverlayApplicationServicesProvider* services = GetVideoAnalysisServices())
        services->UnregisterOverlay(this);
    Overlays().remove(this);
    if (mFilteredScene)
        mFilteredScene->removeEventFilter(this);
    ZToolObject::RemovePlacementOffsets(this);
    // Tools and tracked objects go with the graphics children; their parent no longer hears of it.
    mToolObjects.clear();
    mTrackedObjects.clear();
    mRemovedTools.clear();
    mRemovedTrackedObjects.clear();
    mActiveTool = nullptr;
    // Siblings are not deleted with the overlay's children, so they are deleted here.
    // OnPrimitiveDeleted has set the pointer to null if the item went earlier, and deleting null
    // does nothing.
    delete mFrameRect;
    delete mMagnifier;
}

// Only compares addresses and does not use the item, which is on its way out.
void ZVideoOverlay::OnPrimitiveDeleted(QGraphicsItem* item)
{
    if (item == mFrameRect)
        mFrameRect = nullptr;
    if (item == mMagnifier)
        mMagnifier = nullptr;
}

void ZVideoOverlay::OnChildObjectDeleted(ZOverlayObject*)
{
}

// Just makes the tool: the caller must put it in mToolObjects and must expect null.
ZToolObject* ZVideoOverlay::MakeTool(int kind)
{
    return CreateToolObject(kind, this, *mCreators.mTools);
}

// Keeps null out of mToolObjects, because the loops over that list do not check for it.
void ZVideoOverlay::AppendTool(ZToolObject* tool)
{
    if (tool)
        mToolObjects.append(tool);
}

// Sets up a new overlay with its four standard tools. Meant to run once: a second call would point
// the members at new tools while the first ones stayed in the list.
void ZVideoOverlay::SetInitialPosition()
{
    mCoordinatesTool = MakeTool(OverlayObjectType::CoordinatesTool);
    if (mCoordinatesTool)
        mCoordinatesTool->SetInitialPosition();
    AppendTool(mCoordinatesTool);
    mCalibrationTool = MakeTool(OverlayObjectType::CalibrationTool);
    if (mCalibrationTool)
        mCalibrationTool->SetInitialPosition();
    AppendTool(mCalibrationTool);
    mConverter = MakeTool(OverlayObjectType::CoordinateSystemConverterTool);
    AppendTool(mConverter);
    mAutoTrackingTool = dynamic_cast<ZAutoTrackingTool*>(MakeTool(OverlayObjectType::AutotrackingTool));
    if (mAutoTrackingTool)
        mAutoTrackingTool->SetInitialPosition();
    AppendTool(mAutoTrackingTool);
    // Has to follow the appends, since it reaches tools through the list. The calibration tool
    // then becomes active and the others are dimmed.
    SetActivateTools(true);
    SetActiveTool(mCalibrationTool);
    setFocus(Qt::OtherFocusReason);
}

QString ZVideoOverlay::GetAnalysisText(int kind, int form)
{
    IVideoOverlayApplicationServicesProvider* services = GetVideoAnalysisServices();
    return services ? services->GetQuantityName(kind, form) : QString();
}

void ZVideoOverlay::NotifyOwner()
{
    if (mOwner)
        mOwner->SetDisplayOption(0);
}

// Gives null for null and for a tool that is not a ZToolObject; callers treat both as nothing to
// do.
ZToolObject* ZVideoOverlay::AsTool(IOverlayMeasurementTool* tool)
{
    return dynamic_cast<ZToolObject*>(tool);
}

// Null means either that the kind has no entry here or that its tool has not been made.
ZToolObject* ZVideoOverlay::GetSingleInstanceTool(int kind)
{
    switch (kind) {
    case OverlayObjectType::CoordinatesTool:
        return mCoordinatesTool;
    case OverlayObjectType::CalibrationTool:
        return mCalibrationTool;
    case OverlayObjectType::LocationTool:
        return mLocationTool;
    case OverlayObjectType::FrameFilter:
        return mFrameFilter;
    case OverlayObjectType::AutotrackingTool:
        return mAutoTrackingTool;
    default:
        return nullptr;
    }
}

// The value is kept because RestoreTool uses it to decide whether a returning tool is shown. The
// overlay itself stays enabled either way.
void ZVideoOverlay::SetActivateTools(bool activate)
{
    mActivateTools = activate;
    for (ZToolObject* tool : qAsConst(mToolObjects))
        tool->SetEnabled(activate);
    setEnabled(true);
}

void ZVideoOverlay::SetEnableImageFiltering(bool enable)
{
    mEnableImageFiltering = enable;
    RefreshFrame();
}

void ZVideoOverlay::RefreshFrame()
{
    if (mOwner)
        mOwner->UpdateOverlay();
}

// At least 1, because a step of 0 would let CanStepForward answer true on the last frame.
void ZVideoOverlay::SetFrameIncrement(int increment)
{
    if (increment < 1)
        qWarning() << "ZVideoOverlay::SetFrameIncrement :" << increment << "frames per step; made 1";
    mFrameIncrement = std::max(increment, 1);
}

// Handlers answer through the argument object. True says that the request was not refused, not
// that the frame has arrived.
bool ZVideoOverlay::RequestFrame(double time)
{
    VideoOverlayFrameEventArgs arguments(time);
    FrameRequested.Raise(arguments);
    return !arguments.mRefused;
}

// A tool that does not exist counts as hidden, and the matching setter then does nothing. The axes
// and the autotracker below work alike.
bool ZVideoOverlay::IsCalibrationVisible()
{
    return mCalibrationTool && mCalibrationTool->IsVisible();
}

void ZVideoOverlay::SetCalibrationVisible(bool visible)
{
    if (mCalibrationTool)
        mCalibrationTool->SetVisible(visible);
}

bool ZVideoOverlay::IsCoordinatesVisible()
{
    return mCoordinatesTool && mCoordinatesTool->IsVisible();
}

void ZVideoOverlay::SetCoordinatesVisible(bool visible)
{
    if (mCoordinatesTool)
        mCoordinatesTool->SetVisible(visible);
}

bool ZVideoOverlay::IsAutotrackerVisible()
{
    return mAutoTrackingTool && mAutoTrackingTool->IsVisible();
}

void ZVideoOverlay::SetAutotrackerVisible(bool visible)
{
    if (mAutoTrackingTool)
        mAutoTrackingTool->SetVisible(visible);
}

void ZVideoOverlay::StartAutotracking()
{
    if (mAutoTrackingTool)
        mAutoTrackingTool->Start();
}

// 0 when there is no calibration tool or it does not offer the calibration interface.
int ZVideoOverlay::GetCalibrationDataUnits()
{
    auto* calibration = dynamic_cast<IOverlayCalibrationTool*>(mCalibrationTool);
    return calibration ? calibration->GetUnits() : 0;
}

void ZVideoOverlay::SetCalibrationDataUnits(int unit)
{
    if (auto* calibration = dynamic_cast<IOverlayCalibrationTool*>(mCalibrationTool))
        calibration->SetUnits(unit);
}

// A movie gets a shorter list, whose entries all occur in the longer one too.
QList<int> ZVideoOverlay::GetCalibrationDataUnitChoices()
{
    if (IsMovie())
        return { 1281, 1280, 1284 };
    return { 1288, 1287, 1282, 1281, 1280, 1283, 1284 };
}

// True if a whole step still ends within the video. At 30 frames per second and an increment of 3
// the step is 0.1 s: with the stop time at 10 s, 9.8 can step and 9.95 cannot. A rate not above 0
// makes the step 0, leaving a plain comparison with the stop time.
bool ZVideoOverlay::CanStepForward()
{
    const double step
        = mVideoInfo.mFramesPerSecond > 0.0 ? mFrameIncrement / mVideoInfo.mFramesPerSecond : 0.0;
    return mVideoInfo.mStopFrameTime >= mCurrentFrame.mTime + step;
}

bool ZVideoOverlay::CanStepBackward()
{
    const double step
        = mVideoInfo.mFramesPerSecond > 0.0 ? mFrameIncrement / mVideoInfo.mFramesPerSecond : 0.0;
    return mVideoInfo.mStartFrameTime <= mCurrentFrame.mTime - step;
}

// The magnifier is a sibling and does not follow the overlay's visibility, so this must be called
// after a change of state or of mUseMagnifier.
void ZVideoOverlay::UpdateMagnifierVisibility()
{
    if (mMagnifier)
        mMagnifier->setVisible(mOverlayState == OverlayState::UserInteraction && mUseMagnifier);
}

void ZVideoOverlay::SetToolsTracksVisible(bool visible)
{
    mToolsAndTracksVisible = visible;
    for (ZToolObject* tool : qAsConst(mToolObjects))
        tool->UpdateVisibility();
    for (IOverlayTrackedObject* object : qAsConst(mTrackedObjects))
        object->UpdateVisibility();
}

// Changes the cursor without storing the shape, so SetCurrentFrame can show the arrow for a while
// and later return to the chosen one.
void ZVideoOverlay::ApplyTrackCursor(int shape)
{
    setCursor(TrackCursor(shape));
}

void ZVideoOverlay::SetTrackCursorShape(int shape)
{
    mTrackCursorShape = shape;
    ApplyTrackCursor(shape);
}

QList<int> ZVideoOverlay::GetTrackCursorShapes()
{
    return { 0, 1 };
}

QList<int> ZVideoOverlay::GetUserToolTypes()
{
    return { OverlayObjectType::DistanceTool, OverlayObjectType::AngleTool, OverlayObjectType::RadiusTool };
}

// Returns the new tool as the active one, or null if the kind cannot be made. Asking again for the
// location tool returns the existing one without activating it.
IOverlayMeasurementTool* ZVideoOverlay::CreateTool(int kind)
{
    if (kind == OverlayObjectType::Experiment)
        return nullptr;
    // One location tool per overlay.
    if (kind == OverlayObjectType::LocationTool && mLocationTool)
        return mLocationTool;
    ZToolObject* tool = MakeTool(kind);
    if (!tool)
        return nullptr;
    if (kind == OverlayObjectType::LocationTool)
        mLocationTool = tool;
    // A filter made on request is the overlay's one filter: frames reach it and no second is made.
    if (kind == OverlayObjectType::FrameFilter)
        mFrameFilter = dynamic_cast<ZFrameFilter*>(tool);
    // Listed before it is activated, so that the loop in SetActiveTool clears its dimming.
    mToolObjects.append(tool);
    tool->SetInitialPosition();
    SetActiveTool(tool);
    return tool;
}

// With keep the tool is hidden and its list position stored for RestoreTool; otherwise it is
// deleted, whether it was in use or already set aside. Keeping a tool that is set aside already,
// or was never listed, changes nothing.
void ZVideoOverlay::RemoveTool(IOverlayMeasurementTool* measurementTool, bool keep)
{
    ZToolObject* tool = AsTool(measurementTool);
    if (!tool)
        return;
    if (keep) {
        const int index = mToolObjects.indexOf(tool);
        if (mRemovedTools.contains(tool) || index < 0)
            return;
        mToolObjects.removeAt(index);
        // The index is the position at the moment of removal. Taking A and then B from A, B, C
        // stores 0 for both, so restoring B first and then A brings the old order back.
        mRemovedTools.insert(tool, index);
        tool->SetVisible(false);
    } else {
        if (!mToolObjects.removeOne(tool))
            mRemovedTools.remove(tool);
    }
    // Cleared before the delete below, because SetActiveTool calls the old active tool.
    if (tool == mActiveTool || mToolObjects.isEmpty())
        mActiveTool = nullptr;
    if (!keep) {
        // The single-tool members must not outlive the tool.
        for (ZToolObject** single : { &mConverter, &mCoordinatesTool, &mCalibrationTool, &mLocationTool }) {
            if (*single == tool)
                *single = nullptr;
        }
        if (tool == mAutoTrackingTool)
            mAutoTrackingTool = nullptr;
        if (tool == mFrameFilter)
            mFrameFilter = nullptr;
        delete tool;
    }
}

// Null is allowed and leaves no tool active, which dims every tool in the list.
void ZVideoOverlay::SetActiveTool(IOverlayMeasurementTool* measurementTool)
{
    if (mActiveTool)
        mActiveTool->SetSelected(false);
    mActiveTool = AsTool(measurementTool);
    for (ZToolObject* tool : qAsConst(mToolObjects))
        tool->SetDimmed(tool != mActiveTool);
    ActiveToolChanged.Raise(measurementTool);
}

IOverlayMeasurementTool* ZVideoOverlay::GetActiveTool()
{
    return mActiveTool;
}

// True for a tool in use of one of the user kinds; one that is set aside does not count.
bool ZVideoOverlay::IsUserTool(IOverlayMeasurementTool* measurementTool)
{
    ZToolObject* tool = AsTool(measurementTool);
    return tool && mToolObjects.contains(tool) && GetUserToolTypes().contains(tool->GetObjectType());
}

void ZVideoOverlay::RestoreTool(IOverlayMeasurementTool* measurementTool)
{
    ZToolObject* tool = AsTool(measurementTool);
    const auto found = mRemovedTools.find(tool);
    if (!tool || found == mRemovedTools.end())
        return;
    const int index = found.value();
    mRemovedTools.erase(found);
    // The list may have become shorter since the removal: a stored 3 with one tool left inserts at
    // 1, the end.
    mToolObjects.insert(std::min(index, mToolObjects.size()), tool);
    // Comes back hidden if the tools are switched off at this moment.
    tool->SetVisible(mActivateTools);
    SetActiveTool(tool);
}

// Unlike CreateTool, this leaves the active tool as it is. The radius and angle versions do the
// same.
void ZVideoOverlay::CreateDistanceTool()
{
    if (ZToolObject* tool = MakeTool(OverlayObjectType::DistanceTool)) {
        mToolObjects.append(tool);
        tool->SetInitialPosition();
    }
}

void ZVideoOverlay::CreateRadiusTool()
{
    if (ZToolObject* tool = MakeTool(OverlayObjectType::RadiusTool)) {
        mToolObjects.append(tool);
        tool->SetInitialPosition();
    }
}

void ZVideoOverlay::CreateAngleTool()
{
    if (ZToolObject* tool = MakeTool(OverlayObjectType::AngleTool)) {
        mToolObjects.append(tool);
        tool->SetInitialPosition();
    }
}

IOverlayMeasurementTool* ZVideoOverlay::GetAxesTool()
{
    return mCoordinatesTool;
}

IOverlayMeasurementTool* ZVideoOverlay::GetCalibrationTool()
{
    return mCalibrationTool;
}

// A new list in the order of mToolObjects, so changing it does not affect the overlay; tools set
// aside are not in it.
QList<IOverlayMeasurementTool*> ZVideoOverlay::GetToolObjects()
{
    QList<IOverlayMeasurementTool*> tools;
    tools.reserve(mToolObjects.size());
    for (ZToolObject* tool : qAsConst(mToolObjects))
        tools.append(tool);
    return tools;
}

IOverlayAutotrackingTool* ZVideoOverlay::GetAutotrackingTool()
{
    return mAutoTrackingTool;
}

// Without an owner the time comes back unchanged, as it does from ConvertTime.
double ZVideoOverlay::StepTime(double time, int frames)
{
    return mOwner ? mOwner->AdvanceByFrames(time, frames) : time;
}

double ZVideoOverlay::ConvertTime(
    double time, const OrvikVideo::VideoInfo& from, const OrvikVideo::VideoInfo& to)
{
    return mOwner ? mOwner->ConvertTime(time, from, to) : time;
}

// Annotation tools first take over the overlay's own visibility, so the overlay must be shown or
// hidden before this runs.
void ZVideoOverlay::RefreshObjects()
{
    for (IOverlayTrackedObject* object : qAsConst(mTrackedObjects))
        object->UpdateVisibility();
    for (ZToolObject* tool : qAsConst(mToolObjects)) {
        if (tool->GetObjectType() == OverlayObjectType::AnnotationTool)
            tool->SetVisible(isVisible());
        tool->UpdateVisibility();
    }
    UpdateMagnifierVisibility();
}

// UserInteraction takes input and is shown, Inactive is shown without input, Off and Recycled have
// neither. An unknown value is stored and announced but changes no input or visibility.
void ZVideoOverlay::SetOverlayState(OverlayState::Enum state)
{
    const bool wasFiltering = mOverlayState == OverlayState::UserInteraction;
    // Stored before the switch because UpdateMagnifierVisibility reads it, and after wasFiltering,
    // which needs the old state.
    mOverlayState = state;
    const auto apply = [this](bool input, bool shown) {
        setAcceptedMouseButtons(input ? Qt::AllButtons : Qt::NoButton);
        setAcceptHoverEvents(input);
        for (ZToolObject* tool : qAsConst(mToolObjects))
            tool->SetEnabled(input);
        setVisible(shown);
    };
    switch (state) {
    case OverlayState::UserInteraction:
        apply(true, true);
        // Passes the stored value back in, so the flag stays the same and tools and tracks just
        // bring their visibility up to date.
        SetToolsTracksVisible(mToolsAndTracksVisible);
        setEnabled(true);
        RefreshObjects();
        break;
    case OverlayState::Off:
        apply(false, false);
        RefreshObjects();
        break;
    case OverlayState::Inactive:
        apply(false, true);
        RefreshObjects();
        break;
    case OverlayState::Recycled:
        apply(false, false);
        break;
    default:
        break;
    }
    // Only this state filters frames: the picture on show takes its new look at once, not with the
    // next frame.
    if (wasFiltering != (state == OverlayState::UserInteraction) && mFrameFilter
        && mFrameFilter->IsFilterEnabled())
        RefreshFrame();
    // Raised last, so handlers find input, visibility and magnifier already settled; it is raised
    // even if the state is the same as before.
    OverlayStateChanged.Raise(state);
}

// Does nothing when these five fields are equal, so handlers are not called for a repeat.
void ZVideoOverlay::SetVideoInfo(const OrvikVideo::VideoInfo& info)
{
    const OrvikVideo::VideoInfo& old = mVideoInfo;
    if (info.mFrameSize == old.mFrameSize && info.mNumberOfFrames == old.mNumberOfFrames
        && info.mStartFrameTime == old.mStartFrameTime && info.mFramesPerSecond == old.mFramesPerSecond
        && info.mStopFrameTime == old.mStopFrameTime)
        return;
    // mVideoInfo still holds the old values during this event and the new ones during the next.
    VideoInfoChanging.Raise(info);
    mVideoInfo = info;
    VideoInfoChanged.Raise(mVideoInfo);
}

// As long as the stored frame size is empty, the owner is asked and its answer stored. This raises
// neither of the change events.
OrvikVideo::VideoInfo ZVideoOverlay::GetVideoInfo()
{
    if (mVideoInfo.mFrameSize.isEmpty() && mOwner)
        mVideoInfo = mOwner->GetVideoInfo();
    return mVideoInfo;
}

void ZVideoOverlay::SetCurrentFrame(const OrvikVideo::OverlayFrame& frame)
{
    mCurrentFrame = frame;
    // Rounds to the nearest frame: 1 s at 29.97 frames per second gives 30.47, cut to 30. A rate
    // of 0 gives index 0 for any finite time.
    const double index = std::trunc(frame.mTime * mVideoInfo.mFramesPerSecond + 0.5);
    // Must be tested before the cast, since converting NaN or a double too large for int is
    // undefined. Such a time gets -1, which is stored with all bits set.
    const bool inRange = std::isfinite(index) && std::abs(index) <= std::numeric_limits<int>::max();
    mCurrentFrame.mReserved
        = static_cast<quint64>(static_cast<qint64>(inRange ? static_cast<int>(index) : -1));
    if (mMagnifier)
        mMagnifier->SetImage(frame.mPixmap);
    // Outside the video's range the arrow is shown. Inside it the chosen shape returns only if the
    // overlay has the focus; without it the cursor stays as it was.
    if (frame.mTime < mVideoInfo.mStartFrameTime || frame.mTime > mVideoInfo.mStopFrameTime)
        ApplyTrackCursor(1);
    else if (hasFocus())
        ApplyTrackCursor(mTrackCursorShape);
    // Sends the stored copy, which carries the computed index, not the frame as it was passed in.
    CurrentFrameChanged.Raise(mCurrentFrame);
}

// Changes the picture in place; in any other state, or without a filter, it is left untouched.
void ZVideoOverlay::FilterFrame(QPixmap& image)
{
    if (mOverlayState == OverlayState::UserInteraction && mFrameFilter)
        mFrameFilter->ApplyFilter(image);
}

// Hides the overlay and cuts its tracked objects off from its events, but keeps them and the
// tools, so that Resume can pick up again.
void ZVideoOverlay::Park()
{
    hide();
    for (IOverlayTrackedObject* object : qAsConst(mTrackedObjects))
        object->DisconnectOverlayEvents();
    mParked = true;
}

void ZVideoOverlay::Resume()
{
    // Connected before the overlay is shown, so the objects already hear its events when it
    // appears.
    for (IOverlayTrackedObject* object : qAsConst(mTrackedObjects))
        object->ConnectOverlayEvents();
    show();
    mParked = false;
}
