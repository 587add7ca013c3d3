/*
 * Draws and runs one pane of a graph: it builds the pane's axes and render sets, reads its look
 * from the settings, and turns hover, keys, drags and menus into undo commands. Hover results
 * arrive in NearestPointHandled, whose hover state and marker decide what RunUnderMouse returns,
 * and with it the cursor, the floating tool buttons and whether the property menu speaks of a run
 * or of the pane. That last choice is kept in a flag which GetMetaData sets and the run getters
 * and setters read, so metadata is asked for before values are read or written. A drag takes the
 * axis locks off at the press and settles them when it ends or is cancelled. Saving and loading
 * add the legend to what the base class stores.
 */
#include "CrossPlatform/graph/VNPlotArea.h"

#include "CrossPlatform/graph/PlaybackPositionCommand.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNLinearAxis.h"
#include "CrossPlatform/graph/VNRedoUndoRenderSetAddRemoveAreaUnderCurve.h"
#include "CrossPlatform/graph/VNRenderSet.h"
#include "CrossPlatform/graph/ZRedoUndoDataAreaTranslate.h"
#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoBasicPropertyChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRendererVisibilityChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/settings/ZSettings.h"

#include <QCursor>
#include <QDomElement>
#include <QDomNode>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QKeyEvent>
#include <QPixmap>
#include <QtDebug>

#include <algorithm>

namespace {

// The horizontal input of a run's two-column bundle.
constexpr int PaneIndependentInput = 0;

// A style index: negative values are not styles.
int ReadGraphStyle(const ZSettings& settings, const QString& key)
{
    // A missing key reads as 0, the same value a negative entry falls back to, so -3 and no entry
    // both give style 0. There is no upper limit here; the key handlers cope with indices beyond
    // their cycles.
    const int style = settings.ReadInt(key, 0);
    return style < 0 ? 0 : style;
}

} // namespace

// The colour is stored as a decimal unsigned number holding alpha, red, green and blue:
// "4294901760" is 0xFFFF0000, an opaque red. Text such as "#ff0000" does not parse as a number, so
// it is logged and the default is used.
QColor VNPlotArea::ReadSettingsColour(
    const ZSettings& settings, const QString& key, const QColor& defaultColour)
{
    const QString text = settings.ReadText(key);
    // An absent entry is normal and gives the default without a warning; the warning below is kept
    // for text that is there but cannot be read.
    if (text.isEmpty())
        return defaultColour;
    bool ok = false;
    const uint rgba = text.toUInt(&ok);
    if (!ok) {
        qWarning() << "VNPlotArea: the graph default" << key << "is no colour:" << text;
        return defaultColour;
    }
    // fromRgba keeps the alpha byte, which the half-transparent grid colours depend on; building
    // the colour from a plain rgb value would make them opaque.
    return QColor::fromRgba(rgba);
}

// Builds a complete pane. Virtual calls made while the base constructor runs do not reach this
// class, so the product's own axes can be made only here, after the base is done.
VNPlotArea::VNPlotArea(QGraphicsItem* parent, IPlotAreaOwner* owner, ZGraphVisualLayerer* displayContext,
    ZData::IDataBundle* independentSourceProvider, bool createDependentAxis)
    : ZPlotArea(parent, owner)
    , mDisplayContext(displayContext)
    , mIndependentSourceProvider(independentSourceProvider)
{
    // Comes before any axis is made, so the defaults, the adapter and the legend are in place when
    // axes and render sets are added.
    Initialise();
    if (createDependentAxis) {
        ZLinearAxis* axis = CreateLinearAxis(false);
        InsertAxis(axis, LeftAxis, 0);
        ZRenderSet* renderSet = CreateRenderSet();
        // The render set gets its axis before it is added, so the pane does not receive a set
        // without a dependent axis.
        renderSet->SetDependentAxis(axis);
        AddRenderSet(renderSet);
    }
    // The base made a framework axis before the pane could make its own; with a provider the new one
    // shares the provider's bundle.
    RemoveIndependentAxis();
    ZLinearAxis* axis = CreateLinearAxis(true);
    axis->SetScaleValueFont(ZPlotAreaAppearanceControl::mFont);
    SetIndependentAxis(axis);
    // Without a provider the new axis stays without a measurement; the delegating constructor
    // below relies on this by passing null.
    if (mIndependentSourceProvider)
        SetIndependentMeasurement(mIndependentSourceProvider->GetInputToken(PaneIndependentInput));
}

ZLinearAxis* VNPlotArea::CreateLinearAxis(bool isIndependent)
{
    // The pane passes itself in four roles to the axis. The axis is returned without being placed:
    // the caller inserts it or sets it as the independent axis.
    auto* axis = new VNLinearAxis(this, this, this, this, isIndependent);
    // Binds the axis's measurement selector to its input; the axis then speaks to its customers.
    axis->CreateMeasurementSelector();
    return axis;
}

VNPlotArea::VNPlotArea(QGraphicsItem* parent, IPlotAreaOwner* owner, ZGraphVisualLayerer* displayContext,
    bool createDependentAxis)
    : VNPlotArea(parent, owner, displayContext, nullptr, createDependentAxis)
{
}

// The reduced form makes no axes and no render sets here; it runs just the shared initialisation.
// Code that uses such a pane has to allow for a null independent axis, as GetAxisValuesAt does.
VNPlotArea::VNPlotArea(QGraphicsItem* parent, IPlotAreaOwner* owner, ZGraphVisualLayerer* displayContext,
    ZData::IDataBundle* independentSourceProvider)
    : ZPlotArea(parent, owner, Reduced {})
    , mDisplayContext(displayContext)
    , mIndependentSourceProvider(independentSourceProvider)
{
    Initialise();
}

VNPlotArea::~VNPlotArea()
{
    // The legend goes while this class's members still exist, before the base class starts to take
    // the pane apart.
    DestroyLegend();
}

