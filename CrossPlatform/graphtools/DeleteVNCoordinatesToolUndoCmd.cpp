/*
 * Detaches and removes the tool on redo, reattaches and adds it on undo, and keeps a flag for the
 * direction last taken.
 */
#include "CrossPlatform/graphtools/DeleteVNCoordinatesToolUndoCmd.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolOwner.h"

DeleteVNCoordinatesToolUndoCmd::DeleteVNCoordinatesToolUndoCmd(ZGraphTool* tool, ZSmartToolOwner* owner)
    : mTool(tool)
    , mOwner(owner)
{
}

void DeleteVNCoordinatesToolUndoCmd::redo()
{
    // Set ahead of the check, so IsDeleted() follows redo and undo even when the tool is gone.
    mDeleted = true;
    ZGraphTool* tool = mTool.data();
    if (!tool || !mOwner)
        return;
    tool->DetachFromGraph();
    mOwner->RemoveTool(tool);
}

void DeleteVNCoordinatesToolUndoCmd::undo()
{
    mDeleted = false;
    ZGraphTool* tool = mTool.data();
    if (!tool || !mOwner)
        return;
    tool->ReattachToGraph();
    mOwner->AddTool(tool);
}
