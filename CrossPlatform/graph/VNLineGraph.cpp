/*
 * Runs a line graph made of stacked plot areas: construction fills the menus, creates the first
 * plot area and then applies the stored settings. An auto scale goes out as one request per plot
 * area and comes back as answers that are counted; the last one sets the horizontal axis and has
 * the plot areas apply their own scaling, grouped as one undo step. Canvas renderers are built
 * over the active plot area's first render set, held in slots by mode and registered with the
 * canvas service of the current container. Layout, menus, canvases and printing share the list of
 * plot areas.
 */
#include "CrossPlatform/graph/VNLineGraph.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/VNRenderSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ICanvasListenerService.h"
#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"

#include <QDateTime>
#include <QtDebug>

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace {

// Room between stacked plot areas.
constexpr double PlotAreaGap = 3.0;

// An empty graph over a sensor shows the sensor's own range; an end the sensor leaves unset is NaN,
// which the axis refuses.
void SensorDefaultRange(ZLinearAxis* axis, double& minimum, double& maximum)
{
    // Each early return leaves minimum and maximum untouched, so the range the caller put there
    // beforehand stands as the fallback.
    ZData::IDataBundle* bundle = axis->GetBundle();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!bundle || !repository)
        return;
    const ZDataToken token = bundle->GetInputToken(axis->GetBundleInput());
    if (token.GetDataSourceType() != 1000)
        return;
    ZData::IDataMeasurement* measurement = repository->GetMeasurement(token.GetEUID());
    ZDataValue low;
    ZDataValue high;
    // GetDefaultRange answers 0 on success; any other answer keeps the caller's range.
    if (!measurement || measurement->GetDefaultRange(low, high) != 0)
        return;
    const double notSet = std::numeric_limits<double>::quiet_NaN();
    minimum = low.IsUsable() ? low.GetValue() : notSet;
    maximum = high.IsUsable() ? high.GetValue() : notSet;
}

// The position of an id becomes the row number of its text, and the check maps refer to rows by
// that number, so reordering the ids also moves the meaning of the checks.
QStringList TextsOf(std::initializer_list<int> ids)
{
    QStringList texts;
    for (int id : ids)
        texts << ZResourceManager::GetString(id);
    return texts;
}

} // namespace

QObject* VNLineGraph::Create()
{
    return new VNLineGraph(nullptr);
}

