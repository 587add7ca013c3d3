/*
 * Takes the graph's analysis choices (statistics, curve fits, smoothing, tool menus, data
 * exclusion and deletion) and carries them to the active plot area or to undo commands. The graph
 * keeps its own copy of each list or slider, and that copy is updated even when no plot area is
 * active. SetCurveFits, SmoothingSliderMoved and the two data operation setters work through
 * ZUndoStack, while SetCurveFitChecked, SetShowAllCurveFits and the ApplySmoothing methods write
 * the state directly. Most paths end with an UpdateProperty signal that names the changed
 * property.
 */
#include "CrossPlatform/graph/VNLineGraph.h"

#include "CrossPlatform/graph/UndoSmoothingAmountMergeable.h"
#include "CrossPlatform/graph/UndoSmoothingState.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/VNUndoRedoGraphDataOperation.h"
#include "CrossPlatform/graph/VNUndoRedoShowAllCurveFitsButtonState.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoPlotAreaCurveFitUpdate.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"
#include "framework/core/language/ZResourceManager.h"

#include <QtDebug>

#include <algorithm>

namespace {

// Does nothing without an undo stack, so callers need no check of their own. A caller must reach
// EndAnalysisMacro on each path out, early returns included, or later steps would join the open
// macro.
void BeginAnalysisMacro(const QString& text)
{
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->BeginMacro(text);
}

void EndAnalysisMacro()
{
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->EndMacro();
}

// The show-all switch of a plot area: its curve-fit list is an undo step of its own, so that undo
// gives the plot area's old list back, then every render set shows or hides its fits.
void ShowPlotAreaCurveFits(VNPlotArea* plotArea, const ZCheckListWithStateType& list)
{
    ZUndoStack::PushOrRun(new ZRedoUndoPlotAreaCurveFitUpdate(plotArea, list));
    plotArea->ShowOrHideCurveFits(list);
}

// Entry 5 of the statistics list is the tabular switch. It lies outside the kinds 0 to 4 that
// SetStatistics collects, and is handed to the plot area as a flag of its own.
constexpr int StatisticsTabularEntry = 5;
constexpr int StatisticsShownIndex = 2;
// The fit type used when the list holds a single name; mCurveFitIndexMap is not consulted then.
constexpr int SingleEntryFitType = 3;
// PropAutoScale to PropCommandCreateAnnotation: what a placing prediction tool locks.
constexpr int PredictionLockedFlags = 18;

} // namespace

// Stores the list and passes it on as three parts: shown or not, tabular or not, and the ticked
// kinds. With entries 0, 3 and 5 ticked, the kinds are 0 and 3 and tabular is true.
void VNLineGraph::SetStatistics(const ZCheckListWithStateType& statistics)
{
    const bool tabular = statistics.mChecks.value(StatisticsTabularEntry, false);
    // Has to be read before the assignment below, which overwrites the state that the tabular rule
    // compares with.
    const bool storedState = mStatisticsList.mState;
    mStatisticsList = statistics;
    if (statistics.mIndex == StatisticsTabularEntry) {
        // A click on the tabular entry can switch the statistics as a whole. Ticking it while they
        // are off, before and now, turns them on; unticking it while they are on, before and now,
        // turns them off. In both cases the index moves from 5 to 2.
        if (tabular && !statistics.mState && !storedState) {
            mStatisticsList.mState = true;
            mStatisticsList.mIndex = StatisticsShownIndex;
        } else if (!tabular && statistics.mState && storedState) {
            mStatisticsList.mState = false;
            mStatisticsList.mIndex = StatisticsShownIndex;
        }
    }
    VNPlotArea* active = ActivePlotArea();
    if (!active)
        return;
    QVector<int> kinds;
    for (int kind = 0; kind <= 4; ++kind) {
        if (mStatisticsList.mChecks.value(kind, false))
            kinds << kind;
    }
    active->SetStatisticsOptions(mStatisticsList.mState, tabular, kinds, true);
}