// Shared by the constructors that do their own work, so it must not assume that axes or render
// sets of this class exist yet.
void VNPlotArea::Initialise()
{
    // The property panel compares values of the pane's own types.
    ZIntRangeButtonType::RegisterMetaType();
    ZCommand::RegisterMetaType();
    // The pane is itself a set of render properties, so this adapter edits the pane's own
    // defaults, while the adapters made in GetRendererAdapter edit one renderer each.
    mPaneAdapter = std::make_unique<PropertyDataRendererAdapter>(
        this, PropertyDataRendererAdapter::ModePlotAreaDefaults, ZResourceManager::GetString(13462));
    // Runs before CreateLegend, so the setting for showing the legend is already read when the
    // legend is made.
    ApplyGraphDefaults();
    connect(this, &VNPlotArea::SignalPropertiesTriggered, this, &VNPlotArea::SlotPropertiesTriggered);
    // A missing image leaves a null pixmap, which is logged and replaced by the pointing hand. The
    // cursor pointer is therefore set in either case, and NearestPointHandled can dereference it
    // without a check.
    const QString cursorPath = ZResourceManager::GetImagePath(QStringLiteral("cursor_MovieDataSync.png"));
    const QPixmap cursorImage(cursorPath);
    if (cursorImage.isNull())
        qWarning() << "VNPlotArea: no movie-sync cursor image at" << cursorPath;
    // The hot spot lies at the image's centre.
    mMovieSyncCursor = cursorImage.isNull() ? std::make_unique<QCursor>(Qt::PointingHandCursor)
                                            : std::make_unique<QCursor>(cursorImage);
    CreateLegend();
}

// An axis that already has an owner keeps it; the pane steps in just for one that has none.
void VNPlotArea::AddAxis(ZLinearAxis* axis, const ZAxisUsage& where)
{
    ZPlotArea::AddAxis(axis, where);
    // A dependent axis answers to its render set, which takes it over after this.
    if (axis && !axis->GetOwner())
        axis->SetOwner(this);
}

ZLinearAxis* VNPlotArea::RemoveAxis(const ZAxisUsage& where)
{
    ZLinearAxis* axis = ZPlotArea::RemoveAxis(where);
    // The cast gives the pointer of the owner interface, the type the axis stores. An axis that
    // belongs to a render set fails the comparison and keeps its owner; one owned by the pane
    // leaves without a pointer back to it.
    if (axis && axis->GetOwner() == static_cast<ILinearAxisOwner*>(this))
        axis->SetOwner(nullptr);
    return axis;
}

// The set is returned without being added. The caller gives it an axis and passes it to
// AddRenderSet, as the constructor does.
ZRenderSet* VNPlotArea::CreateRenderSet()
{
    auto* renderSet = new VNRenderSet(this, mRenderSetAggregator);
    // Asked for nearest points and ranges only once it is added and shown here.
    renderSet->SetRenderSetAggregator(nullptr);
    return renderSet;
}

// Scales to the selection where a selection tool has bounds, and otherwise leaves the work to the
// base class. The render sets are tried in order and the first one that has an axis and is not
// held back by a lock decides the outcome; later sets are not looked at.
void VNPlotArea::ApplyAutoScale(bool allAxes, bool undoable)
{
    if (GetRenderSets().isEmpty() || !mOwner) {
        ZPlotArea::ApplyAutoScale(allAxes, undoable);
        return;
    }
    for (ZRenderSet* renderSet : GetRenderSets()) {
        ZLinearAxis* axis = dynamic_cast<VNRenderSet*>(renderSet) ? renderSet->GetDependentAxis() : nullptr;
        if (!axis)
            continue;
        // Only the product's selection tools take part.
        QList<VNGraphSelectionTool*> tools;
        // The three queries below can name the same tool more than once, or tools of another type;
        // the cast drops the latter and the contains check the repeats. A null tool also fails the
        // cast.
        const auto take = [&tools](ZGraphSelectionTool* tool) {
            auto* selection = qobject_cast<VNGraphSelectionTool*>(tool);
            if (selection && !tools.contains(selection))
                tools.append(selection);
        };
        take(mOwner->FirstSelectionToolWithSelectionFor(axis));
        take(mOwner->FirstEnabledSelectionToolFor(axis));
        for (ZGraphSelectionTool* tool : mOwner->SelectionToolsFor(axis))
            take(tool);
        // True when at least one of the collected tools sits on this pane. Tools of other panes do
        // not count for the lock check, so their selection can still scale a locked axis.
        const bool ownTool = std::any_of(tools.begin(), tools.end(),
            [this](VNGraphSelectionTool* tool) { return tool->GetPlotArea() == this; });
        // A locked axis keeps its range against the pane's own selection.
        if ((axis->IsTranslationLocked() || axis->IsScalingLocked()) && ownTool)
            continue;
        double lower = 0.0;
        double upper = 0.0;
        bool bounded = false;
        for (VNGraphSelectionTool* tool : qAsConst(tools)) {
            double toolLower = 0.0;
            double toolUpper = 0.0;
            if (!tool->GetSelectionBounds(toolLower, toolUpper))
                continue;
            // The first tool with bounds sets the range and later ones widen it: selections of 2
            // to 5 and 4 to 9 give 2 to 9. The bounded flag keeps the starting zeros out, which
            // would otherwise pull the lower end down to 0.
            lower = bounded ? std::min(lower, toolLower) : toolLower;
            upper = bounded ? std::max(upper, toolUpper) : toolUpper;
            bounded = true;
        }
        // Tools without a selection, or no tools at all, mean there is nothing to scale to, so the
        // normal scaling of the base class runs for the pane.
        if (!bounded) {
            ZPlotArea::ApplyAutoScale(allAxes, undoable);
            return;
        }
        // The command is built before SetRange because it has to hold the old range;
        // CaptureNewState then takes the new one. When that returns false, or there is no undo
        // stack, the unique pointer deletes the command.
        auto command = std::make_unique<UndoLinearAxisChange>(axis, false, false);
        axis->SetRange(lower, upper);
        ZUndoStack* stack = ZUndoStack::Instance();
        if (command->CaptureNewState() && stack)
            stack->Push(command.release());
        return;
    }
}