VNLineGraph::VNLineGraph(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
    , VNSmartToolOwner(static_cast<ZGraphVisualLayerer*>(this))
{
    // The values are positional, one per property number. They must stand before Initialise,
    // because the operation lists built there read them; Initialise then turns a whole run of them
    // on again.
    mEnabled = { true, true, true, false, true, true, false, true, true, false, false, true, true, false,
        true, true, true, true, false, false, false, false, false, false, false };
    Initialise();
    connect(this, &VNLineGraph::NotifyInsertVerticalAxis, this, &VNLineGraph::OnInsertVerticalAxis);
    connect(this, &VNLineGraph::NotifyInsertPlotArea, this, &VNLineGraph::OnInsertPlotArea);
    connect(this, &VNLineGraph::NotifyDeleteActiveElement, this, &VNLineGraph::OnDeleteActiveElement);
    connect(this, &VNLineGraph::NotifyCreateSlopeTool, this, &VNLineGraph::OnCreateSlopeTool);
    connect(this, &VNLineGraph::NotifyCreateSelection, this, &VNLineGraph::OnCreateSelection);
    connect(this, &VNLineGraph::NotifyCreateAnnotation, this, &VNLineGraph::OnCreateAnnotation);
}

VNLineGraph::~VNLineGraph()
{
    // Goes first, while the canvases still live: it takes them off the container's service and
    // forgets the container. When the canvases are deleted next, CanvasRendererGone finds no
    // service and merely empties their slots, which leaves the loop over the slots valid.
    SetItemContent(nullptr);
    // Each canvas takes itself off the list as it goes.
    for (Z2DCanvasRenderer* renderer : mCanvasRenderers)
        delete renderer;
    // The plot areas call back while they go; this part must still answer them.
    ClearPlotAreas();
}

void VNLineGraph::Initialise()
{
    // Held in whole seconds, since PlotAreaAutoScaled uses it directly as the start of a
    // clock-time axis that has no data.
    mCreationTime = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance()) {
        SetDisplayFont(appearance->GetDisplayFont());
        connect(appearance, &IGUIAppearance::UpdateFontAppearance, this, &VNLineGraph::UpdateAppearance);
    }
    mSmoothingSlider = ZIntRangeWithStateType(7, 51, 7, mSmoothingSlider.mState);
    mLastSmoothingValue = 7;
    // The lists come before the first plot area, which copies the curve fits and statistics from
    // them.
    BuildCurveFitList();
    BuildOperationLists();

    mAutoScalingBehaviors
        = ZListWithStateType(mAutoScalingBehavior, TextsOf({ 11128, 11129, 11130 }), mAutoScalingEnabled);
    BuildStatisticsList(mStatisticsList);
    QStringList smartTools = TextsOf({ 12832, 12833, 13070 });
    if (ZLocaleSettings::SupportsTangentLineMethod()) {
        qDebug() << "Locale supports Tangent line method";
        smartTools << ZResourceManager::GetString(13080);
    }
    mSmartToolList = ZListType(-1, smartTools);
    mPredictionToolList = ZListType(-1, TextsOf({ 12812, 12813 }));
    mAutoScaleOptions.mNames = TextsOf({ 13095 });
    mAutoScaleOptions.mChecks = { { 0, false } };
    mAutoScaleOptions.mState = false;

    if (VNPlotArea* first = CreatePlotArea(0, true)) {
        // 2 lets the plot area add new data sets beside the old ones and 1 does not, as
        // CreatePlotAreaInstance also chooses.
        first->SetBehaviorWhenNewDataSetAdded(GetAddsNewDataSets() ? 2 : 1);
        first->SetCurveFitSelections(mCurveFitList);
        first->SetShowCurveFits(mCurveFitList.mState);
    }
    SetAutoScalingBehavior(mAutoScalingBehavior);
    SubscribeToController();
    ClearDragHighlights();
    SetMoveMode(false);
    if (mContainer)
        mContainer->RefreshItem(false);

    // Relies on the property numbers between these two being contiguous; a property inserted
    // between them is switched on here as well. The two data operations are turned off afterwards
    // because the loop may cover them.
    for (int flag = PropInsertVerticalAxis; flag <= PropCommandCreateAnnotation; ++flag)
        mEnabled[flag] = true;
    mEnabled[DataExclusionOperations] = false;
    mEnabled[DataDeletionOperations] = false;
    UpdatePropertyStates(0);

    setAcceptDrops(true);
    SetDropsAccepted(true);
    setFlag(QGraphicsItem::ItemIsFocusable, true);

    // The stored choice is used when there is one, otherwise 1.
    SetColorStrategy(ZListType(
        ZSettings().ReadInt(QStringLiteral("PropColorStrategy"), 1), TextsOf({ 11140, 11141, 11142 })));
    ApplyStartupSettings();
}

void VNLineGraph::ApplyStartupSettings()
{
    const ZSettings settings;
    ApplyMirroredAxes(settings.ReadBool(QStringLiteral("PropShowMirroredAxes"), false));
    const bool fromZero = settings.ReadBool(QStringLiteral("AutoScaleFromZero"), false);
    // The check is what the menu shows, while mAutoScaleFromZero is what the scaling reads; both
    // must change together or the menu and the axis disagree.
    mAutoScaleOptions.mChecks[0] = fromZero;
    mAutoScaleOptions.mState = false;
    mAutoScaleFromZero = fromZero;
    UpdatePropertyStates(0);
    UpdateProperties(true);
}

// Empty when there is no bundle, no source on input 0 or no name; BuildCurveFitList takes empty as
// the sign to use its default variable text.
QString VNLineGraph::CurveFitVariableName() const
{
    ZData::IDataSource* source = mDataBundle ? mDataBundle->GetInputDataSource(0) : nullptr;
    return source ? source->GetMeasurementName() : QString();
}

