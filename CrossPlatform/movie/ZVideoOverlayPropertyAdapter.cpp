/*
 * Presents a video overlay to property surfaces such as the tool bar: values are read from and
 * written to mOverlay, and GetMetaData describes each property as XML. Creating and deleting go
 * through commands pushed on the undo stack, started either by a list choice or by a signal
 * connected to its slot in the constructor. A change is followed by signals that make the surfaces
 * read again, because the enabled state of one property often depends on the value of another. The
 * list properties pass indexes, so a getter and its setter must build their lists in the same way.
 * Without an overlay, reads give neutral values and writes change nothing.
 */
#include "CrossPlatform/movie/ZVideoOverlayPropertyAdapter.h"

#include "CrossPlatform/movie/CreateMeasurementToolCommand.h"
#include "CrossPlatform/movie/CreateTrackedObjectCommand.h"
#include "CrossPlatform/movie/DeleteMeasurementToolCommand.h"
#include "CrossPlatform/movie/DeleteTrackedObjectCommand.h"
#include "CrossPlatform/movie/DeleteTrackedPoint.h"
#include "CrossPlatform/movie/DeleteTrackedPoints.h"
#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "CrossPlatform/movie/ZMeasurementToolPropertyAdapterBase.h"
#include "CrossPlatform/movie/ZSinglePointTrackerPropertyAdapter.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryRunControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IOverlayAutotrackingTool.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QHash>
#include <QUuid>

#include <iterator>

