/*
 * Describes the graph's commands and options to the property panel and tool bar, and carries the
 * user's changes back into the graph. A fixed table supplies texts and icons, while mEnabled
 * supplies what is available now. UpdatePropertyStates recalculates those flags and copies the
 * active plot area's settings into the graph's lists, so it has to run before the descriptions can
 * reflect a new selection. The setters go the other way: they check a value, apply it and announce
 * the property. Changes to scaling and to the area under the curve are grouped on the undo stack
 * when there is one.
 */
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNUndoRedoAutoScaleOption.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZResourceManager.h"

#include <QtDebug>

#include <algorithm>
#include <iterator>

namespace {

// How one entry of the panel and tool bar is presented. A text id of 0 leaves the attribute unset;
// the tri-state columns use -1 for unset.
struct PresentedEntry
{
    const char* name;
    // Ids of texts in the resource manager, except that display may hold HandTool instead.
    int display, toolTip, whatsThis;
    int facing;
    int showDisplayName;
    const char* icon;
    int checkable, splitButton, userUndo, separatorBefore;
    // Either an index into mEnabled or one of the negative markers below.
    int enabledFlag;
};

// The markers are negative so that they cannot be mistaken for an index into mEnabled. The first
// two belong in the enabledFlag column, HandTool in the display column.
constexpr int AlwaysDisabled = -2;
constexpr int AlwaysEnabled = -3;
constexpr int HandTool = -4;

// Rows are found by name, so their order has no effect. Both hand tools use the annotation
// command's flag and are therefore enabled and disabled together with it.
const PresentedEntry PresentedEntries[] = {
    { "PropAutoScale", 11088, 11089, 11090, 2, 0, "graph_ScaleToFit.ico", 1, -1, 1, 0,
        VNLineGraph::PropAutoScale },
    { "PropInsertVerticalAxis", 11094, 11095, 11096, 2, 0, "graph_AddAxis.ico", 0, -1, 1, 1,
        VNLineGraph::PropInsertVerticalAxis },
    { "PropInsertXSynchronizedGraphArea", 11100, 11101, 11102, 2, 0, "graph_AddPlot.ico", 0, -1, 1, 0,
        VNLineGraph::PropInsertXSynchronizedGraphArea },
    { "PropDeleteActiveElement", 11154, 11155, 11156, 2, 0, "delete-icon.png", 0, -1, 1, 0,
        VNLineGraph::PropDeleteActiveElement },
    { "PropActivateMoveMode", 11106, 11107, 11108, 2, 0, "graph_AllowAxesRearrange.ico", 1, -1, 0, 0,
        VNLineGraph::PropActivateMoveMode },
    { "AvailableDataSets", 11109, 11110, 11111, 6, 0, "tool_ExperimentData.ico", 1, 0, 1, 1,
        VNLineGraph::AvailableDataSets },
    { "TrialFilterChecklist", 13524, 13525, 13525, 0, 0, "display_TrialTable.ico", 1, 0, 1, 0,
        AlwaysDisabled },
    { "PropCreateSelection", 11112, 11113, 11114, 2, 0, "general_SelectData.ico", 0, -1, 1, 0,
        VNLineGraph::PropCreateSelection },
    { "Statistics", 11115, 11116, 11117, 6, 0, "general_Statistics.ico", 1, 1, 1, 0,
        VNLineGraph::Statistics },
    { "PropShowAreaUnderCurve", 11121, 11122, 11123, 2, 0, "graph_AreaTool.ico", 1, 0, 1, 0,
        VNLineGraph::PropShowAreaUnderCurve },
    { "PropCreateSmartTool", 11148, 12831, 11150, 2, 0, "graph_SmartTool.ico", 0, -1, 1, 0,
        VNLineGraph::PropCreateSmartTool },
    { "PropCreatePredictionTool", 12811, 12811, 12811, 2, 0, "draw_prediction.ico", 0, -1, 1, 0,
        VNLineGraph::PropCreatePredictionTool },
    { "PropCreateSlopeTool", 11151, 11152, 11153, 2, 0, "graph_SlopeTool.ico", 0, -1, 1, 0,
        VNLineGraph::PropCreateSlopeTool },
    { "CurveFits", 11143, 11144, 11145, 2, 0, "graph_CurveFits.ico", 1, 1, 1, 0, VNLineGraph::CurveFits },
    { "SmoothingSlider", 11157, 11158, 11159, 2, 1, "graph_Smoothing.ico", -1, -1, 1, 0,
        VNLineGraph::SmoothingSlider },
    { "AutoScalingBehaviors", 11124, 11126, 11127, 6, 0, "graph_ChangeScaling.ico", 1, 1, 0, 0,
        VNLineGraph::AutoScalingBehaviors },
    { "PropShowMirroredAxes", 11131, 11132, 11133, 1, 0, "graph_ShowHorizAxes.ico", 1, -1, 0, 0,
        VNLineGraph::PropShowMirroredAxes },
    { "PropColorStrategy", 11137, 11138, 11139, 1, 0, "", -1, -1, 0, 0, AlwaysEnabled },
    { "PropCommandCreateAnnotation", 11118, 11119, 11120, 2, -1, "FFT_Annotation.ico", 0, -1, -1, 0,
        VNLineGraph::PropCommandCreateAnnotation },
    { "PropCommandCreateVerticalHandTool", HandTool, 0, 0, 2, -1, "handPointerIcon.ico", 0, -1, -1, 0,
        VNLineGraph::PropCommandCreateAnnotation },
    { "PropCommandCreateHorizontalHandTool", HandTool, 0, 0, 2, -1, "handPointerIcon.ico", 0, -1, -1, 0,
        VNLineGraph::PropCommandCreateAnnotation },
    { "DataExclusionOperations", 11160, 11161, 11162, 2, 0, "general_DataExclude.ico", 0, 0, 1, 1,
        VNLineGraph::DataExclusionOperations },
    { "DataDeletionOperations", 11163, 11164, 11165, 2, 0, "general_DataDelete.ico", 0, 0, 1, 0,
        VNLineGraph::DataDeletionOperations },
};

// The lists are addressed by position, so a value of another length could tick the wrong entries.
// Only the lengths are compared; differing names pass.
bool SameLength(const QStringList& have, const QStringList& given, const char* property)
{
    if (have.size() == given.size())
        return true;
    qWarning() << "VNLineGraph: ignored a" << property << "value of" << given.size() << "entries for"
               << have.size();
    return false;
}

// Made on first use: the initial text lives in another file's static.
QString& RecentUserFit()
{
    static QString expression = DisplayTexts::UserFitEquationText;
    return expression;
}
// Tells an expression that was set from the initial text, even when both read the same.
bool RecentUserFitSet = false;

} // namespace