// Rebuilds the names, clears the graph's own checks and refills the map from menu row to fit type.
// For example, row 2 stands for type 21 and row 23 for type 16, so a row number must go through
// the map before it is used as a type.
bool VNLineGraph::BuildCurveFitList()
{
    struct Entry
    {
        int type;
        int name;
        int equation;
    };
    // The order of the menu, not of the types.
    static const Entry entries[]
        = { { 0, 18001, 18204 }, { 1, 18003, 18205 }, { 21, 18006, 18207 }, { 2, 18009, 18209 },
              { 18, 18013, 18211 }, { 3, 18014, 18213 }, { 4, 18023, 18229 }, { 23, 18281, 18282 },
              { 5, 18027, 18232 }, { 24, 18284, 18285 }, { 6, 18030, 18235 }, { 7, 18033, 18238 },
              { 8, 18037, 18241 }, { 9, 18041, 18243 }, { 10, 18045, 18246 }, { 11, 18049, 18248 },
              { 12, 18053, 18251 }, { 13, 18057, 18254 }, { 14, 18062, 18255 }, { 20, 18083, 18271 },
              { 22, 18274, 18280 }, { 15, 18076, 18265 }, { 19, 18080, 18268 }, { 16, 18089, 18272 } };
    constexpr int UserDefinedEntry = 23;

    mCurveFitList.mNames.clear();
    mCurveFitList.mChecks.clear();
    mCurveFitList.mState = true;
    QString variable = CurveFitVariableName();
    const bool defaultVariable = variable.isEmpty();
    if (defaultVariable)
        variable = ZResourceManager::GetString(18201);
    const bool nativeDigits = !ZLocaleSettings::UsesWesternDigits();
    for (int index = 0; index < int(std::size(entries)); ++index) {
        const Entry& entry = entries[index];
        const QString shown
            = index == UserDefinedEntry && defaultVariable ? ZResourceManager::GetString(18090) : variable;
        // The variable goes in by plain replacement, so every %1 in the equation receives it.
        const QString equation
            = ZResourceManager::GetString(entry.equation).replace(QStringLiteral("%1"), shown);
        QString text = ZResourceManager::GetString(18000)
                           .arg(ZResourceManager::GetString(entry.name), 0, QLatin1Char(' '))
                           .arg(equation, 0, QLatin1Char(' '));
        if (nativeDigits) {
            // These are row numbers of the table above, not fit types: rows 14 and 15 are types 10
            // and 11, row 16 is type 12 and row 22 is type 19. Moving an entry in the table means
            // changing these numbers too. Just the digits named here are put into the locale's own
            // numerals.
            if (index == 14 || index == 15) {
                ZLocaleSettings::LocalizeNumberText(text, QStringLiteral("10"), false);
            } else if (index == 16) {
                ZLocaleSettings::LocalizeNumberText(text, QStringLiteral("1"), false);
            } else if (index == 22) {
                ZLocaleSettings::LocalizeNumberText(text, QStringLiteral("1"), false);
                ZLocaleSettings::LocalizeNumberText(text, QStringLiteral("2"), true);
            }
        }
        mCurveFitList.mNames << text;
        mCurveFitList.mChecks[index] = false;
        mCurveFitIndexMap[index] = entry.type;
    }
    // The plot areas keep their own checks and show the new texts.
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas)) {
        // Works on a copy with just the names replaced. Checks are kept by row, and the row order
        // is fixed by the table, so they still belong to the same fits.
        ZCheckListWithStateType own = plotArea->GetCurveFitSelections();
        own.mNames = mCurveFitList.mNames;
        plotArea->SetCurveFitSelections(own);
    }
    return true;
}

// The entries take the option flags as they stand at this call. Starting from new lists keeps a
// second call from appending the same entries again.
void VNLineGraph::BuildOperationLists()
{
    mExclusionOperations = ZListType();
    mExclusionOperations.Append(ZResourceManager::GetString(11166), mEnabled[DataExclusionOption1]);
    mExclusionOperations.Append(ZResourceManager::GetString(11168), mEnabled[DataExclusionOption2]);
    mExclusionOperations.Append(ZResourceManager::GetString(11169), mEnabled[DataExclusionOption3]);
    mDeletionOperations = ZListType();
    mDeletionOperations.Append(ZResourceManager::GetString(11167), mEnabled[DataDeletionOption1]);
    mDeletionOperations.Append(ZResourceManager::GetString(11170), mEnabled[DataDeletionOption2]);
}