// Tells two kinds of click apart by the list's state. If the state equals the previous one, a
// single fit was ticked or unticked at mIndex; if it differs, the show-all button was pressed.
// Each kind is wrapped in a macro with its own text.
void VNLineGraph::SetCurveFits(const ZCheckListWithStateType& value)
{
    VNPlotArea* active = ActivePlotArea();
    const bool graphList = UsesGraphCurveFitList();
    if (!graphList && active)
        mCurveFitList = active->GetCurveFitSelections();
    // Both the previous list and the old button state must be taken before mCurveFitList receives
    // the new value, since without an active plot area they can come from that same member.
    const ZCheckListWithStateType previous = active ? active->GetCurveFitSelections() : mCurveFitList;
    const bool oldButtonState = graphList ? mCurveFitList.mState : (active && previous.mState);
    mCurveFitList = value;
    if (mCurveFitList.mState == previous.mState) {
        const int clicked = value.mIndex;
        const bool checked = value.mChecks.value(clicked, false);
        // An index outside the names gives an empty name, so the undo text is still built.
        const QString name
            = clicked >= 0 && clicked < value.mNames.size() ? value.mNames.at(clicked) : QString();
        // The row in the list is not the fit type; the map translates it, and a row it does not
        // hold becomes type 0.
        const int type = value.mNames.size() == 1 ? SingleEntryFitType : mCurveFitIndexMap.value(clicked, 0);
        BeginAnalysisMacro((checked ? CurveFitOnText() : CurveFitOffText()).arg(name));
        if (active)
            active->UserSetCurveFit(type, checked, value);
        EndAnalysisMacro();
        return;
    }
    BeginAnalysisMacro(mCurveFitList.mState ? ShowAllCurveFitsOnText() : ShowAllCurveFitsOffText());
    // The button state and the plot area's list are separate undo commands, held together by the
    // macro so that one undo takes back both.
    ZUndoStack::PushOrRun(
        new VNUndoRedoShowAllCurveFitsButtonState(this, mCurveFitList.mState, oldButtonState));
    if (active)
        ShowPlotAreaCurveFits(active, mCurveFitList);
    EndAnalysisMacro();
}

// Works on a copy of the list in force, changes one check, then writes the copy to the active plot
// area and to the graph, which keeps the two equal. No undo step is pushed here.
void VNLineGraph::SetCurveFitChecked(int index, bool checked)
{
    VNPlotArea* active = ActivePlotArea();
    const bool own = active && !UsesGraphCurveFitList();
    ZCheckListWithStateType list = own ? active->GetCurveFitSelections() : mCurveFitList;
    list.mChecks[index] = checked;
    if (active) {
        active->SetCurveFitSelections(list);
        active->SetShowCurveFits(list.mState);
    }
    mCurveFitList = list;
}

void VNLineGraph::SetShowAllCurveFits(bool show)
{
    if (VNPlotArea* active = ActivePlotArea())
        active->SetShowCurveFits(show);
}

void VNLineGraph::AnalysisSettingChanged(int kind, bool flag)
{
    // Runs before the signals, so that a listener reading the property states finds them already
    // updated.
    UpdatePropertyStates(5);
    switch (kind) {
    case 0:
        emit UpdateProperty(this, "CurveFits", false);
        CurveFitHook(flag);
        break;
    case 1:
        emit UpdateProperty(this, "Statistics", false);
        break;
    case 2:
        emit UpdateProperty(this, "PropShowAreaUnderCurve", false);
        break;
    default:
        break;
    }
}

void VNLineGraph::PlotAreaCurveFitsChanged(
    ZPlotArea* plotArea, const ZDataToken& token, const ZCheckListWithStateType& value)
{
    (void)token;
    (void)value;
    // The list's texts follow the graph's horizontal measurement, whichever plot area changed.
    BuildCurveFitList();
    // The plot area receives the graph's rebuilt list, not the value that came with the call.
    if (plotArea) {
        plotArea->SetCurveFitSelections(mCurveFitList);
        plotArea->SetShowCurveFits(mCurveFitList.mState);
    }
    emit UpdateProperty(this, "CurveFits", true);
}

// Chooses the undo command. A change of value, alone or together with the state, records the old
// and new amount; a change of state alone records on or off. A pure state change at position 0
// means off, at position 40 it means on.
void VNLineGraph::SmoothingSliderMoved(int position, bool stateChanged, bool valueChanged)
{
    if (!stateChanged || valueChanged) {
        ZUndoStack::PushOrRun(new UndoSmoothingAmountMergeable(
            this, mSmoothingSlider.mValue, position, stateChanged && mSmoothingSlider.mState));
        return;
    }
    ZUndoStack::PushOrRun(new UndoSmoothingState(this, position != 0));
}

void VNLineGraph::ApplySmoothingAmount(int amount)
{
    // std::clamp needs an upper bound that is not below the lower one, hence the inner max. With a
    // minimum of 1 and a maximum of 0, the amount is held at 1.
    const int held = std::clamp(
        amount, mSmoothingSlider.mMinimum, std::max(mSmoothingSlider.mMinimum, mSmoothingSlider.mMaximum));
    mSmoothingSlider.mValue = held;
    // While smoothing is off the renderers get 0, but the slider keeps the chosen amount, so
    // ApplySmoothingState can bring it back when it is turned on.
    if (VNPlotArea* active = ActivePlotArea())
        active->SetSmoothingAmountOfActiveRenderers(mSmoothingSlider.mState ? held : 0);
    mLastSmoothingValue = held;
    emit UpdateProperty(this, "SmoothingSlider", false);
}