// Builds the description from the table row of that name, then adds the few attributes that only
// single properties have, and last the enabled state from mEnabled.
QString VNLineGraph::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetToolBarSeparatorBefore(false);
    const auto entry = std::find_if(std::begin(PresentedEntries), std::end(PresentedEntries),
        [&](const PresentedEntry& e) { return propertyName == QLatin1String(e.name); });
    // An unknown name is no error: the result then holds just the name and no separator.
    if (entry == std::end(PresentedEntries))
        return data.ToXml();
    // The prefix has 17 characters, so PropCommandCreateVerticalHandTool is shown as
    // VerticalHandTool. These entries get no tool tip or help text.
    if (entry->display == HandTool) {
        // The hand tools carry fixed names: the property name without its prefix.
        data.SetDisplayName(propertyName.mid(int(qstrlen("PropCommandCreate"))));
    } else {
        data.SetDisplayName(ZResourceManager::GetString(entry->display));
        data.SetToolTip(ZResourceManager::GetString(entry->toolTip));
        data.SetWhatsThis(ZResourceManager::GetString(entry->whatsThis));
    }
    data.SetFacing(entry->facing);
    // From here on, -1 means the setter is not called at all, which differs from calling it with
    // false.
    if (entry->showDisplayName >= 0)
        data.SetShowDisplayName(entry->showDisplayName != 0);
    if (*entry->icon)
        data.SetIcon(QString::fromLatin1(entry->icon));
    if (entry->checkable >= 0)
        data.SetCheckable(entry->checkable != 0);
    if (entry->splitButton >= 0)
        data.SetSplitButton(entry->splitButton != 0);
    if (entry->userUndo >= 0)
        data.SetUserControlledUndoCommand(entry->userUndo != 0);
    data.SetToolBarSeparatorBefore(entry->separatorBefore != 0);
    if (propertyName == QLatin1String("SmoothingSlider")) {
        data.SetVisible(true);
        data.SetShowSliderValue(true);
        data.SetSliderValuesAreTime(false);
        // Equal minimum and maximum pin the slider to one width.
        data.SetMinWidgetWidth(177);
        data.SetMaxWidgetWidth(177);
    } else if (propertyName == QLatin1String("CurveFits")) {
        // A teacher ticks the model to see its fit, which the open list would cover.
        data.SetListClosesOnTick(true);
    } else if (propertyName == QLatin1String("AutoScalingBehaviors")) {
        data.SetStateDisplayName(ZResourceManager::GetString(11125));
    } else if (propertyName == QLatin1String("PropShowMirroredAxes")
        || propertyName == QLatin1String("PropColorStrategy")) {
        data.SetCategory(ZResourceManager::GetString(11007));
    }
    // The markers have to be tested before the index is used: converted to size_t, -2 would become
    // a huge index.
    if (entry->enabledFlag == AlwaysDisabled)
        data.SetEnabled(false);
    else if (entry->enabledFlag == AlwaysEnabled)
        data.SetEnabled(true);
    else
        data.SetEnabled(mEnabled[size_t(entry->enabledFlag)]);
    return data.ToXml();
}