// An index outside the list is ignored; without the test, writing to the map would create a check
// for a row that has no name. The plot areas' own selections are not touched.
void VNLineGraph::SetCurveFitEntry(int index, bool checked)
{
    if (index >= 0 && index < mCurveFitList.mNames.size())
        mCurveFitList.mChecks[index] = checked;
}

// Starts with row 2 checked but the list as a whole switched off, and no current row.
void VNLineGraph::BuildStatisticsList(ZCheckListWithStateType& list) const
{
    list.mNames = TextsOf({ 11492, 11494, 11496, 11498, 11500, 13464 });
    list.mChecks = { { 2, true } };
    list.mState = false;
    list.mIndex = -1;
}

// Covers rows 0 to 4. Row 5 is left out because CreatePlotAreaInstance hands it to the plot area
// as a separate flag.
QList<int> VNLineGraph::SelectedStatistics() const
{
    QList<int> kinds;
    for (int entry = 0; entry <= 4; ++entry) {
        if (mStatisticsList.mChecks.value(entry, false))
            kinds << entry;
    }
    return kinds;
}

VNPlotArea* VNLineGraph::CreatePlotAreaInstance(
    QGraphicsItem* parent, IPlotAreaOwner* owner, ZData::IDataBundle* bundle, bool flag)
{
    (void)bundle;
    auto* plotArea = new VNPlotArea(parent, owner, static_cast<ZGraphVisualLayerer*>(this), flag);
    // The graph lines its plot areas up, so each asks the graph for its layout.
    plotArea->SetLaysOutItself(false);
    // A plot area added later starts with the graph's current curve fits and statistics, so it
    // matches the menus from the beginning.
    plotArea->SetBehaviorWhenNewDataSetAdded(AddsNewDataSets() ? 2 : 1);
    plotArea->SetCurveFitSelections(mCurveFitList);
    plotArea->ApplyStatistics(
        mStatisticsList.mState, mStatisticsList.mChecks.value(5, false), SelectedStatistics());
    return plotArea;
}

void VNLineGraph::SetDisplayFont(const QFont& font)
{
    VNMultiPlotAreaDisplay::SetDisplayFont(font);
    ZSmartToolOwner::SetFont(font);
}

void VNLineGraph::LayoutPlotAreas()
{
    const QRectF area = rect();
    // A graph without a size has nothing to line up yet.
    if (mLayingOut || area.isEmpty())
        return;
    // Setting a plot area's geometry can make it ask the graph for a layout again; the flag turns
    // such a nested request away.
    mLayingOut = true;
    ComputeAxisBandWidths();
    // With a height of 306, three plot areas and an axis 30 thick: 306 less two gaps of 3 is 300,
    // less the axis is 270, so each share is 90. With mirrored axes the axis is not taken off and
    // each share is 100.
    const int count = mPlotAreas.size();
    double height = area.height();
    if (count > 1) {
        height -= PlotAreaGap * (count - 1);
        // The bottom plot area's horizontal axis is drawn once, below all of them.
        if (!mShowMirroredAxes)
            height -= int(mPlotAreas.last()->GetIndependentAxisThickness());
        // A graph too small for its gaps and axis gives empty plot areas, never negative ones.
        height = std::max(0.0, height / count);
    }
    const double width = std::max(0.0, area.width());
    double top = area.top();
    for (int index = 0; index < count; ++index) {
        VNPlotArea* plotArea = mPlotAreas.at(index);
        // The last plot area runs to the graph's bottom edge and so takes in the axis room and any
        // rounding. In the example above the tops are 0, 93 and 186, and the last one is 120 high,
        // its share of 90 plus the axis.
        const double bottom = index == count - 1 ? area.bottom() : top + height;
        plotArea->SetEdgeFlags(index == 0, index == count - 1, true, true);
        plotArea->setGeometry(QRectF(area.left(), top, width, std::max(0.0, bottom - top)));
        plotArea->LayOut();
        top = bottom + PlotAreaGap;
    }
    mLayingOut = false;
}