namespace {
// Ids of texts that OaAdapterText fetches from the resources; those of the create and delete
// entries become the texts of the undo commands.
const int OaCategoryText = 12538;
const int OaNoActiveObjectText = 12300;
const int OaDistanceKindText = 12552;
const int OaAngleKindText = 12554;
const int OaRadiusKindText = 12553;
const int OaCrosshairsText = 12508;
const int OaArrowText = 12509;
const int OaCreateTrackedObjectText = 12282;
const int OaCreateRulerText = 12578;
const int OaCreateCircleText = 12579;
const int OaCreateAngleText = 12580;
const int OaCreateAnnotationText = 12555;
const int OaDeleteTrackedObjectText = 12563;
const int OaDeleteToolText = 12557;
const int OaDeleteAllPointsText = 12735;
const int OaDeletePointText = 12733;
// The upper end of the range that GetMetaData gives for FrameIncrement; the lower end is 1.
const int OaLargestFrameIncrement = 65535;

QString OaAdapterText(int id)
{
    // Id 0 stands for no text. ShowMagnifier, for one, has 0 as its whatsThis and so gets an empty
    // string.
    return id ? ZResourceManager::GetString(id) : QString();
}

// The surface attributes of a property; its enabled state and the facing of some follow the overlay.
struct OaOverlayRow
{
    // Must match the property's name exactly. GetMetaData's branches test the same spelling, so a
    // rename has to be made in both places.
    const char* name;
    int display;
    int whatsThis;
    int toolTip;
    // Null where the property has no icon; SetIcon is then not called.
    const char* icon;
    // The value used unless a branch of GetMetaData replaces it, as it does for AutoAdvanceFrames
    // and the entries that depend on creating tracked objects.
    int facing;
    bool separatorAfter;
};

// Rows are found by name, so their order does not matter to the lookup. A row's position is also
// its place in mMetaDataTexts.
const OaOverlayRow OaOverlayRows[] = {
    { "AutotrackerVisible", 12935, 12935, 12935, "videoAnalysis_AutoTracking.ico", 2, false },
    { "AutoAdvanceFrames", 12539, 12265, 12540, "videoAnalysis_AutoAdvance.ico", 3, false },
    { "ShowMagnifier", 12541, 0, 12542, "videoAnalysis_Magnifier.ico", 2, false },
    { "ShowMagnifierWithTools", 12933, 12934, 12933, nullptr, 5, false },
    { "ToolsTracksVisible", 12565, 12568, 12566, "videoAnalysis_ElementVisibility.ico", 1, false },
    { "ActivateTools", 12543, 12259, 12544, "videoAnalysis_LockTools.ico", 3, true },
    { "CoordinatesVisible", 12583, 0, 12545, "videoAnalysis_CoordinateSystem.ico", 2, false },
    { "CalibrationVisible", 0, 12605, 12546, "videoAnalysis_Scale.ico", 2, false },
    { "CalibrationDataUnits", 12403, 12614, 12548, nullptr, 1, true },
    { "CreateMeasurementTool", 12285, 12286, 12287, "videoAnalysis_NewTool.ico", 2, false },
    { "CreateAnotationTool", 12297, 12298, 12299, "videoAnalysis_Annotation.ico", 2, false },
    { "DeleteActiveElement", 12306, 12307, 12308, "videoAnalysis_DeleteActiveElement.ico", 2, true },
    { "CreateTrackedObject", 12282, 12283, 12284, "videoAnalysis_NewTrackedObject.ico", 2, false },
    { "DeleteActiveObject", 12303, 12304, 12305, "videoAnalysis_DeleteTrackedObject.ico", 2, false },
    { "SelectActiveObject", 0, 12301, 12302, nullptr, 2, false },
    { "DeleteTrackedPoints", 12735, 0, 12736, "videoAnalysis_DeleteAllPoints.ico", 2, false },
    { "DeleteTrackedPoint", 12733, 0, 12734, "videoAnalysis_DeleteCurrentPoint.ico", 2, true },
    { "ShowAllTracks", 12273, 12274, 12275, nullptr, 5, true },
    { "TrackCursorAppearance", 12270, 12271, 12272, nullptr, 1, false },
    { "FrameIncrement", 12261, 12262, 12263, nullptr, 1, false },
    { "CreateRulerTool", 12288, 12289, 12290, nullptr, 0, false },
    { "CreateCircleTool", 12291, 12292, 12293, nullptr, 0, false },
    { "CreateAngleTool", 12294, 12295, 12296, nullptr, 0, false },
    { "Properties", 12309, 12310, 12311, nullptr, 4, false },
};

const OaOverlayRow* OaFindOverlayRow(const QString& name)
{
    // Asked for every property at each refresh of a surface.
    static const QHash<QString, const OaOverlayRow*> rows = [] {
        // Built once, at the first call. It holds pointers into the constant table, which lives as
        // long as the program.
        QHash<QString, const OaOverlayRow*> byName;
        for (const OaOverlayRow& row : OaOverlayRows)
            byName.insert(QString::fromLatin1(row.name), &row);
        return byName;
    }();
    // Null for a name without a row.
    return rows.value(name);
}

// The kinds offered for creation: the annotation has a command of its own.
QList<int> OaCreatableKinds(IVideoOverlay* overlay)
{
    // Works on a list of its own, so the overlay's is not changed. The getter and the setter of
    // CreateMeasurementTool both use this function, which keeps their indexes in step.
    QList<int> kinds = overlay->GetUserToolTypes();
    kinds.removeOne(OverlayObjectType::AnnotationTool);
    return kinds;
}

QString OaKindName(int kind)
{
    // A kind without a case gives an empty name. The item still has to be added to the list, or
    // later indexes would shift.
    switch (kind) {
    case OverlayObjectType::DistanceTool:
        return OaAdapterText(OaDistanceKindText);
    case OverlayObjectType::AngleTool:
        return OaAdapterText(OaAngleKindText);
    case OverlayObjectType::RadiusTool:
        return OaAdapterText(OaRadiusKindText);
    case OverlayObjectType::Experiment:
        return QStringLiteral("Experiment");
    default:
        return QString();
    }
}

// Cursor shapes without a text are not offered.
QList<int> OaNamedCursorShapes(IVideoOverlay* overlay)
{
    // Keeps the overlay's order. Shapes 1, 5, 0 give the list 1, 0, so index 1 then means shape 0.
    QList<int> shapes;
    for (int shape : overlay->GetTrackCursorShapes()) {
        if (shape == 0 || shape == 1)
            shapes.append(shape);
    }
    return shapes;
}

bool OaReplayIsPlaying()
{
    // Without a run control or a replay control, nothing counts as playing.
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    const ZData::IDataReplayControl* replay = runControl ? runControl->GetDataReplayControl() : nullptr;
    return replay && replay->IsPlaying();
}

bool OaInRange(const ZListType& list, int count)
{
    // Rejects -1, the index of a list with nothing chosen, and an index past the end when the
    // choices have become fewer since the surface read them.
    return list.GetIndex() >= 0 && list.GetIndex() < count;
}
} // namespace

