#pragma once

class ZCheckListWithStateType;

// What a display changes on a plot area as undo steps of the user's.
class IPlotAreaUndoableControls
{
public:
    virtual ~IPlotAreaUndoableControls() = default;

    // 0 adds no new runs, 1 keeps the shown ones, 2 adds them automatically; one undo step.
    virtual void UserSetBehaviorWhenNewDataSetAdded(int behavior) = 0;
    // The display keeps the statistics choice.
    virtual void SetStatistics(const ZCheckListWithStateType& statistics) = 0;
    // Every active renderer shows the area under its curve (non-zero) or not, an undo step each.
    virtual void SetAreaUnderCurveOfActiveRenderers(int value) = 0;
};
