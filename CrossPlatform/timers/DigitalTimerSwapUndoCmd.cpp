/*
 * Undo activates the first stored index and redo the second; QUndoStack::push calls redo, so
 * pushing the command makes the switch.
 */
#include "CrossPlatform/timers/DigitalTimerSwapUndoCmd.h"

#include "CrossPlatform/timers/DigitalTimerTool.h"

DigitalTimerSwapUndoCmd::DigitalTimerSwapUndoCmd(DigitalTimerTool* tool, int from, int to)
    : mTool(tool)
    , mFrom(from)
    , mTo(to)
{
}

void DigitalTimerSwapUndoCmd::undo()
{
    if (mTool)
        mTool->SetActiveTimer(mFrom);
}

void DigitalTimerSwapUndoCmd::redo()
{
    if (mTool)
        mTool->SetActiveTimer(mTo);
}