ZVideoOverlayPropertyAdapter::ZVideoOverlayPropertyAdapter()
{
    // With their comparators: a surface tells an unchanged value by comparing, and without them every
    // refresh would set each list editor anew.
    ZListType::RegisterMetaType();
    ZCommand::RegisterMetaType();
    using A = ZVideoOverlayPropertyAdapter;
    // Direct connections run the slot inside the emit, so the command has been handled when the
    // emit returns.
    connect(this, &A::signalCreateAnotationTool, this, &A::slotCreateAnotationTool, Qt::DirectConnection);
    connect(this, &A::signalDeleteActiveElement, this, &A::slotDeleteActiveElement, Qt::DirectConnection);
    connect(this, &A::signalCreateSinglePointTrackedObject, this, &A::slotCreateSinglePointTrackedObject,
        Qt::DirectConnection);
    connect(this, &A::signalDeleteActiveObject, this, &A::slotDeleteActiveObject, Qt::DirectConnection);
    connect(this, &A::signalCreateRulerTool, this, &A::slotCreateRulerTool, Qt::DirectConnection);
    connect(this, &A::signalCreateCircleTool, this, &A::slotCreateCircleTool, Qt::DirectConnection);
    connect(this, &A::signalDeleteTrackedPoints, this, &A::slotDeleteTrackedPoints, Qt::DirectConnection);
    connect(this, &A::signalDeleteTrackedPoint, this, &A::slotDeleteTrackedPoint, Qt::DirectConnection);
    connect(this, &A::signalCreateAngleTool, this, &A::slotCreateAngleTool, Qt::DirectConnection);
    connect(this, &A::signalProperties, this, &A::slotProperties, Qt::DirectConnection);
}

bool ZVideoOverlayPropertyAdapter::GetActivateTools()
{
    return mOverlay ? mOverlay->GetActivateTools() : false;
}

void ZVideoOverlayPropertyAdapter::SetActivateTools(bool activate)
{
    if (mOverlay)
        mOverlay->SetActivateTools(activate);
    // Sent even without an overlay, so that an editor goes back to the value the getter gives. The
    // argument true asks for the metadata as well, since enabled states can change along with a
    // value.
    emit UpdateProperties(true);
}

int ZVideoOverlayPropertyAdapter::GetFrameIncrement()
{
    // The neutral value is 1 rather than 0, the lowest value of the range given in GetMetaData.
    return mOverlay ? mOverlay->GetFrameIncrement() : 1;
}

void ZVideoOverlayPropertyAdapter::SetFrameIncrement(int increment)
{
    if (mOverlay)
        mOverlay->SetFrameIncrement(increment);
    emit UpdateProperties(true);
}

bool ZVideoOverlayPropertyAdapter::GetCalibrationVisible()
{
    return mOverlay ? mOverlay->IsCalibrationVisible() : false;
}

void ZVideoOverlayPropertyAdapter::SetCalibrationVisible(bool visible)
{
    if (mOverlay)
        mOverlay->SetCalibrationVisible(visible);
    emit UpdateProperties(true);
}

bool ZVideoOverlayPropertyAdapter::GetCoordinatesVisible()
{
    return mOverlay ? mOverlay->IsCoordinatesVisible() : false;
}

void ZVideoOverlayPropertyAdapter::SetCoordinatesVisible(bool visible)
{
    if (mOverlay)
        mOverlay->SetCoordinatesVisible(visible);
    emit UpdateProperties(true);
}

bool ZVideoOverlayPropertyAdapter::GetAutotrackerVisible()
{
    return mOverlay ? mOverlay->IsAutotrackerVisible() : false;
}