// Recalculates which commands are available and what the lists show. It starts from the state for
// no single active series, then lets the active plot area and its series switch things on.
void VNLineGraph::UpdatePropertyStates(int reason)
{
    if (!mContainer)
        return;
    // A bit set for each reason that calls for new lists: 0, 3, 4, 6, 7, 10, 11, 14 and 16. Reason
    // 3 is tested by shifting right three places and looking at the lowest bit.
    constexpr int RebuildingReasons = 0x14CD9;
    // The range test comes first because shifting by a negative or too large count is undefined in
    // C++.
    if (reason >= 0 && reason <= 16 && (RebuildingReasons >> reason) & 1)
        RebuildAvailableLists();
    const int drag = GetInteractionState();
    // During a drag, other than states 0 and 15, or while interaction is suspended, flags and
    // read-back values stay as they were. The lists above have been rebuilt all the same.
    if ((drag != 0 && drag != 15) || mInteractionSuspended)
        return;
    ++mStateUpdateCount;
    // These five need a series or statistics to work on. They start off, and the read-back below
    // turns on those that apply.
    mEnabled[PropCreateSelection] = false;
    mEnabled[Statistics] = false;
    mEnabled[SmoothingSlider] = false;
    mEnabled[DataExclusionOperations] = false;
    mEnabled[DataDeletionOperations] = false;
    mEnabled[CurveFits] = true;
    mEnabled[PropCommandCreateAnnotation] = true;
    // The minimum stands for no smoothing; ReadBackSingleSeries replaces it when the series is
    // smoothed.
    mSmoothingSlider.mValue = mSmoothingSlider.mMinimum;
    UpdateDeleteEnabled();
    mEnabled[PropCreateSmartTool] = TotalSeriesCount() > 0;

    VNPlotArea* active = ActivePlotArea();
    mEnabled[PropCreatePredictionTool] = active && PredictionToolApplies(active);
    if (active) {
        if (const ZDataRenderBasicProperties* own = active->GetBasicProperties())
            mAreaUnderCurve = own->mShowAreaUnderCurve;
        // A plot area of another list length (from a damaged file) never replaces the graph's list.
        const ZCheckListWithStateType& own = active->GetCurveFitSelections();
        // When the graph's own list is in charge, copying the plot area's list over it would lose
        // the graph's choice.
        if (!UsesGraphCurveFitList() && own.mNames.size() == mCurveFitList.mNames.size())
            mCurveFitList = own;
    }
    const int series = ActiveSeriesCount();
    // One active series is read back in full. With none, the plot area's own statistics and fit
    // state are shown instead. With two or more, neither applies and the flags cleared above stay
    // off.
    if (active && series == 1)
        ReadBackSingleSeries(active);
    else if (active && series == 0 && active->GetBasicProperties()) {
        ReadBackStatistics(active->GetBasicProperties());
        mCurveFitList.mState = active->GetBasicProperties()->GetShowCurveFits();
    }
    // SetSmoothingSlider compares a new position with this value, so it has to be taken after the
    // read-back.
    mLastSmoothingValue = mSmoothingSlider.mValue;
    emit UpdateProperties(true);
}

