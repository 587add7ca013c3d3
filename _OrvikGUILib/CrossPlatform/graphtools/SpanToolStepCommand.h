#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSpanMultiplePlotAreaTool.h"

#include <QPointer>
#include <QUndoCommand>

// One step of a multi-plot-area tool to the neighbouring data point, left or right. The handle's
// centre, the readouts' snapped flags and rows before and after the step are recorded, so that undo
// returns exactly to where the tool stood and redo to where the step took it. A command whose tool is
// gone does nothing. The base of the two step commands. Main thread only.
class SpanToolStepCommand : public QUndoCommand
{
public:
    void redo() override;
    void undo() override;

    bool IsLarge() const { return mLarge; }
    // The count the tool is given: 10 while Shift was held.
    int StepCount() const { return mLarge ? 10 : 1; }

protected:
    SpanToolStepCommand(ZSpanMultiplePlotAreaTool* tool, bool large, bool down);

private:
    struct Position
    {
        QPointF centre;
        ZSpanMultiplePlotAreaTool::BundleStates states;
        ZSpanMultiplePlotAreaTool::BundleRows rows;
    };
    Position Record() const;
    void Apply(const Position& position);

    QPointer<ZSpanMultiplePlotAreaTool> mTool;
    bool mLarge;
    bool mDown;
    bool mFirstRun = true;
    Position mBefore;
    Position mAfter;
};