void ZVideoOverlayPropertyAdapter::SetAutotrackerVisible(bool visible)
{
    if (mOverlay)
        mOverlay->SetAutotrackerVisible(visible);
    // DeleteActiveObject is enabled only while the autotracker is hidden, so its editor is set up
    // again along with this change.
    emit ReinitializePropertyUI(this, "DeleteActiveObject", true);
    emit UpdateProperties(true);
}

ZListType ZVideoOverlayPropertyAdapter::GetCalibrationDataUnits()
{
    ZListType list;
    if (!mOverlay)
        return list;
    const QList<int> units = mOverlay->GetCalibrationDataUnitChoices();
    // A unit the catalog does not name gives an empty item.
    for (int unit : units)
        list.Append(ZHWResourceInfo::Instance().GetUnitName(unit));
    // Gives -1, nothing chosen, when the current unit is not among the choices. If a unit is
    // listed twice the later one is marked: choices 4, 7, 4 with current 4 give index 2.
    list.SetIndex(units.lastIndexOf(mOverlay->GetCalibrationDataUnits()));
    return list;
}

void ZVideoOverlayPropertyAdapter::SetCalibrationDataUnits(ZListType units)
{
    if (!mOverlay)
        return;
    // Read afresh, because the surface sends back only an index. The range test covers choices
    // that have changed in between.
    const QList<int> choices = mOverlay->GetCalibrationDataUnitChoices();
    if (!OaInRange(units, choices.size()))
        return;
    mOverlay->SetCalibrationDataUnits(choices.at(units.GetIndex()));
    emit ReinitializePropertyUI(this, "CalibrationDataUnits", true);
}

ZListType ZVideoOverlayPropertyAdapter::GetCreateMeasurementTool()
{
    ZListType list;
    if (mOverlay) {
        for (int kind : OaCreatableKinds(mOverlay))
            list.Append(OaKindName(kind), true);
    }
    // The list serves as a menu of things to create, not as a state, so nothing is marked as
    // chosen.
    list.SetIndex(-1);
    return list;
}

void ZVideoOverlayPropertyAdapter::SetCreateMeasurementTool(ZListType kind)
{
    if (!mOverlay)
        return;
    // The same filtered list as in the getter. With the overlay's full list, an index behind the
    // annotation would pick the wrong kind.
    const QList<int> kinds = OaCreatableKinds(mOverlay);
    if (!OaInRange(kind, kinds.size()))
        return;
    const int chosen = kinds.at(kind.GetIndex());
    // Pushed as a command instead of calling the overlay directly, so that the creation becomes a
    // step on the undo stack.
    ZUndoStack::Instance()->Push(
        new CreateMeasurementToolCommand(mOverlay, CreateMeasurementToolCommand::TextOf(chosen), chosen));
    // Sets the editor up again with index -1, so that it shows no choice and the same kind can be
    // picked once more.
    emit ReinitializePropertyUI(this, "CreateMeasurementTool", true);
}

bool ZVideoOverlayPropertyAdapter::GetAutoAdvanceFrames()
{
    return mOverlay ? mOverlay->GetAutoAdvanceFrames() : false;
}

void ZVideoOverlayPropertyAdapter::SetAutoAdvanceFrames(bool advance)
{
    if (mOverlay)
        mOverlay->SetAutoAdvanceFrames(advance);
    emit UpdateProperties(true);
}

bool ZVideoOverlayPropertyAdapter::GetShowMagnifier()
{
    return mOverlay ? mOverlay->GetShowMagnifier() : false;
}

void ZVideoOverlayPropertyAdapter::SetShowMagnifier(bool show)
{
    if (mOverlay)
        mOverlay->SetShowMagnifier(show);
    emit UpdateProperties(true);
}

bool ZVideoOverlayPropertyAdapter::GetShowMagnifierWithTools()
{
    return mOverlay ? mOverlay->GetShowMagnifierWithTools() : false;
}

void ZVideoOverlayPropertyAdapter::SetShowMagnifierWithTools(bool show)
{
    if (mOverlay)
        mOverlay->SetShowMagnifierWithTools(show);
    emit UpdateProperties(true);
}

