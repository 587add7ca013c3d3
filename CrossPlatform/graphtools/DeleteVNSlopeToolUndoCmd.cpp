/*
 * The ownership flag moves with the undo stack: redo sets it, undo clears it, and the destructor
 * acts on whichever step ran last.
 */
#include "CrossPlatform/graphtools/DeleteVNSlopeToolUndoCmd.h"

#include "CrossPlatform/graphtools/VNSlopeTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolOwner.h"

DeleteVNSlopeToolUndoCmd::DeleteVNSlopeToolUndoCmd(ZGraphTool* tool, ZSmartToolOwner* owner)
    : mTool(tool)
    , mOwner(owner)
{
}

DeleteVNSlopeToolUndoCmd::~DeleteVNSlopeToolUndoCmd()
{
    // After an undo the flag is false and the tool stays alive. If the tool was destroyed
    // elsewhere, the guarded pointer reads null and delete does nothing.
    if (mOwnsTool)
        delete mTool.data();
}

void DeleteVNSlopeToolUndoCmd::redo()
{
    mOwnsTool = true;
    auto* tool = qobject_cast<VNSlopeTool*>(mTool.data());
    if (!tool || !mOwner)
        return;
    tool->SetDeleted(true);
    mOwner->RemoveTool(tool);
}

void DeleteVNSlopeToolUndoCmd::undo()
{
    mOwnsTool = false;
    auto* tool = qobject_cast<VNSlopeTool*>(mTool.data());
    if (!tool || !mOwner)
        return;
    // The deleted mark is cleared before the tool is listed again, and the buttons are refreshed
    // only once it is back with the owner.
    tool->SetDeleted(false);
    mOwner->AddTool(tool);
    tool->RefreshFloatingButtons();
}