QVariant VNPlotArea::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // This change is sent after the item has moved, so scene() is the new scene, or null when the
    // pane was taken out. The unique connection prevents a second link when the pane returns to a
    // scene it was in before.
    if (change == ItemSceneHasChanged) {
        if (QGraphicsScene* entered = scene())
            connect(entered, &QGraphicsScene::focusItemChanged, this, &VNPlotArea::OnFocusItemChanged,
                Qt::UniqueConnection);
    }
    return ZPlotArea::itemChange(change, value);
}

void VNPlotArea::OnFocusItemChanged(QGraphicsItem* newFocusItem, QGraphicsItem*, Qt::FocusReason)
{
    if (newFocusItem == this || dynamic_cast<ZToolFloatingButtonItem*>(newFocusItem))
        return;
    qDebug() << "OnFocusItemChanged: focus changed in ZPlotArea: hide floating buttons";
}

// An index outside the list, negative ones included, gives null instead of the failed assertion or
// bad read of QList::at.
ZRenderSet* VNPlotArea::GetRenderSet(int index) const
{
    const QList<ZRenderSet*>& renderSets = GetRenderSets();
    if (index < 0 || index >= renderSets.size())
        return nullptr;
    return renderSets.at(index);
}

// Gives one adapter per renderer, made on first request and kept in the map, which owns it. For a
// known renderer the properties argument is ignored, null included; use
// SetRendererAdapterProperties to point an existing adapter at other properties. The returned
// pointer lasts until RendererAppearanceRemoved erases the entry.
PropertyDataRendererAdapter* VNPlotArea::GetRendererAdapter(
    const QUuid& rendererId, ZDataRenderBasicProperties* properties)
{
    const auto found = mRendererAdapters.find(rendererId);
    if (found != mRendererAdapters.end())
        return found->second.get();
    // Checked before the map is touched, so a failed request leaves no empty entry that a later
    // lookup would return as a null adapter.
    if (!properties) {
        qWarning() << "VNPlotArea: no render properties for the adapter of renderer" << rendererId;
        return nullptr;
    }
    auto& adapter = mRendererAdapters[rendererId];
    adapter = std::make_unique<PropertyDataRendererAdapter>(
        properties, PropertyDataRendererAdapter::ModeRenderer, ZResourceManager::GetString(13462));
    return adapter.get();
}

PropertyDataRendererAdapter* VNPlotArea::SetRendererAdapterProperties(
    const QUuid& rendererId, ZDataRenderBasicProperties* properties)
{
    const auto found = mRendererAdapters.find(rendererId);
    if (found == mRendererAdapters.end())
        return GetRendererAdapter(rendererId, properties);
    // The adapter object stays the same and just changes its target, so pointers to it that were
    // handed out before remain valid.
    found->second->SetRenderProperties(properties);
    return found->second.get();
}

void VNPlotArea::RendererAppearanceRemoved(const QUuid& euid)
{
    // Deletes the adapter too, so a pointer obtained from GetRendererAdapter must not be used
    // after this. Erasing an unknown identifier does nothing.
    mRendererAdapters.erase(euid);
}

// Reads the stored defaults into the pane. Where a field is assigned directly, its change notice
// is called by hand right after, because a plain assignment tells nobody; keep each pair together
// when adding a setting.
void VNPlotArea::ApplyGraphDefaults()
{
    const ZSettings settings;
    SetShowConnectingLines(settings.ReadBool(QStringLiteral("ShowConnectingLines"), true));
    mConnectingLineStyle = ReadGraphStyle(settings, QStringLiteral("LineStyle"));
    ConnectingLineStyleChanged();
    SetShowDataPoints(settings.ReadBool(QStringLiteral("ShowDataPoints"), true));
    mDataPointAppearance = ReadGraphStyle(settings, QStringLiteral("DataPointStyle"));
    DataPointAppearanceChanged();
    mShowDataSymbol = settings.ReadBool(QStringLiteral("ShowDataSymbols"), false);
    ShowDataSymbolChanged();
    mApplyMasterOpacity = settings.ReadBool(QStringLiteral("UseMasterOpacity"), false);
    ApplyMasterOpacityChanged();
    // An invisible master opacity would hide every run.
    mMasterOpacity = std::clamp(settings.ReadInt(QStringLiteral("MasterOpacity"), 25),
        int(MinimumMasterOpacity), int(MaximumMasterOpacity));
    MasterOpacityChanged();

    SetShowMajorGridLines(settings.ReadBool(QStringLiteral("ShowMajorGridLines"), true));
    QColor majorDefault(Qt::lightGray);
    // An alpha of 166 out of 255 is about 65 per cent, so the default lines let what lies beneath
    // show through. The minor grid and the origin use the same alpha.
    majorDefault.setAlpha(166);
    SetMajorGridLineColor(ReadSettingsColour(settings, QStringLiteral("MajorGridLineColor"), majorDefault));
    SetShowMinorGridLines(settings.ReadBool(QStringLiteral("ShowMinorGridLines"), true));
    SetMinorGridLineColor(
        ReadSettingsColour(settings, QStringLiteral("MinorGridLineColor"), QColor(240, 240, 240, 166)));
    SetOriginColor(ReadSettingsColour(settings, QStringLiteral("OriginColor"), QColor(0, 0, 0, 166)));
    GetDataArea()->SetShowBorder(settings.ReadBool(QStringLiteral("DrawBorder"), false));
    SetShowLegend(settings.ReadBool(QStringLiteral("ShowLegend"), true));
}

QColor VNPlotArea::GetMajorGridLineColor() const
{
    return GetDataArea()->MajorGridColor();
}

// The colour lives in the data area, not in the pane, which is why the getter asks there; the pane
// just forwards the value and asks for a repaint. The minor grid and origin colours work the same
// way.
void VNPlotArea::SetMajorGridLineColor(const QColor& colour)
{
    GetDataArea()->SetMajorGridColor(colour);
    update();
}

QColor VNPlotArea::GetMinorGridLineColor() const
{
    return GetDataArea()->MinorGridColor();
}

void VNPlotArea::SetMinorGridLineColor(const QColor& colour)
{
    GetDataArea()->SetMinorGridColor(colour);
    update();
}

QColor VNPlotArea::GetOriginColor() const
{
    return GetDataArea()->OriginColor();
}