bool ZVideoOverlayPropertyAdapter::GetToolsTracksVisible()
{
    return mOverlay ? mOverlay->GetToolsTracksVisible() : false;
}

void ZVideoOverlayPropertyAdapter::SetToolsTracksVisible(bool visible)
{
    if (mOverlay)
        mOverlay->SetToolsTracksVisible(visible);
    // The metadata matters here: CoordinatesVisible and CalibrationVisible are enabled only while
    // tools and tracks are shown.
    emit UpdateProperties(true);
}

bool ZVideoOverlayPropertyAdapter::GetShowAllTracks()
{
    return mOverlay ? mOverlay->GetShowAllTracks() : false;
}

void ZVideoOverlayPropertyAdapter::SetShowAllTracks(bool show)
{
    if (mOverlay)
        mOverlay->SetShowAllTracks(show);
    emit UpdateProperties(true);
}

ZListType ZVideoOverlayPropertyAdapter::GetTrackCursorAppearance()
{
    ZListType list;
    if (!mOverlay)
        return list;
    const QList<int> shapes = OaNamedCursorShapes(mOverlay);
    for (int shape : shapes)
        list.Append(OaAdapterText(shape == 0 ? OaCrosshairsText : OaArrowText));
    // Gives -1 when the overlay uses a shape that has no text and is therefore not in the list.
    list.SetIndex(shapes.indexOf(mOverlay->GetTrackCursorShape()));
    return list;
}

void ZVideoOverlayPropertyAdapter::SetTrackCursorAppearance(ZListType shape)
{
    if (!mOverlay)
        return;
    // The index counts only the named shapes, so the filter of the getter has to be applied again
    // before the shape is looked up.
    const QList<int> shapes = OaNamedCursorShapes(mOverlay);
    if (OaInRange(shape, shapes.size()))
        mOverlay->SetTrackCursorShape(shapes.at(shape.GetIndex()));
}

ZListType ZVideoOverlayPropertyAdapter::GetSelectActiveObject()
{
    ZListType list;
    if (!mOverlay)
        return list;
    const QList<IOverlayTrackedObject*> objects = mOverlay->GetTrackedObjects();
    // Names come from the experiment; the list shows them as plain text.
    for (IOverlayTrackedObject* object : objects)
        list.Append(object ? object->GetName() : QString());
    IOverlayTrackedObject* active = mOverlay->GetActiveTrackedObject();
    // Without an active object the index is set to -1 directly. Searching for null could otherwise
    // match a null entry, which the loop above lists as an empty item.
    list.SetIndex(active ? objects.indexOf(active) : -1);
    return list;
}

void ZVideoOverlayPropertyAdapter::SelectActiveObject(ZListType object)
{
    if (!mOverlay)
        return;
    const QList<IOverlayTrackedObject*> objects = mOverlay->GetTrackedObjects();
    if (!OaInRange(object, objects.size()))
        return;
    mOverlay->SetActiveTrackedObject(objects.at(object.GetIndex()));
    // These three depend on the active object: the chooser shows its name, and the two delete
    // entries are enabled by the points of its track.
    Reinitialize("SelectActiveObject");
    Reinitialize("DeleteTrackedPoints");
    Reinitialize("DeleteTrackedPoint");
}

