#include "CrossPlatform/graphtools/DeleteVNCoordinatesToolUndoCmd.h"

#include "CrossPlatform/graphtools/VNCoordinatesTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolOwner.h"

DeleteVNCoordinatesToolUndoCmd::DeleteVNCoordinatesToolUndoCmd(ZGraphTool* tool, ZSmartToolOwner* owner)
    : mTool(tool)
    , mOwner(owner)
{
}

void DeleteVNCoordinatesToolUndoCmd::redo()
{
    mDeleted = true;
    auto* tool = qobject_cast<VNCoordinatesTool*>(mTool.data());
    if (!tool || !mOwner)
        return;
    tool->DetachFromGraph();
    mOwner->RemoveTool(tool);
}

void DeleteVNCoordinatesToolUndoCmd::undo()
{
    mDeleted = false;
    auto* tool = qobject_cast<VNCoordinatesTool*>(mTool.data());
    if (!tool || !mOwner)
        return;
    tool->ReattachToGraph();
    mOwner->AddTool(tool);
}