// Takes the graph's bounds and adds the first plot area's outer margin to both values; without
// plot areas the margin is 0.
void VNLineGraph::GetDataAreaInsets(double& left, double& right)
{
    GraphBounds(left, right);
    const double margin = mPlotAreas.isEmpty() ? 0.0 : mPlotAreas.first()->GetOuterMargin();
    left += margin;
    right += margin;
}

// Gives 0 both without a container and when the container has no display bounds.
int VNLineGraph::CheckedFrameBounds() const
{
    if (!mContainer || !mContainer->HasDisplayBounds())
        return 0;
    return mContainer->DisplayBounds();
}

void VNLineGraph::OnAutoScale()
{
    // The person's scaling takes the answers of a following under way too.
    mFollowing = FollowAction::None;
    // Must be zero before the first request goes out, because an answer may arrive while the loop
    // is still running. The loop uses a copy of the list for the same reason: a request may change
    // the list.
    mAutoScaleCounter = 0;
    const QList<VNPlotArea*> plotAreas = mPlotAreas;
    for (VNPlotArea* plotArea : plotAreas)
        plotArea->RequestAutoScale();
    UpdatePropertyStates(0);
}

// Called once per plot area. With three of them the first two calls only count, and the third does
// the scaling for all.
void VNLineGraph::PlotAreaAutoScaled()
{
    if (++mAutoScaleCounter < mPlotAreas.size())
        return;
    if (mPlotAreas.isEmpty())
        return;
    if (mFollowing != FollowAction::None) {
        // The action is cleared before it is carried out, so a new following started from inside
        // ApplyFollowing is not wiped out afterwards.
        ApplyFollowing(std::exchange(mFollowing, FollowAction::None));
        return;
    }
    // Starts as an inverted range, so the first extent found replaces both ends.
    double minimum = std::numeric_limits<double>::max();
    double maximum = std::numeric_limits<double>::lowest();
    bool found = false;
    bool toolPresent = false;
    bool limited = false;
    for (ZGraphTool* tool : GetTools()) {
        if (!tool->isEnabled())
            continue;
        // Any enabled tool counts as present; a shown selection without a selection takes that back.
        toolPresent = true;
        auto* selection = qobject_cast<ZGraphSelectionTool*>(tool);
        if (!selection || !selection->IsShown())
            continue;
        if (!selection->HasSelection()) {
            toolPresent = false;
            continue;
        }
        // Once set this stays set, so this selection and the ones after it add no extent. If a
        // tool still counts as present at the end, the horizontal axis is then left as it is.
        limited = limited || selection->IsRangeLimited();
        double low = 0.0;
        double high = 0.0;
        if (!limited && selection->GetHorizontalExtent(low, high)) {
            minimum = std::min(minimum, low);
            maximum = std::max(maximum, high);
        }
        found = true;
    }
    if (!found) {
        // The call stands before the "or" on purpose: the other way round, the first plot area
        // with data would keep the rest from being asked. Ranges 0 to 5 and 2 to 9 give 0 to 9.
        for (VNPlotArea* plotArea : mPlotAreas)
            found = plotArea->WidenIndependentDataRange(minimum, maximum) || found;
    }

    ZUndoStack* undo = ZUndoStack::Instance();
    if (undo)
        undo->BeginMacro(ZResourceManager::GetString(11403));
    ZLinearAxis* axis = mPlotAreas.last()->GetIndependentAxis();
    if (axis && !found) {
        if (axis->IsClockTime()) {
            // Without data a clock-time axis shows the ten seconds from the graph's creation.
            minimum = double(mCreationTime);
            maximum = double(mCreationTime + 10);
        } else {
            minimum = -1.0;
            maximum = 10.0;
            SensorDefaultRange(axis, minimum, maximum);
        }
    }
    if (axis && !(toolPresent && limited)) {
        // Made before the range changes, so the step can hold the old state; CaptureNewState must
        // come after SetRange.
        auto* change = new UndoLinearAxisChange(axis, false, false);
        if (axis->IsScalingLocked()) {
            // A locked scale keeps its span and is only moved, by the larger of the two
            // differences. An axis from 0 to 10 with data from 3 to 25 moves by 15 and shows 15 to
            // 25; with data from 2 to 8 it moves by 2 and shows 2 to 12.
            const double shift = std::max(minimum - axis->GetMinimum(), maximum - axis->GetMaximum());
            axis->SetRange(axis->GetMinimum() + shift, axis->GetMaximum() + shift);
        } else if (axis->IsTranslationLocked()) {
            // The lower end stays and the upper end lands on the data's maximum: 0 to 10 with data
            // from 3 to 25 becomes 0 to 25.
            axis->SetRange(axis->GetMinimum(), axis->GetMaximum() + (maximum - axis->GetMaximum()));
        } else {
            if (mAutoScaleFromZero) {
                // Zero is brought in only when the data lies wholly on one side of it: 3 to 25
                // becomes 0 to 25, -8 to -2 becomes -8 to 0, and -2 to 5 stays.
                if (minimum < 0 && maximum < 0)
                    maximum = 0;
                else if (minimum > 0 && maximum > 0)
                    minimum = 0;
            }
            axis->SetRange(minimum, maximum);
        }
        change->CaptureNewState();
        // The stack takes the step over; without a stack nobody else holds it, so it is deleted
        // here.
        if (undo)
            undo->Push(change);
        else
            delete change;
    }
    // Stands inside the macro, after the horizontal range is set, so undo steps made by the plot
    // areas join the same entry.
    for (VNPlotArea* plotArea : mPlotAreas)
        plotArea->ApplyAutoScale(true, false);
    if (undo)
        undo->EndMacro();
    update();
}