// Works in three steps: it finds the property's row, derives from the overlay what can change, and
// then either returns the kept text or builds a new one. The derived values are computed at each
// call, and only the XML and the text lookups are saved.
QString ZVideoOverlayPropertyAdapter::GetMetaData(QString propertyName)
{
    const QString category = OaAdapterText(OaCategoryText);
    const OaOverlayRow* row = OaFindOverlayRow(propertyName);
    // A property without a row still gets a valid description, with just its category and group.
    if (!row) {
        ZPropertyMetaData data(propertyName);
        data.SetCategory(category);
        data.SetPropertyGroupID(mPropertyGroupId);
        return data.ToXml();
    }
    IVideoOverlay* overlay = mOverlay;
    // Not null only when the overlay is there too, so the branches below may use the overlay after
    // testing active alone.
    IOverlayTrackedObject* active = overlay ? overlay->GetActiveTrackedObject() : nullptr;
    const bool canCreate = overlay && overlay->CanCreateTrackedObject();
    // Shared by CreateTrackedObject, DeleteActiveObject and SelectActiveObject, so that they
    // change together: 2 where objects can be created, otherwise 0.
    const int trackedFacing = canCreate ? 2 : 0;
    // Only the object chooser's name follows the overlay; the other texts are the row's own.
    QString displayName;
    // Set for the object chooser alone. It makes the comparison with the kept text include the
    // display name.
    bool nameFollowsOverlay = false;
    bool showDisplayName = false;
    // -1 leaves visibility unsaid.
    int visible = -1;
    bool frameRange = false;
    bool enabled = true;
    int facing = row->facing;
    const auto is = [row](const char* property) { return qstrcmp(row->name, property) == 0; };
    if (is("AutotrackerVisible")) {
        IOverlayAutotrackingTool* tool = overlay ? overlay->GetAutotrackingTool() : nullptr;
        // Needs an active object, and is off while the tracking tool runs or a replay plays.
        enabled = active && !(tool && tool->IsRunning()) && !OaReplayIsPlaying();
    } else if (is("AutoAdvanceFrames")) {
        // Without an overlay the entry counts as enabled but gets facing 0; a movie gives enabled
        // and 3, any other overlay disabled and 0.
        enabled = !overlay || overlay->IsMovie();
        facing = overlay && overlay->IsMovie() ? 3 : 0;
    } else if (is("CoordinatesVisible") || is("CalibrationVisible")) {
        enabled = overlay && overlay->GetToolsTracksVisible();
    } else if (is("CalibrationDataUnits")) {
        showDisplayName = true;
        visible = 1;
    } else if (is("DeleteActiveElement")) {
        enabled = overlay && overlay->IsUserTool(overlay->GetActiveTool());
    } else if (is("CreateTrackedObject")) {
        facing = trackedFacing;
    } else if (is("DeleteActiveObject")) {
        enabled = active && !overlay->IsAutotrackerVisible();
        facing = trackedFacing;
    } else if (is("SelectActiveObject")) {
        // Tells whether there is anything to choose from. With objects but none active, the entry
        // is enabled and shows the text for no active object.
        const bool any = overlay && !overlay->GetTrackedObjects().isEmpty();
        const QString activeName = any && active ? active->GetName() : QString();
        // An empty name would set no label, and the bar would show the property's own name.
        displayName = activeName.isEmpty() ? OaAdapterText(OaNoActiveObjectText) : activeName;
        nameFollowsOverlay = true;
        showDisplayName = true;
        enabled = any;
        facing = trackedFacing;
    } else if (is("DeleteTrackedPoints")) {
        enabled = overlay && overlay->ActiveTrackHasPoints();
    } else if (is("DeleteTrackedPoint")) {
        enabled = overlay && overlay->ActiveTrackHasPointHere();
    } else if (is("ShowAllTracks")) {
        // The condition takes in both parts before the question mark: 1 without an overlay or
        // where objects can be created, 0 for an overlay where they cannot.
        visible = !overlay || canCreate ? 1 : 0;
    } else if (is("FrameIncrement")) {
        frameRange = true;
        visible = !overlay || canCreate ? 1 : 0;
    }

    // The tool bar asks for every property at each refresh, many times a second while tracking runs,
    // and the answer seldom changes: each row keeps its last text with everything it was made of.
    // The row's own texts change only with the language, and the category text with them.
    const int rowIndex = static_cast<int>(row - OaOverlayRows);
    // Grows to the whole table at the first call, so later calls find a place for any row. The
    // reference taken next stays valid, as nothing below resizes the list.
    if (mMetaDataTexts.size() <= rowIndex)
        mMetaDataTexts.resize(static_cast<int>(std::size(OaOverlayRows)));
    KeptMetaData& kept = mMetaDataTexts[rowIndex];
    // An empty text means that this row has not been built yet. Otherwise every changeable input
    // has to match: if trackedFacing goes from 2 to 0, the kept text of CreateTrackedObject no
    // longer fits and is rebuilt. A new input to the XML must be added to this test, or an
    // outdated text would be returned.
    if (!kept.mText.isEmpty() && kept.mGroupId == mPropertyGroupId && kept.mFacing == facing
        && kept.mVisible == visible && kept.mEnabled == enabled && kept.mCategory == category
        && (!nameFollowsOverlay || kept.mDisplayName == displayName))
        return kept.mText;
    // Fetched only now, so a call answered from the kept text does not look it up. The object
    // chooser has its name already.
    if (!nameFollowsOverlay)
        displayName = OaAdapterText(row->display);
    const QString whatsThis = OaAdapterText(row->whatsThis);
    const QString toolTip = OaAdapterText(row->toolTip);

    ZPropertyMetaData data(propertyName);
    data.SetCategory(category);
    data.SetPropertyGroupID(mPropertyGroupId);
    data.SetDisplayName(displayName);
    data.SetWhatsThis(whatsThis);
    data.SetToolTip(toolTip);
    if (row->icon)
        data.SetIcon(QString::fromLatin1(row->icon));
    if (row->separatorAfter)
        data.SetToolBarSeparatorAfter(true);
    if (showDisplayName)
        data.SetShowDisplayName(true);
    // Three cases: -1 makes no call, 0 hides the property and 1 shows it.
    if (visible >= 0)
        data.SetVisible(visible == 1);
    if (frameRange)
        data.SetIntRange(1, OaLargestFrameIncrement, 1);
    data.SetEnabled(enabled);
    data.SetFacing(facing);
    // The values are assigned by position, so they must follow the member order of KeptMetaData.
    // Neighbours of the same type, such as facing and visible, could be exchanged without a
    // compile error.
    kept = { data.ToXml(), category, displayName, whatsThis, toolTip, mPropertyGroupId, facing, visible,
        enabled };
    return kept.mText;
}