// Judges the selected vertical axis, or the primary one when none is selected, together with the
// horizontal axis.
bool VNLineGraph::PredictionToolApplies(VNPlotArea* plotArea) const
{
    ZLinearAxis* vertical = plotArea->GetSelectedDependentAxis();
    if (!vertical)
        vertical = plotArea->GetPrimaryDependentAxis();
    ZLinearAxis* horizontal = plotArea->GetIndependentAxis();
    // The vertical bundle is used just below, so a missing axis or bundle has to end the check
    // here. Clock time on the horizontal axis rules the tool out as well.
    if (!vertical || !vertical->GetBundle() || !horizontal || horizontal->IsClockTime())
        return false;
    // Drawing a prediction needs two measured quantities: no single values, time, index or model
    // range, and no data parameters, on either axis.
    auto excluded = [](int type) {
        return type == 100 || type == 101 || type == SourceTypeCodes::TimeMeasurement
            || type == SourceTypeCodes::ModelRange || type == SourceTypeCodes::IndexMeasurement
            || (type >= 1014 && type <= 1017);
    };
    const int verticalType
        = vertical->GetBundle()->GetInputToken(vertical->GetBundleInput()).GetDataSourceType();
    // A vertical type of 0 is refused too; the horizontal type is tested against the excluded ones
    // only.
    return verticalType != 0 && !excluded(verticalType)
        && !excluded(HorizontalMeasurementToken().GetDataSourceType());
}