// Switching on hides the container's title and border, sets the vertical axes to -1 to 1 and
// selects auto-scaling behavior 1. Switching off changes the flag alone and brings none of these
// back.
void VNLineGraph::SetSimplifiedMode(bool on)
{
    mSimplifiedMode = on;
    if (!on)
        return;
    if (mContainer) {
        mContainer->SetTitleVisible(false);
        mContainer->SetBorderVisible(false);
    }
    for (VNPlotArea* plotArea : mPlotAreas) {
        QVector<ZLinearAxis*> axes;
        plotArea->GetDependentAxes(axes);
        for (ZLinearAxis* axis : axes)
            axis->SetRange(-1.0, 1.0);
    }
    SetAutoScalingBehavior(1);
}

// Simplified mode is switched on even when null is returned for want of a plot area, render set or
// bundle. The new renderer is not stored here; AdoptCanvasRenderer puts it into its slot.
Z2DCanvasRenderer* VNLineGraph::CreateCanvasRenderer(int mode)
{
    SetSimplifiedMode(true);
    VNPlotArea* plotArea = ActivePlotArea();
    ZRenderSet* renderSet
        = plotArea && !plotArea->GetRenderSets().isEmpty() ? plotArea->GetRenderSets().first() : nullptr;
    ZData::IDataBundle2D* bundle = renderSet ? renderSet->CreateBundle() : nullptr;
    if (!bundle) {
        qInfo() << "VNLineGraph: no plot area or bundle for canvas" << mode;
        return nullptr;
    }
    bundle->LockInput(0);
    bundle->LockInput(1);
    auto* renderer = new Z2DCanvasRenderer(plotArea->GetDataArea(), bundle, nullptr, nullptr,
        plotArea->GetIndependentAxis(), renderSet->GetDependentAxis(), plotArea,
        renderSet->GetRendererAggregator(), false, true);
    if (bundle->GetInputDataSourceType(1) == 12)
        renderer->SetLockRenderer(true);
    renderer->SetCanvasId(mode);
    if (const ZDataRenderBasicProperties* own = plotArea->GetBasicProperties())
        renderer->SetFont(own->mFont);
    if (bundle->GetNumberOfValidRows() == 0) {
        // A canvas draws thin lines of its own, without the marks of data.
        VNRenderSet::ApplyContinuousLook(renderer);
    }
    return renderer;
}

// A mode outside the slots gives null, the same answer as an empty slot.
Z2DCanvasRenderer* VNLineGraph::GetCanvasRenderer(int mode) const
{
    return mode >= 0 && mode < int(mCanvasRenderers.size()) ? mCanvasRenderers[size_t(mode)] : nullptr;
}