void ZVideoOverlayPropertyAdapter::slotCreateSinglePointTrackedObject()
{
    // Tested here as well, because the signal can be emitted whatever the metadata says about the
    // entry.
    if (mOverlay && mOverlay->CanCreateTrackedObject())
        ZUndoStack::Instance()->Push(
            new CreateTrackedObjectCommand(mOverlay, OaAdapterText(OaCreateTrackedObjectText)));
}

void ZVideoOverlayPropertyAdapter::slotCreateRulerTool()
{
    PushToolCommand(OaCreateRulerText, OverlayObjectType::DistanceTool);
}

void ZVideoOverlayPropertyAdapter::slotCreateCircleTool()
{
    PushToolCommand(OaCreateCircleText, OverlayObjectType::RadiusTool);
}

void ZVideoOverlayPropertyAdapter::slotCreateAngleTool()
{
    PushToolCommand(OaCreateAngleText, OverlayObjectType::AngleTool);
}

void ZVideoOverlayPropertyAdapter::slotCreateAnotationTool()
{
    PushToolCommand(OaCreateAnnotationText, OverlayObjectType::AnnotationTool);
}

void ZVideoOverlayPropertyAdapter::PushToolCommand(int textId, int kind)
{
    // The text names the step on the undo stack, and the kind decides which tool the command is
    // for. The four create slots differ in these two values alone.
    if (mOverlay)
        ZUndoStack::Instance()->Push(new CreateMeasurementToolCommand(mOverlay, OaAdapterText(textId), kind));
}

void ZVideoOverlayPropertyAdapter::slotDeleteActiveObject()
{
    // Null without an overlay or an active object; nothing is pushed then.
    IOverlayTrackedObject* active = mOverlay ? mOverlay->GetActiveTrackedObject() : nullptr;
    if (active)
        ZUndoStack::Instance()->Push(
            new DeleteTrackedObjectCommand(mOverlay, OaAdapterText(OaDeleteTrackedObjectText), active));
}