// Expects that the caller has counted exactly one active series, and takes the first renderer
// input it finds as that series.
void VNLineGraph::ReadBackSingleSeries(VNPlotArea* plotArea)
{
    QVector<QVector<ZTwoDimensionDataRendererInputDefinition>> lists;
    plotArea->CollectRendererInputs(lists, true);
    // Points into lists, so it is valid only as long as that local is alive and unchanged.
    const ZTwoDimensionDataRendererInputDefinition* first = nullptr;
    for (const auto& list : qAsConst(lists)) {
        if (!list.isEmpty()) {
            first = &list.first();
            break;
        }
    }
    ZData::IDataBundle2D* bundle = first ? first->GetDataBundle() : nullptr;
    // Without data nothing is enabled here, and the defaults set by UpdatePropertyStates stand.
    if (!bundle)
        return;
    for (EnabledFlag flag :
        { PropCreateSelection, Statistics, CurveFits, SmoothingSlider, PropShowAreaUnderCurve })
        mEnabled[flag] = true;
    ZTwoDimensionDataRender* renderer = first->GetOwner();
    const bool a = renderer && renderer->HasIncludedSelectedData();
    const bool b = renderer && renderer->HasExcludedSelection();
    const bool c = renderer && renderer->HasExcludedData();
    // Either included selected data or any excluded data is enough to offer both menus; the single
    // options then follow a, b and c. With only c true, deletion option 2 and exclusion option 3
    // are on.
    if (a || c) {
        mEnabled[DataDeletionOperations] = true;
        mEnabled[DataDeletionOption1] = a;
        mEnabled[DataDeletionOption2] = c;
        mEnabled[DataExclusionOperations] = true;
        mEnabled[DataExclusionOption1] = a;
        mEnabled[DataExclusionOption2] = b;
        mEnabled[DataExclusionOption3] = c;
        BuildOperationLists();
    }
    // A value of 0 turns the slider's state off and leaves it at the minimum set earlier; 9 turns
    // it on and places it at 9.
    const int smoothing = bundle->GetInputSmoothing(1);
    mSmoothingSlider.mState = smoothing >= 1;
    if (smoothing >= 1)
        mSmoothingSlider.mValue = smoothing;
    // Smoothing needs only the bundle, while everything below is read from the renderer.
    if (!renderer)
        return;
    mAreaUnderCurve = renderer->mShowAreaUnderCurve;
    ReadBackStatistics(renderer);
    mEnabled[Statistics] = true;
    // A copy keeps the loop below independent of whatever SetCurveFitEntry changes.
    const ZCheckListWithStateType shown = plotArea->GetCurveFitSelections();
    mCurveFitList.mChecks.clear();
    for (auto check = shown.mChecks.cbegin(); check != shown.mChecks.cend(); ++check) {
        // The plot area's ticked entries are passed as false first, then the fits the renderer
        // really shows as true, so the list follows what is drawn.
        if (check.value())
            SetCurveFitEntry(check.key(), false);
    }
    QVector<int32_t> types;
    renderer->GetShownCurveFitTypes(types);
    for (int32_t type : qAsConst(types)) {
        // Type 17 does not tick an entry here. The other types are translated to list positions
        // first.
        if (type != 17)
            SetCurveFitEntry(CurveFitMenuIndex(type), true);
    }
}

// Also enables the statistics command, which is how a plot area without active series gets it.
void VNLineGraph::ReadBackStatistics(const ZDataRenderBasicProperties* properties)
{
    if (!properties)
        return;
    mEnabled[Statistics] = true;
    // The list counts as on when either the selected statistics or the table is shown.
    mStatisticsList.mState = properties->mShowSelectedStatistics || properties->mShowTabularStatistics;
    // The order has to match the entries of the statistics list: minimum, maximum, mean, standard
    // deviation, count, table.
    const bool checks[] = { properties->mShowMinimumStatistic, properties->mShowMaximumStatistic,
        properties->mShowMeanStatistic, properties->mShowStandardDeviationStatistic,
        properties->mShowCountStatistic, properties->mShowTabularStatistics };
    for (int entry = 0; entry < 6; ++entry)
        mStatisticsList.mChecks[entry] = checks[entry];
}

// Gives the graph's list when that one is in charge or no plot area is active, otherwise the
// active plot area's own.
ZCheckListWithStateType VNLineGraph::CurveFitList() const
{
    VNPlotArea* active = ActivePlotArea();
    if (UsesGraphCurveFitList() || !active)
        return mCurveFitList;
    return active->GetCurveFitSelections();
}

// Only the tick of entry 0 counts; a missing entry means not from zero.
void VNLineGraph::SetPropAutoScale(const ZCheckListWithStateType& value)
{
    ChangeAutoScaleFromZeroUndoable(value.mChecks.value(0, false));
}

// Changes the option without rescaling, so the axes move only when OnAutoScale runs afterwards.
void VNLineGraph::ApplyAutoScaleFromZeroOption(bool fromZero)
{
    mAutoScaleOptions.mState = false;
    mAutoScaleOptions.mChecks[0] = fromZero;
    mAutoScaleFromZero = fromZero;
}

