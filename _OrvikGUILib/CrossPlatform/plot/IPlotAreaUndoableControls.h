#pragma once

class ZAvailableDataSetListItem;
class ZCheckListWithStateType;

// What a display changes on a plot area as undo steps of the user's.
class IPlotAreaUndoableControls
{
public:
    virtual ~IPlotAreaUndoableControls() = default;

    // 0 adds no new runs, 1 keeps the shown ones, 2 adds them automatically; one undo step.
    virtual void UserSetBehaviorWhenNewDataSetAdded(int behavior) = 0;
    // A run, user-entered data set or data stream shown or hidden on every render set, one undo step.
    virtual void UserShowOrHideDataSet(const ZAvailableDataSetListItem& item, bool show, bool pushUndo) = 0;
    // A curve fit of the type added to or removed from every render set, with the menu's new ticks.
    virtual void UserSetCurveFit(int curveFitType, bool add, const ZCheckListWithStateType& newSelections)
        = 0;
    // The display keeps the statistics choice.
    virtual void SetStatistics(const ZCheckListWithStateType& statistics) = 0;
    // Axis choice 0 both, 1 dependent, 2 independent; operation 0 remove, 1 set, 2 add and 3 subtract
    // the value in minor divisions. One undo step.
    virtual void UserChangeOffsets(int axisChoice, int operation, double value) = 0;
    // Every active renderer smooths over that span, or shows the area under its curve (non-zero) or
    // not, an undo step each.
    virtual void SetSmoothingSpanOfActiveRenderers(int value) = 0;
    virtual void SetAreaUnderCurveOfActiveRenderers(int value) = 0;
};