void ZVideoOverlayPropertyAdapter::slotDeleteActiveElement()
{
    if (!mOverlay)
        return;
    IOverlayMeasurementTool* tool = mOverlay->GetActiveTool();
    // The same test that enables the entry in GetMetaData, so an active tool that is not a user
    // tool cannot be deleted this way.
    if (!mOverlay->IsUserTool(tool))
        return;
    ZUndoStack::Instance()->Push(
        new DeleteMeasurementToolCommand(mOverlay, OaAdapterText(OaDeleteToolText), tool));
    // Whether the entry is enabled depends on the active tool, which the deletion may have
    // changed.
    Reinitialize("DeleteActiveElement");
}

void ZVideoOverlayPropertyAdapter::slotDeleteTrackedPoints()
{
    if (mOverlay)
        ZUndoStack::Instance()->Push(new DeleteTrackedPoints(mOverlay, OaAdapterText(OaDeleteAllPointsText)));
    // Both entries are set up again, since each is enabled by the points of the active track. This
    // also happens without an overlay.
    Reinitialize("DeleteTrackedPoints");
    Reinitialize("DeleteTrackedPoint");
}

void ZVideoOverlayPropertyAdapter::slotDeleteTrackedPoint()
{
    // The time is read when the command is made, so the command concerns the frame shown at that
    // moment.
    if (mOverlay)
        ZUndoStack::Instance()->Push(new DeleteTrackedPoint(
            mOverlay, OaAdapterText(OaDeletePointText), mOverlay->GetCurrentFrame().mTime));
    Reinitialize("DeleteTrackedPoints");
    Reinitialize("DeleteTrackedPoint");
}

QList<QPair<QObject*, bool>> ZVideoOverlayPropertyAdapter::GetPropertyObjects()
{
    // The adapter itself comes first, followed by the active object's track and vector adapters
    // and then the tools. One active object and two tools give up to six entries...
    QList<QPair<QObject*, bool>> objects { qMakePair(static_cast<QObject*>(this), true) };
    // Exists is asked before Instance, so without the services the result is just this adapter.
    if (!mOverlay || !VNVideoAnalysisApplicationServices::Exists())
        return objects;
    VNVideoAnalysisApplicationServices* services = VNVideoAnalysisApplicationServices::Instance();
    if (IOverlayTrackedObject* active = mOverlay->GetActiveTrackedObject()) {
        if (QObject* track = services->GetTrackedObjectPropertyAdapter(active))
            objects.append(qMakePair(track, true));
        if (QObject* vectors = services->GetTrackedObjectVectorPropertyAdapter(active))
            objects.append(qMakePair(vectors, true));
    }
    // A tool for which the services have no adapter is left out, so the result holds no null
    // entries.
    for (IOverlayMeasurementTool* tool : mOverlay->GetToolObjects()) {
        if (QObject* adapter = services->GetToolPropertyAdapter(tool))
            objects.append(qMakePair(adapter, true));
    }
    return objects;
}

void ZVideoOverlayPropertyAdapter::slotProperties()
{
    const QList<QPair<QObject*, bool>> objects = GetPropertyObjects();
    IWorkspace* workspace = GetCurrentWorkspace();
    // The dialog needs an overlay, a workspace and, below, the overlay's graphics item; if one is
    // missing, nothing is shown.
    if (!mOverlay || !workspace)
        return;
    QGraphicsItem* item = mOverlay->GetGraphicsItem();
    if (!item)
        return;
    // The dialog takes its flags as int, so each bool becomes 1 or 0. GetPropertyObjects sets them
    // all to true, which makes every value 1 here.
    QList<QPair<QObject*, int>> shown;
    for (const auto& entry : objects)
        shown.append(qMakePair(entry.first, entry.second ? 1 : 0));
    workspace->ShowItemPropertyDialog(item, shown, mOverlay->GetBoundingRect(), QUuid());
}

void ZVideoOverlayPropertyAdapter::Reinitialize(const char* propertyName)
{
    // Names this adapter as the owner of the property and asks for its metadata too, since the
    // callers use it after changes that affect enabled states or labels.
    emit ReinitializePropertyUI(this, propertyName, true);
}