// Sets the option and scales at once. With an undo stack, both go into one macro, so a single undo
// takes back the option and the scaling together.
void VNLineGraph::ChangeAutoScaleFromZeroUndoable(bool fromZero)
{
    ZUndoStack* undo = ZUndoStack::Instance();
    if (!undo) {
        ApplyAutoScaleFromZeroOption(fromZero);
        OnAutoScale();
        return;
    }
    undo->BeginMacro(ZResourceManager::GetString(13095));
    // On this path the option is set through the pushed command, not directly, and it has to be in
    // place before OnAutoScale reads it.
    undo->Push(new VNUndoRedoAutoScaleOption(this, fromZero));
    OnAutoScale();
    undo->EndMacro();
}

void VNLineGraph::SetAutoScalingBehaviors(const ZListWithStateType& value)
{
    mAutoScalingBehaviors.mState = value.mState;
    mAutoScalingBehaviors.SetIndex(value.GetIndex());
    // Has to be set before the next call, which reads it to choose between a stored value and 0.
    mAutoScalingEnabled = value.mState;
    SetAutoScalingBehavior(value.GetIndex());
    // A way of following chosen takes effect at once, also in the middle of a run.
    FollowData(FollowEvent::Chosen);
}

void VNLineGraph::SetAutoScalingBehavior(int behavior)
{
    mAutoScalingBehavior = behavior;
    mAutoScalingBehaviors.SetIndex(behavior);
    // The values the plot areas save, as they always were.
    constexpr int StoredValues[] = { 3, 6, 5 };
    // Guards the array index. An unknown behaviour is still remembered by the graph, but while
    // scaling is on the plot areas are left untouched.
    const bool known = behavior >= 0 && behavior < int(std::size(StoredValues));
    if (mAutoScalingEnabled && !known)
        return;
    for (VNPlotArea* plotArea : mPlotAreas) {
        const int stored = mAutoScalingEnabled ? StoredValues[behavior] : 0;
        plotArea->mAutoScalingBehaviorWhenDataPointChanges = stored;
        plotArea->mAutoScalingBehaviorWhenNewDataSetAdded = stored;
        ApplyFollowingScrollModes(*plotArea);
    }
}

// With following off, or in a simplified graph, the plot area's own stored value goes through its
// setter once more, so that its rules apply. Otherwise both axes get 3, whichever of 3, 6 or 5 is
// stored.
void VNLineGraph::ApplyFollowingScrollModes(VNPlotArea& plotArea) const
{
    // Every way of following lets both axes grow without margin to take in rows that leave them; what
    // sets the ways apart is what they do when chosen, at a run's end and when runs go (FollowData). A
    // simplified graph (a circuit's display) keeps the strip chart of the plot area's own rules.
    if (!mAutoScalingEnabled || mSimplifiedMode)
        plotArea.SetAutoScalingBehaviorWhenDataPointChanges(
            plotArea.mAutoScalingBehaviorWhenDataPointChanges);
    else
        plotArea.SetAxisAutoScalingBehavior(ZPlotArea::BothAxes, 3);
}

// A refused value changes nothing and sends no signal. An accepted one is applied first and
// announced after, so that listeners read the new state.
void VNLineGraph::SetAvailableDataSetsProperty(const ZCheckListWithStateType& value)
{
    if (!SameLength(GetAvailableDataSets().mNames, value.mNames, "AvailableDataSets"))
        return;
    SetAvailableDataSets(value);
    emit UpdateProperty(this, "AvailableDataSets", false);
}

void VNLineGraph::SetTrialFilterChecklistProperty(const ZCheckListWithStateType& value)
{
    if (!SameLength(mTrials.mNames, value.mNames, "TrialFilterChecklist"))
        return;
    SetTrialFilterChecklist(value);
    emit UpdateProperty(this, "TrialFilterChecklist", false);
}

void VNLineGraph::SetStatisticsProperty(const ZCheckListWithStateType& value)
{
    if (!SameLength(mStatisticsList.mNames, value.mNames, "Statistics"))
        return;
    SetStatistics(value);
    emit UpdateProperty(this, "Statistics", false);
}