void VNPlotArea::SetOriginColor(const QColor& colour)
{
    GetDataArea()->SetOriginColor(colour);
    update();
}

ZIntRangeButtonType VNPlotArea::GetOpacity() const
{
    // The range travels with the value so that an editor knows its limits; SetOpacity holds to the
    // same 0 to 255.
    return ZIntRangeButtonType(0, 255, GetDataArea()->Opacity());
}

// The list replaces the earlier choice as a whole: with kinds 0 and 2 the minimum and the mean are
// on, and the maximum, standard deviation and count are switched off even if they were on before.
// Kinds outside 0 to 4 have no effect.
void VNPlotArea::ApplyStatistics(bool shown, bool tabular, const QList<int>& kinds)
{
    mShowSelectedStatistics = shown;
    mShowTabularStatistics = tabular;
    mShowMinimumStatistic = kinds.contains(0);
    mShowMaximumStatistic = kinds.contains(1);
    mShowMeanStatistic = kinds.contains(2);
    mShowStandardDeviationStatistic = kinds.contains(3);
    mShowCountStatistic = kinds.contains(4);
}

void VNPlotArea::SetOpacity(const ZIntRangeButtonType& opacity)
{
    // The incoming value is limited here whatever range the argument carries: 300 becomes 255 and
    // -1 becomes 0.
    GetDataArea()->SetOpacity(std::clamp(opacity.mValue, 0, 255));
    update();
}

void VNPlotArea::ShowMajorGridLinesChanged()
{
    GetDataArea()->SetShowMajorDivisions(GetShowMajorGridLines());
    update();
}

void VNPlotArea::ShowMinorGridLinesChanged()
{
    GetDataArea()->SetShowMinorDivisions(GetShowMinorGridLines());
    update();
}

// The run that counts as being under the mouse: the hover marker, provided that the hover state is
// 1 and the run is active. In any other state the marker may still be set, so callers use this
// method and not the marker alone.
ZTwoDimensionDataRender* VNPlotArea::RunUnderMouse() const
{
    ZTwoDimensionDataRender* renderer = GetHoverMarker();
    if (!renderer || mHoverState != 1 || !renderer->GetBasicProperties().mActive)
        return nullptr;
    return renderer;
}

void VNPlotArea::NearestPointHandled(
    int state, ZTwoDimensionDataRender* item, const ZData::ZFindNearestPointEventArgs& point, int distance)
{
    // Without an item the state is forced to 0, so a state of 1 implies that this call had a
    // renderer.
    mHoverState = item ? state : 0;
    // The tool buttons belong to states 1 and 4. Any other state clears the flag, and
    // hoverMoveEvent then passes mouse moves on again.
    if (mHoverState != 1 && mHoverState != 4)
        mToolButtonsShown = false;
    if (mHoverState == 1 && IsMovieSyncRenderer(item)) {
        const QPointF found(point.mX.GetValue(), point.mY.GetValue());
        // The cursor is set when the point changes, not on each move over the same point. The
        // point is also kept for DataAreaTranslationCancelled, which moves the playback to it.
        if (found != mMovieSyncPoint)
            GetDataArea()->setCursor(*mMovieSyncCursor);
        mMovieSyncPoint = found;
    } else {
        // A null point tells DataAreaTranslationCancelled that there is no playback position to go
        // to, so it has to be cleared as soon as the mouse leaves a run that follows the movie.
        mMovieSyncPoint = QPointF();
        // A point under the mouse can be picked; anywhere else the graph can be dragged.
        GetDataArea()->setCursor(mHoverState == 1 ? Qt::PointingHandCursor : Qt::OpenHandCursor);
    }
    // The base is called last, after the hover state and the cursor are up to date for this event.
    ZPlotArea::NearestPointHandled(state, item, point, distance);
}

// True when three things hold: movie time sync is on, the renderer draws the data set of the run
// being played back, and its horizontal input is a time measurement. Without the last one the x
// value of a point could not serve as a playback position.
bool VNPlotArea::IsMovieSyncRenderer(ZTwoDimensionDataRender* renderer) const
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!renderer || !control || !control->IsMovieTimeSync())
        return false;
    ExperimentControls::IExperimentSettings* settings = control->GetActiveSettings();
    ZDataParameterManager* runs = ZDataRepository::GetDataParameterManager();
    ZData::IDataBundle2D* bundle = renderer->GetBundle();
    if (!settings || !runs || !bundle)
        return false;
    const QUuid runDataSet = runs->GetRunRowId(uint32_t(settings->GetPlaybackRun().GetNumber()));
    // The null check matters because a renderer without a data set identifier would otherwise
    // equal a run that was not found.
    return !runDataSet.isNull() && renderer->GetDependentDataSetId() == runDataSet
        && bundle->GetInputDataSourceType(PaneIndependentInput) == SourceTypeCodes::TimeMeasurement;
}