void VNLineGraph::ApplySmoothingState(bool on)
{
    mSmoothingSlider.mState = on;
    // The range may have changed since the value was stored, so it is clamped again before use.
    const int held = std::clamp(mSmoothingSlider.mValue, mSmoothingSlider.mMinimum,
        std::max(mSmoothingSlider.mMinimum, mSmoothingSlider.mMaximum));
    mSmoothingSlider.mValue = held;
    if (VNPlotArea* active = ActivePlotArea())
        active->SetSmoothingAmountOfActiveRenderers(on ? held : 0);
    mLastSmoothingValue = held;
    emit UpdateProperty(this, "SmoothingSlider", false);
}

// An index of -1 passes the check, creates nothing and still resets the menu. Any other index
// outside the names is logged and leaves the menu as it was.
void VNLineGraph::SetPropCreateSmartTool(const ZListType& value)
{
    const int index = value.GetIndex();
    if (index < -1 || index >= mSmartToolList.GetNames().size()) {
        qWarning() << "VNLineGraph: ignored smart tool choice" << index;
        return;
    }
    if (ActivePlotArea()) {
        // A list of VNPlotArea pointers does not convert to a list of ZPlotArea pointers, so it is
        // copied item by item for the tool that spans all plot areas.
        QList<ZPlotArea*> all;
        for (VNPlotArea* plotArea : qAsConst(mPlotAreas))
            all << plotArea;
        switch (index) {
        case 0:
            CreateToolWithUndo(2, ActivePlotArea(), QVariant());
            break;
        case 1:
            CreateMultiPlotAreaToolWithUndo(7, all);
            break;
        case 2:
            CreateToolWithUndo(12, ActivePlotArea(), QVariant());
            break;
        case 3:
            CreateToolWithUndo(13, ActivePlotArea(), QVariant());
            break;
        default:
            break;
        }
    }
    EndToolMenuChoice(mSmartToolList, "PropCreateSmartTool");
}

void VNLineGraph::SetPropCreatePredictionTool(const ZListType& value)
{
    const int index = value.GetIndex();
    if (index < -1 || index >= mPredictionToolList.GetNames().size()) {
        qWarning() << "VNLineGraph: ignored prediction tool choice" << index;
        return;
    }
    bool made = false;
    if (ActivePlotArea() && (index == 0 || index == 1)) {
        // Success is judged by the tool count: going from 2 to 3 means a tool was made, staying at
        // 2 means none was.
        const int before = GetToolCount();
        CreateToolWithUndo(index == 0 ? 10 : 11, ActivePlotArea(), QVariant());
        made = GetToolCount() > before;
    }
    mPredictionToolList.SetIndex(-1);
    // Only a tool that is being placed locks the item and the other entries; without one the graph
    // stays usable.
    if (made) {
        // SetInteractionSuspended(false) enables the item again and sets the flags from
        // PropAutoScale to PropCommandCreateAnnotation back to true.
        if (mContainer)
            mContainer->SetItemEnabled(false);
        for (int flag = 0; flag < PredictionLockedFlags; ++flag)
            mEnabled[size_t(flag)] = false;
    }
    emit UpdateProperties(true);
    update();
    emit UpdateProperty(this, "PropCreatePredictionTool", true);
}

// Clears the choice so that the menu acts as a command list, and the same entry can be picked
// twice in a row.
void VNLineGraph::EndToolMenuChoice(ZListType& menu, const char* property)
{
    menu.SetIndex(-1);
    emit UpdateProperty(this, property, true);
}

void VNLineGraph::SetDataExclusionOperation(const ZListType& value)
{
    // Maps the menu row to the operation number of the command: row 1 becomes operation 3. An
    // index outside the table is ignored. SetDataDeletionOperation uses the numbers 2 and 5 of the
    // same command, so the two tables must not overlap.
    static const int operations[] = { 1, 3, 4 };
    const int index = value.GetIndex();
    if (index < 0 || index >= int(std::size(operations)))
        return;
    ZUndoStack::PushOrRun(new VNUndoRedoGraphDataOperation(this, operations[index]));
    emit UpdateProperty(this, "DataExclusionOperations", false);
}

void VNLineGraph::SetDataDeletionOperation(const ZListType& value)
{
    static const int operations[] = { 2, 5 };
    const int index = value.GetIndex();
    if (index < 0 || index >= int(std::size(operations)))
        return;
    ZUndoStack::PushOrRun(new VNUndoRedoGraphDataOperation(this, operations[index]));
    emit UpdateProperty(this, "DataDeletionOperations", false);
}