// Unlike GetCanvasRenderer this does not test the mode, so the caller must pass a valid slot
// number. Null simply empties the slot.
void VNLineGraph::AdoptCanvasRenderer(int mode, Z2DCanvasRenderer* renderer)
{
    mCanvasRenderers[size_t(mode)] = renderer;
    if (!renderer)
        return;
    // The handler holds a pointer to this graph, which the graph's destructor respects by deleting
    // the canvases it still holds while it can answer.
    renderer->SetGoneHandler([this](Z2DCanvasRenderer* gone) { CanvasRendererGone(gone); });
    if (ICanvasListenerService* service = CanvasService())
        service->AddCanvasListener(renderer);
}

// Slots are set to null rather than removed, so the modes of the other canvases keep their
// numbers.
void VNLineGraph::CanvasRendererGone(Z2DCanvasRenderer* renderer)
{
    for (Z2DCanvasRenderer*& held : mCanvasRenderers) {
        if (held == renderer)
            held = nullptr;
    }
    if (ICanvasListenerService* service = CanvasService())
        service->RemoveCanvasListener(renderer);
}

ICanvasListenerService* VNLineGraph::CanvasService() const
{
    return mContainer ? mContainer->CanvasService() : nullptr;
}

// Moves the canvases from the old container's service to the new one's. CanvasService reads
// mContainer, so the removal has to come before the assignment and the adding after it. Passing
// the current container does nothing, which avoids registering twice.
void VNLineGraph::SetItemContent(IWorkbookItemContent* item)
{
    if (item == mContainer)
        return;
    if (ICanvasListenerService* service = CanvasService()) {
        for (Z2DCanvasRenderer* renderer : mCanvasRenderers) {
            if (renderer)
                service->RemoveCanvasListener(renderer);
        }
    }
    mContainer = item;
    if (ICanvasListenerService* service = CanvasService()) {
        for (Z2DCanvasRenderer* renderer : mCanvasRenderers) {
            if (renderer)
                service->AddCanvasListener(renderer);
        }
    }
}

// Read from the first plot area's horizontal axis; a default token comes back when there is no
// plot area, axis or bundle.
ZDataToken VNLineGraph::HorizontalMeasurementToken() const
{
    ZLinearAxis* axis = mPlotAreas.isEmpty() ? nullptr : mPlotAreas.first()->GetIndependentAxis();
    ZData::IDataBundle* bundle = axis ? axis->GetBundle() : nullptr;
    return bundle ? bundle->GetInputToken(axis->GetBundleInput()) : ZDataToken();
}

void VNLineGraph::UpdateAppearance()
{
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        SetDisplayFont(appearance->GetDisplayFont());
}

void VNLineGraph::BeginPrint()
{
    // The sheet shows the axes the screen shows once the statistics of the runs come.
    const QList<VNPlotArea*> plotAreas = mPlotAreas;
    // Fitting may remove plot areas, so the loop runs over a copy and checks that each one is
    // still in the graph before using it.
    for (VNPlotArea* plotArea : plotAreas) {
        if (mPlotAreas.contains(plotArea))
            plotArea->FitAwaitedRangesNow();
    }
    // The sheet is drawn once: a long run's line is drawn whole, not the part one screen paint draws.
    for (VNPlotArea* plotArea : mPlotAreas) {
        if (plotArea)
            plotArea->SetRenderersPrinting(true);
    }
    for (VNPlotArea* plotArea : mPlotAreas) {
        if (plotArea && plotArea->IsLegendShown())
            plotArea->GetLegend()->BeginPrintLayout();
    }
}

void VNLineGraph::EndPrint()
{
    for (VNPlotArea* plotArea : mPlotAreas) {
        if (plotArea)
            plotArea->SetRenderersPrinting(false);
    }
    // Covers legends that are not shown as well, so one hidden since BeginPrint also leaves its
    // print layout.
    for (VNPlotArea* plotArea : mPlotAreas) {
        if (plotArea && plotArea->GetLegend())
            plotArea->GetLegend()->EndPrintLayout();
    }
}