// Places up to three tool buttons in a row near the mouse, which kinds depending on what the owner
// allows. The flag set here makes hoverMoveEvent hold back further moves, so the row does not
// follow the mouse.
void VNPlotArea::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    // While the buttons wait for a click the pane keeps them as they are.
    if (mHoverState == 4)
        return;
    if (mHoverState != 1 || !GetHoverMarker()) {
        mToolButtonsShown = false;
        return;
    }
    mToolButtonsShown = true;
    QVector<int> kinds;
    if (IPlotAreaOwner* owner = GetOwner())
        owner->GetAllowedToolKinds(kinds);
    constexpr int step = ZToolFloatingButtonItem::ButtonSize;
    // The hover position is kept in scene coordinates while the buttons are placed in the pane's,
    // hence the mapping.
    const QPointF mouse = mapFromScene(mLastHoverPosition);
    const double mx = mouse.x();
    const QRectF data = GetDataArea()->geometry();
    const double width = size().width();
    double e = 0;
    // The row normally starts 66 to the left of the mouse, and e shifts it back into view. With
    // the data area's left edge at 50 and the mouse at 60, e is 50 + 6 + 10 = 66, so the row
    // starts at 60, 10 inside the edge. On the right, the shift leaves the end of a row of three
    // 10 short of the pane's width; three places are reckoned with even when fewer buttons are
    // made.
    if (data.left() > mx - 66)
        e = data.left() - (mx - 66) + 10;
    else if (3 * step - 66 + mx > width)
        e = width - (3 * step - 66 + mx) - 10;
    // The row sits two button heights above the mouse. Where that would be above the pane's top,
    // the correction cancels the offset and adds 25, so the row appears 25 below the mouse
    // instead.
    double y = mouse.y() - 2 * step;
    if (y < 0)
        y += 2 * step + 25;

    int made = 0;
    const auto add = [&](const char* icon, const QString& tip, void (VNPlotArea::*slot)()) {
        // The place depends on how many buttons were made so far, so a kind that is not allowed
        // leaves no gap. The lambda reads made by reference and must raise it after placing the
        // button.
        ZToolFloatingButtonItem* button
            = container->AddButton(ZResourceManager::GetImagePath(QString::fromLatin1(icon)), this,
                QPointF(mx + e - 66 + step * made, y), true);
        button->setToolTip(tip);
        button->setZValue(100);
        connect(button, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this, slot);
        ++made;
    };
    if (kinds.contains(2))
        add("coordinateTool.svg", ZResourceManager::GetString(12832), &VNPlotArea::SlotCreateCoordinateTool);
    if (kinds.contains(0))
        add("textAnnotation.svg", ZResourceManager::GetString(13466).arg(ZResourceManager::GetString(11118)),
            &VNPlotArea::SlotCreateTextAnnotationTool);
    if (kinds.contains(3))
        add("slopeTool.svg", ZResourceManager::GetString(13466).arg(ZResourceManager::GetString(11151)),
            &VNPlotArea::SlotCreateSlopeTool);
}

// The owner makes the tool at the nearest point last found, so the point comes from the hover that
// brought up the buttons. The buttons are cleared first, whether or not there is an owner.
void VNPlotArea::CreateToolAtPoint(int kind)
{
    if (ZFloatingButtonContainer* buttons = GetFloatingButtons())
        buttons->Clear();
    if (IPlotAreaOwner* owner = GetOwner())
        owner->CreateTool(kind, GetLastNearestPoint());
}

// Like the three getters after it, this speaks for the run under the mouse and answers false when
// the menu is not in run mode or the run is gone. The pane's own setting is not consulted.
bool VNPlotArea::GetShowLockRenderer() const
{
    const ZTwoDimensionDataRender* run = mRunPropertyMode ? RunUnderMouse() : nullptr;
    return run && run->GetBasicProperties().mLockRenderer;
}

bool VNPlotArea::GetShowRunSymbols() const
{
    const ZTwoDimensionDataRender* run = mRunPropertyMode ? RunUnderMouse() : nullptr;
    return run && run->GetBasicProperties().mShowDataSymbol;
}

bool VNPlotArea::GetShowDataPoints() const
{
    const ZTwoDimensionDataRender* run = mRunPropertyMode ? RunUnderMouse() : nullptr;
    return run && run->GetBasicProperties().mShowDataPoints;
}

bool VNPlotArea::GetShowConnectingLines() const
{
    const ZTwoDimensionDataRender* run = mRunPropertyMode ? RunUnderMouse() : nullptr;
    return run && run->GetBasicProperties().mShowConnectingLines;
}

// Changes one property of the run under the mouse as a named undo step; the macro carries the text
// because the command itself is given none. Nothing happens outside run mode, without a run or
// without an undo stack.
void VNPlotArea::PushRunProperty(int textId, int kind, bool value)
{
    ZTwoDimensionDataRender* run = mRunPropertyMode ? RunUnderMouse() : nullptr;
    ZUndoStack* stack = ZUndoStack::Instance();
    if (!run || !stack)
        return;
    stack->BeginMacro(ZResourceManager::GetString(textId));
    stack->Push(new ZRedoUndoBasicPropertyChange(&run->GetBasicProperties(), kind, value));
    stack->EndMacro();
}

// Locks or unlocks the run under the mouse as one undo step. Unlocking may also hide the run, and
// both changes sit in the same macro so that a single undo brings back the lock and the visibility
// together.
void VNPlotArea::SetShowLockRenderer(bool locked)
{
    ZTwoDimensionDataRender* run = GetHoverMarker();
    ZUndoStack* stack = ZUndoStack::Instance();
    if (!run || !stack)
        return;
    const QUuid euid = run->GetDataToken().GetEUID();
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository && !euid.isNull() ? repository->GetDataSource(euid) : nullptr;
    // The text has a placeholder for the data set's name. If the source cannot be found the name
    // is empty, and the step is still recorded.
    const QString text = locked ? LockUserEnteredDataSetText() : UnlockUserEnteredDataSetText();
    stack->BeginMacro(text.arg(source ? source->GetLongName() : QString()));
    stack->Push(new ZRedoUndoBasicPropertyChange(
        &run->GetBasicProperties(), ZDataRenderBasicProperties::KindLockRenderer, locked));
    // An unlocked run gives way to the others shown beside it, unless it is the only one left.
    IPlotAreaOwner* owner = GetOwner();
    if (!locked && !(owner && owner->GetModeFlag())) {
        for (ZRenderSet* renderSet : GetRenderSets()) {
            const QList<ZTwoDimensionDataRender*>& renderers = renderSet->GetRenderers();
            const bool holdsSource = std::any_of(renderers.begin(), renderers.end(),
                [&euid](ZTwoDimensionDataRender* r) { return r->GetDataToken().GetEUID() == euid; });
            if (!holdsSource)
                continue;
            // With three shown renderers the unlocked run is hidden and two remain; with one it
            // stays, since hiding it would leave the render set blank. Just the first render set
            // that holds the source is considered.
            if (renderSet->GetShownRendererCount() > 1)
                stack->Push(new ZRedoUndoRendererVisibilityChange(&run->GetBasicProperties(), false));
            break;
        }
    }
    stack->EndMacro();
}

void VNPlotArea::SetShowRunSymbols(bool show)
{
    PushRunProperty(11192, ZDataRenderBasicProperties::KindShowDataSymbol, show);
}

