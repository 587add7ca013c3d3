/*
 * Detaches the tool from the graph and drops it from the owner's list, and reverses both on undo;
 * the guarded tool pointer turns null if the tool is destroyed in between.
 */
#include "CrossPlatform/graphtools/DeletePredictionToolUndoCmd.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolOwner.h"

DeletePredictionToolUndoCmd::DeletePredictionToolUndoCmd(ZGraphTool* tool, ZSmartToolOwner* owner)
    : mTool(tool)
    , mOwner(owner)
{
}

void DeletePredictionToolUndoCmd::redo()
{
    if (!mTool || !mOwner)
        return;
    mTool->DetachFromGraph();
    mOwner->RemoveTool(mTool);
}

void DeletePredictionToolUndoCmd::undo()
{
    if (!mTool || !mOwner)
        return;
    mTool->ReattachToGraph();
    mOwner->AddTool(mTool);
}
