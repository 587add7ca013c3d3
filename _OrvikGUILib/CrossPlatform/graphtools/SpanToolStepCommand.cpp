/*
 * Records the position on both sides of the first step and afterwards replays those records
 * instead of stepping again, so undo and redo do not depend on what a fresh step would find.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/SpanToolStepCommand.h"

SpanToolStepCommand::SpanToolStepCommand(ZSpanMultiplePlotAreaTool* tool, bool large, bool down)
    : mTool(tool)
    , mLarge(large)
    , mDown(down)
{
}

SpanToolStepCommand::Position SpanToolStepCommand::Record() const
{
    // Uses mTool unchecked, so callers test it first.
    return { mTool->GetHandleCentre(), mTool->CurrentSnapStates(), mTool->CurrentRows() };
}

void SpanToolStepCommand::Apply(const Position& position)
{
    mTool->RestoreRows(position.rows);
    mTool->ApplyPosition(position.states, position.centre);
    mTool->NotifyPositionChanged();
}

void SpanToolStepCommand::redo()
{
    if (!mTool)
        return;
    if (!mFirstRun) {
        Apply(mAfter);
        return;
    }
    // Must precede the step, which leaves this position.
    mBefore = Record();
    if (mDown)
        mTool->StepDown(StepCount());
    else
        mTool->StepUp(StepCount());
    mAfter = Record();
    mFirstRun = false;
}

void SpanToolStepCommand::undo()
{
    if (mTool)
        Apply(mBefore);
}