void VNPlotArea::SetShowDataPoints(bool show)
{
    PushRunProperty(11200, ZDataRenderBasicProperties::KindShowDataPoints, show);
}

void VNPlotArea::SetShowConnectingLines(bool show)
{
    PushRunProperty(11212, ZDataRenderBasicProperties::KindShowConnectingLines, show);
}

bool VNPlotArea::IsAutoScaleFromZero() const
{
    return GetOwner() && GetOwner()->GetAutoScaleFromZero();
}

void VNPlotArea::SetAutoScaleFromZero(bool on)
{
    IPlotAreaOwner* owner = GetOwner();
    // A graph's choice scales at once, as one undo step, as the axis's menu does.
    if (auto* graph = dynamic_cast<VNLineGraph*>(owner))
        graph->ChangeAutoScaleFromZeroUndoable(on);
    else if (owner)
        owner->SetAutoScaleFromZero(on);
}

void VNPlotArea::BeginDataAreaTranslation(QGraphicsSceneMouseEvent* event)
{
    // The locks go at the press, so that the drag can move the axes; they are recorded only with a move.
    mPendingLockRelease = std::make_unique<ZRedoUndoDataAreaTranslate>(this);
    mPendingLockRelease->redo();
    ZPlotArea::BeginDataAreaTranslation(event);
}

void VNPlotArea::EndDataAreaTranslation()
{
    // Moving the pointer out empties the member, so the same locks cannot be restored or recorded
    // a second time. The pointer is null when no translation was begun, which the checks below
    // allow for.
    std::unique_ptr<ZRedoUndoDataAreaTranslate> locks = std::move(mPendingLockRelease);
    ZUndoStack* stack = ZUndoStack::Instance();
    // When nothing was moved, or nothing can be recorded, the locks are put back before the base
    // ends the drag.
    if (!stack || !IsDataAreaTranslated()) {
        if (locks)
            locks->undo();
        ZPlotArea::EndDataAreaTranslation();
        return;
    }
    // One step: the released locks and the moved axes.
    stack->BeginMacro(ZResourceManager::GetString(11440));
    if (locks)
        stack->Push(locks.release());
    ZPlotArea::EndDataAreaTranslation();
    stack->EndMacro();
}

// Puts the locks back and then, if the mouse was on a point of the run that follows the movie,
// moves the playback to that point's x value as an undoable step.
void VNPlotArea::DataAreaTranslationCancelled()
{
    if (std::unique_ptr<ZRedoUndoDataAreaTranslate> locks = std::move(mPendingLockRelease))
        locks->undo();
    ZPlotArea::DataAreaTranslationCancelled();
    ZExperimentControl* control = ZExperimentControl::Instance();
    ZUndoStack* stack = ZUndoStack::Instance();
    if (!control || !stack || !control->IsMovieTimeSync() || mMovieSyncPoint.isNull())
        return;
    auto* command = new PlaybackPositionCommand(mMovieSyncPoint.x(), control->GetPlaybackPosition(), -1);
    command->setText(ZResourceManager::GetString(12852));
    stack->Push(command);
}

void VNPlotArea::SlotRemovePlotAreaTriggered()
{
    // The call to the owner comes last, and nothing of the pane is touched after it.
    if (IPlotAreaOwner* owner = GetOwner())
        owner->RemovePlotArea(this);
}

// Describes one property for the menu and the property panel as XML. It also decides anew whether
// the menu is in run mode, and the run getters, the run setters and SlotPropertiesTriggered rely
// on that decision until the next call.
QString VNPlotArea::GetMetaData(const QString& propertyName)
{
    mRunPropertyMode = RunUnderMouse() != nullptr;
    const bool rp = mRunPropertyMode;
    QVector<ZLinearAxis*> dependentAxes;
    GetDependentAxes(dependentAxes);
    const bool severalAxes = dependentAxes.size() >= 2;

    enum Visibility { NotSet, InRunMode, OutsideRunMode, SeveralAxesOutsideRunMode };
    // The extras are separate bits so that an entry can combine them: SeparatorBefore with
    // OptionsIcon is 2 + 8 = 10. A new extra needs the next free power of two.
    enum Extra { None = 0, UserUndo = 1, SeparatorBefore = 2, Checkable = 4, OptionsIcon = 8 };
    struct Entry
    {
        const char* name;
        int display, toolTip, whatsThis;
        bool category;
        int facing;
        Visibility visibility;
        int extras;
    };
    // One row per property, with the numbers of its display name, tool tip and help text in that
    // order. A row marked InRunMode shows when a run is under the mouse, one marked OutsideRunMode
    // when none is; NotSet leaves the visibility as the metadata object has it.
    static const Entry entries[] = {
        { "ShowLockRenderer", 12821, 12821, 12821, false, 4, InRunMode, UserUndo },
        { "ShowRunSymbols", 11192, 11193, 11194, false, 4, InRunMode, UserUndo },
        { "ShowDataPoints", 11200, 11201, 11202, false, 4, InRunMode, UserUndo },
        { "ShowConnectingLines", 11212, 11213, 11214, false, 4, InRunMode, UserUndo },
        { "ShowMajorGridLines", 11232, 11233, 11234, true, 5, OutsideRunMode, None },
        { "MajorGridLineColor", 11238, 11239, 11240, true, 1, NotSet, None },
        { "ShowMinorGridLines", 11235, 11236, 11237, true, 5, OutsideRunMode, None },
        { "MinorGridLineColor", 11241, 11242, 11243, true, 1, NotSet, None },
        { "OriginColor", 11244, 11245, 11246, true, 1, NotSet, None },
        { "Opacity", 11247, 11248, 11249, true, 1, NotSet, None },
        { "ShowLegend", 11250, 11251, 11252, true, 5, OutsideRunMode, Checkable },
        { "LockOrigin", 12955, 12955, 12956, true, 5, SeveralAxesOutsideRunMode, SeparatorBefore },
        { "LockScales", 12953, 12953, 12954, true, 5, SeveralAxesOutsideRunMode, None },
        { "AutoScaleFromZero", 13095, 13095, 13096, true, 5, OutsideRunMode, UserUndo },
        { "PlotAreaProperties", 11450, 11451, 11452, false, 4, OutsideRunMode,
            SeparatorBefore | OptionsIcon },
        { "RunProperties", 12819, 12819, 12819, false, 4, InRunMode, SeparatorBefore | OptionsIcon },
    };
    ZPropertyMetaData data(propertyName);
    const auto entry = std::find_if(std::begin(entries), std::end(entries),
        [&](const Entry& e) { return propertyName == QLatin1String(e.name); });
    // An unlisted name still gets valid metadata holding just the name, so a property without a
    // row here is not an error.
    if (entry == std::end(entries))
        return data.ToXml();
    data.SetDisplayName(ZResourceManager::GetString(entry->display));
    data.SetToolTip(ZResourceManager::GetString(entry->toolTip));
    data.SetWhatsThis(ZResourceManager::GetString(entry->whatsThis));
    if (entry->category)
        data.SetCategory(ZResourceManager::GetString(11173));
    data.SetFacing(entry->facing);
    switch (entry->visibility) {
    case InRunMode:
        data.SetVisible(rp);
        break;
    case OutsideRunMode:
        data.SetVisible(!rp);
        break;
    case SeveralAxesOutsideRunMode:
        // Locking origins or scales together needs at least two dependent axes. With one axis,
        // severalAxes is false and the entry stays hidden even outside run mode.
        data.SetVisible(severalAxes && !rp);
        break;
    case NotSet:
        break;
    }
    if (entry->extras & UserUndo)
        data.SetUserControlledUndoCommand(true);
    if (entry->extras & Checkable)
        data.SetCheckable(true);
    if (entry->extras & SeparatorBefore)
        data.SetMenuSeparatorBefore(true);
    if (entry->extras & OptionsIcon)
        data.SetIcon(QStringLiteral("general_Options.ico"));
    return data.ToXml();
}