void VNLineGraph::SetCurveFitsProperty(const ZCheckListWithStateType& value)
{
    // A tick's position decides which fit type it means, so a list of another length could turn on
    // a different fit.
    if (!SameLength(mCurveFitList.mNames, value.mNames, "CurveFits"))
        return;
    SetCurveFits(value);
    emit UpdateProperty(this, "CurveFits", false);
}

void VNLineGraph::SetColorStrategyProperty(const ZListType& value)
{
    // A value may carry the index alone; -1 (no choice) is the translucent strategy.
    const int index = value.GetIndex();
    // An empty name list is accepted as an index alone; names that are given have to match
    // exactly.
    const bool names = value.GetNames().isEmpty() || value.GetNames() == ColorStrategyList().GetNames();
    if (!names || index < -1 || index >= ColorStrategyList().GetNames().size()) {
        qWarning() << "VNLineGraph: ignored colour strategy" << index;
        return;
    }
    // Rebuilt with the full names, so that a value carrying only an index arrives complete.
    SetColorStrategy(ZListType(index, ColorStrategyList().GetNames()));
    emit UpdateProperty(this, "PropColorStrategy", false);
}

// Applies to the active renderers of the active plot area only; the graph's own flag changes even
// when no plot area is active.
void VNLineGraph::SetPropShowAreaUnderCurve(bool on)
{
    mAreaUnderCurve = on;
    ZUndoStack* undo = ZUndoStack::Instance();
    // The macro makes the changes to several renderers one undo step. Without a stack the change
    // is made all the same, only without undo.
    if (undo)
        undo->BeginMacro(ZResourceManager::GetString(11410));
    if (VNPlotArea* plotArea = ActivePlotArea())
        plotArea->SetAreaUnderCurveOfActiveRenderers(on ? 1 : 0);
    if (undo)
        undo->EndMacro();
    UpdateProperties(false);
}

// Turns a raw slider position into an odd smoothing value of at least 5 and passes it on only if
// the value or the on/off state really changed.
void VNLineGraph::SetSmoothingSlider(const ZIntRangeWithStateType& value)
{
    bool stateChanged = value.mState != mSmoothingSlider.mState;
    const bool valueChanged = value.mValue != mSmoothingSlider.mValue;
    mSmoothingSlider.mState = value.mState;
    // Moving the slider while smoothing is off switches it on, and this counts as a change of
    // state from here on.
    if (valueChanged && !stateChanged && !value.mState) {
        mSmoothingSlider.mState = true;
        stateChanged = true;
    }
    // With a maximum of 25, position 3 becomes 5, 8 becomes 9 and 31 becomes 25. With a maximum of
    // 24, position 24 becomes 23, because 25 would be too high.
    int position = value.mValue;
    if (position <= 5)
        position = 5;
    else if (position % 2 == 0)
        position = position + 1 > mSmoothingSlider.mMaximum ? position - 1 : position + 1;
    // A value above the maximum never passes on as it is.
    if (position > mSmoothingSlider.mMaximum)
        position = mSmoothingSlider.mMaximum % 2 ? mSmoothingSlider.mMaximum : mSmoothingSlider.mMaximum - 1;
    // Rounding can lead back to the value already in use, as when 8 is chosen and 9 is set. The
    // panel is then told to read the slider again, and smoothing is touched only if it was
    // switched on or off, with 0 for off.
    if (position == mLastSmoothingValue) {
        emit UpdateProperty(this, "SmoothingSlider", false);
        if (stateChanged)
            SmoothingSliderMoved(mSmoothingSlider.mState ? position : 0, stateChanged, valueChanged);
        return;
    }
    SmoothingSliderMoved(position, stateChanged, valueChanged);
}