// Applies a value to the pane's own properties and to its renderers as one undo step. The pane is
// changed as well as the renderers, so its default agrees with what is drawn. With activeOnly,
// renderers that are not active keep their value.
template <typename Value> void VNPlotArea::PushShortcut(int textId, int kind, Value value, bool activeOnly)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    if (!stack)
        return;
    stack->BeginMacro(ZResourceManager::GetString(textId));
    stack->Push(new ZRedoUndoBasicPropertyChange(this, kind, value));
    for (ZRenderSet* renderSet : GetRenderSets()) {
        for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
            if (!activeOnly || renderer->GetBasicProperties().mActive)
                stack->Push(new ZRedoUndoBasicPropertyChange(&renderer->GetBasicProperties(), kind, value));
        }
    }
    stack->EndMacro();
}

// Each shortcut works on the whole pane through PushShortcut and accepts the event; a key without
// a shortcut goes to the base class, which then decides on acceptance itself.
void VNPlotArea::keyPressEvent(QKeyEvent* event)
{
    const bool alt = event->modifiers() & Qt::AltModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const int digit = key - Qt::Key_0;
        // With Alt the digit is the line thickness as it stands, 0 included. Without it the point
        // size is three times the digit, so 5 gives 15; 0 would give no size at all and becomes 3,
        // the same as 1.
        if (alt)
            PushShortcut(11216, KindLineThicknessSetting, int32_t(digit), true);
        else
            PushShortcut(11204, KindDataPointSize, int32_t(digit == 0 ? 3 : 3 * digit), true);
    } else if (key == Qt::Key_Plus) {
        // Outside the cycle of three the appearance starts it again.
        const int32_t next
            = mDataPointAppearance >= 0 && mDataPointAppearance < 2 ? mDataPointAppearance + 1 : 0;
        PushShortcut(11208, KindDataPointAppearance, next, true);
    } else if (key == Qt::Key_C) {
        int32_t next = mConnectingLineStyle;
        // Styles 0 to 5 form a cycle, 5 going back to 0. A style outside it, which the settings
        // can bring in, is pushed unchanged.
        if (next >= 0 && next <= 5)
            next = next == 5 ? 0 : next + 1;
        PushShortcut(11220, KindConnectingLineStyle, next, true);
    } else if (key == Qt::Key_P) {
        // A key press can come without a metadata request before it, so the run mode is set afresh
        // here; GetShowDataPoints on the next line depends on it.
        mRunPropertyMode = RunUnderMouse() != nullptr;
        PushShortcut(11200, KindShowDataPoints, !GetShowDataPoints(), true);
    } else if (key == Qt::Key_Q) {
        // The strategies go 0, 1, 2 and back to 0, and any other value goes to 1. This one is
        // applied to inactive renderers too.
        const int32_t next = mColorChoiceStrategy == 1 ? 2 : (mColorChoiceStrategy == 2 ? 0 : 1);
        PushShortcut(11137, KindColorChoiceStrategy, next, false);
    } else if (key == Qt::Key_S) {
        // The toggle starts from the pane's own flag, so renderers that differed from the pane all
        // end up with the same new value.
        PushShortcut(11192, KindShowDataSymbol, !mShowDataSymbol, true);
    } else if (key == Qt::Key_U && alt) {
        // The tests for U go from Alt to Control to plain. The plain test matches with any
        // modifiers, so it has to stay last; with Alt and Control together, Alt wins.
        PushShortcut(11756, KindShowDependentUncertainty, !mShowDependentUncertainty, true);
    } else if (key == Qt::Key_U && control) {
        PushShortcut(11792, KindShowIndependentUncertainty, !mShowIndependentUncertainty, true);
    } else if (key == Qt::Key_U) {
        PushShortcut(11756, KindShowUncertainty, !mShowUncertainty, true);
    } else {
        ZPlotArea::keyPressEvent(event);
        return;
    }
    event->accept();
    update();
}

void VNPlotArea::Save(QDomNode& parent)
{
    // The base writes its element first, since the legend is stored inside it.
    ZPlotArea::Save(parent);
    // The legend's element joins the pane's own.
    QDomElement element = parent.lastChildElement(QStringLiteral("ZPlotArea"));
    if (!mLegend || element.isNull())
        return;
    QDomElement legend = element.ownerDocument().createElement(QStringLiteral("LineGraphLegendElement"));
    mLegend->Save(legend);
    element.appendChild(legend);
}

void VNPlotArea::Load(const QDomNode& parent)
{
    // The flag stays set while the base class and the legend read their values, and is cleared
    // before the font and the owner's layout notice are handled.
    mLoading = true;
    ZPlotArea::Load(parent);
    // The first pane element of the node is read, so the caller must pass a node whose first such
    // element is this pane's. A missing element gives a null one, and the legend then keeps its
    // state.
    const QDomElement legend = parent.firstChildElement(QStringLiteral("ZPlotArea"))
                                   .firstChildElement(QStringLiteral("LineGraphLegendElement"));
    if (mLegend && !legend.isNull()) {
        mLegend->Load(legend);
        // Remembers whether the file held a place for the legend; showEvent moves the legend to
        // its first place when it did not.
        mLegendPlaceLoaded = legend.hasAttribute(QStringLiteral("LineGraphLegendGeometryLeft"));
    }
    mLoading = false;
    SetFont(ZPlotAreaAppearanceControl::mFont);
    if (IPlotAreaOwner* owner = GetOwner())
        owner->PlotAreaLayoutChanged(this);
}

void VNPlotArea::SetMinimalAppearance(bool minimalAxes)
{
    SetShowMinorGridLines(false);
    SetShowLegend(false);
    // The ranges are fixed rather than scaled to data: -1 to 1 on each dependent axis and 0 to 2.5
    // on the independent one.
    for (ZLinearAxis* axis : GetLeftAxes() + GetRightAxes()) {
        axis->SetCollapsed(minimalAxes);
        axis->SetRange(-1, 1);
    }
    if (ZLinearAxis* axis = GetIndependentAxis()) {
        axis->SetCollapsed(minimalAxes);
        axis->SetRange(0, 2.5);
    }
    SetShowConnectingLines(true);
    SetShowDataPoints(false);
    mShowDataSymbol = false;
    ShowDataSymbolChanged();
    mApplyMasterOpacity = true;
    ApplyMasterOpacityChanged();
    mShowDependentUncertainty = false;
    mShowIndependentUncertainty = false;
    SetOriginColor(Qt::black);
    GetDataArea()->update();
}

// Reads the values of the axes at a place given in the pane's coordinates. Values and labels are
// appended in step, the left axes before the right, so equal indices belong together; the lists
// are not cleared first and should come in empty.
void VNPlotArea::GetAxisValuesAt(const QPointF& position, QVector<double>& dependentValues,
    QStringList& dependentLabels, double& independentValue, QString& independentLabel) const
{
    for (ZLinearAxis* axis : GetLeftAxes() + GetRightAxes()) {
        // The position is mapped into each axis's own coordinates before the conversion, because
        // an axis counts pixels from its own origin. Dependent axes use y, the independent one x.
        dependentValues.append(axis->PixelToValue(axis->mapFromItem(this, position).y()));
        dependentLabels.append(axis->GetAxisLabel());
    }
    ZLinearAxis* independent = GetIndependentAxis();
    if (!independent) {
        independentValue = 0;
        independentLabel.clear();
        return;
    }
    independentValue = independent->PixelToValue(independent->mapFromItem(this, position).x());
    independentLabel = independent->GetAxisLabel();
}

// Any value other than 0 adds the area under the curve and 0 removes it, with one command for each
// render set of the product's type; other sets are skipped.
void VNPlotArea::SetAreaUnderCurveOfActiveRenderers(int value)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    if (!stack)
        return;
    const QString text = ZResourceManager::GetString(13467).arg(ZResourceManager::GetString(11121));
    QList<QUndoCommand*> commands;
    for (ZRenderSet* renderSet : GetRenderSets()) {
        if (auto* productSet = dynamic_cast<VNRenderSet*>(renderSet))
            commands.append(new VNRedoUndoRenderSetAddRemoveAreaUnderCurve(productSet, value != 0, text));
    }
    // The commands are collected first and pushed afterwards, so the render sets are not walked
    // while a command changes them. No macro is opened here, so each render set has its own
    // command on the stack.
    for (QUndoCommand* command : qAsConst(commands))
        stack->Push(command);
}

void VNPlotArea::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace) {
        // An ignored context-menu event is offered by the scene to the items below, so the menu
        // request is not swallowed when there is no workspace to answer it.
        event->ignore();
        return;
    }
    workspace->ShowPropertyContextMenu({ this });
    event->accept();
}

void VNPlotArea::SlotPropertiesTriggered()
{
    QObject* target = this;
    // The run mode dates from the last metadata request. If the run is no longer under the mouse,
    // the target stays the pane and its dialog opens instead.
    if (mRunPropertyMode) {
        // The run's property object is its adapter until the product renderer offers its own.
        if (ZTwoDimensionDataRender* run = RunUnderMouse())
            target = GetRendererAdapter(run->GetUniqueId(), &run->GetBasicProperties());
    }
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!target || !workspace)
        return;
    workspace->ShowItemPropertyDialog(this, { qMakePair(target, 0) }, sceneBoundingRect(), QUuid());
}

void VNPlotArea::showEvent(QShowEvent*)
{
    // What follows belongs to the first showing; later ones must not move the legend or overwrite
    // a choice made since.
    if (!IsFirstShowPending())
        return;
    // A new pane's legend starts near its top right; an opened one stays where it was saved.
    if (mLegend && !mLegendPlaceLoaded)
        mLegend->setPos(mLegend->GetFirstPlace());
    // When the owner has its own legend setting, the stored default is left out so that it does
    // not override that setting.
    if (!(GetOwner() && GetOwner()->GetLegendSettingFlag()))
        SetShowLegend(ZSettings().ReadBool(QStringLiteral("ShowLegend"), true));
    SetFirstShowPending(false);
}

void VNPlotArea::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    // Moves are dropped while the owner blocks hovering, while the tool buttons are up and when
    // the mouse is outside the pane's rectangle. The base class then gets no event, so the hover
    // state and the buttons stay as they are.
    if (GetOwner() && GetOwner()->IsHoverBlocked())
        return;
    if (!mToolButtonsShown && rect().contains(event->pos()))
        ZPlotArea::hoverMoveEvent(event);
}