// Blocks the other commands while axes and plot areas are being moved.
void VNLineGraph::SetPropActivateMoveMode(bool on)
{
    SetMoveMode(on);
    if (mContainer)
        mContainer->SetItemEnabled(!on);
    // PropActivateMoveMode is missing from this list on purpose of use: it has to stay available
    // so that the mode can be left again.
    for (EnabledFlag flag :
        { PropAutoScale, PropInsertVerticalAxis, PropInsertXSynchronizedGraphArea, PropDeleteActiveElement,
            AvailableDataSets, PropCreateSelection, Statistics, PropShowAreaUnderCurve, PropCreateSmartTool,
            PropCreatePredictionTool, PropCreateSlopeTool, CurveFits, SmoothingSlider, AutoScalingBehaviors,
            PropShowMirroredAxes, ReservedFlag, PropCommandCreateAnnotation })
        mEnabled[flag] = !on;
    mEnabled[DataExclusionOperations] = false;
    mEnabled[DataDeletionOperations] = false;
    // Reason 0 is one of those that rebuild the lists. It runs last, so that it can correct the
    // flags just switched on in bulk.
    UpdatePropertyStates(0);
    if (on)
        UpdateProperties(true);
}

// The last plot area shows its horizontal axis in either case. With three plot areas and show
// false, indexes 0 and 1 hide theirs and index 2 keeps it. The layout follows because the axes
// take up room.
void VNLineGraph::ApplyMirroredAxes(bool show)
{
    mShowMirroredAxes = show;
    for (int index = 0; index < mPlotAreas.size(); ++index) {
        const bool last = index == mPlotAreas.size() - 1;
        mPlotAreas.at(index)->SetShowIndependentAxis(last || show);
    }
    LayoutPlotAreas();
}

// Searches the map backwards, from type to position, and returns the first match, or -1 if no
// entry has that type.
int VNLineGraph::CurveFitMenuIndex(int curveFitType) const
{
    for (auto entry = mCurveFitIndexMap.cbegin(); entry != mCurveFitIndexMap.cend(); ++entry) {
        if (entry.value() == curveFitType)
            return entry.key();
    }
    return -1;
}

// Positions 0 to 6 are unchanged; from 7 on they shift, so 7 becomes 8 and 20 becomes 23. The
// current positions 7, 9 and 20 have no older counterpart. Anything outside 0 to 20 gives -1.
int VNLineGraph::MapOldCurveFitIndex(int oldIndex)
{
    static const int current[]
        = { 0, 1, 2, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23 };
    if (oldIndex < 0 || oldIndex >= int(std::size(current)))
        return -1;
    return current[oldIndex];
}

// Counts renderers of the active plot area that are both shown and active. Three shown runs with
// one in front give 1, which makes UpdatePropertyStates read that run back.
int VNLineGraph::ActiveSeriesCount() const
{
    VNPlotArea* plotArea = ActivePlotArea();
    if (!plotArea)
        return 0;
    // A run brought to the front leaves the others shown but inactive: the tools are then the front
    // run's, as every tool's change goes to the active runs.
    int count = 0;
    for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
        for (const ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
            const ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
            if (properties.mShowRenderer && properties.mActive)
                ++count;
        }
    }
    return count;
}

// Counts shown renderers in all plot areas, active or not, so it can be above zero when
// ActiveSeriesCount gives 0.
int VNLineGraph::TotalSeriesCount() const
{
    int count = 0;
    for (VNPlotArea* plotArea : mPlotAreas) {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets())
            count += renderSet->GetShownRendererCount();
    }
    return count;
}

// The text belongs to no single graph: an expression entered in one is offered by all the others.
QString VNLineGraph::RecentUserFitExpression()
{
    return RecentUserFit();
}

// Opening a file that holds an expression comes through here as well and replaces the shared text.
void VNLineGraph::SetRecentUserFitExpression(const QString& expression)
{
    RecentUserFit() = expression;
    RecentUserFitSet = true;
}

// False until an expression has been set, so a caller can tell whether RecentUserFitExpression
// still returns the initial text.
bool VNLineGraph::IsRecentUserFitExpressionSet()
{
    return RecentUserFitSet;
}
