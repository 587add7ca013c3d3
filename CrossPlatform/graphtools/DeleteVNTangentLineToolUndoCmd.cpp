/*
 * Redo and undo mirror each other around one ownership flag, which decides in the destructor
 * whether the tool goes with the command.
 */
#include "CrossPlatform/graphtools/DeleteVNTangentLineToolUndoCmd.h"

#include "CrossPlatform/graphtools/VNTangentLineTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolOwner.h"

DeleteVNTangentLineToolUndoCmd::DeleteVNTangentLineToolUndoCmd(QObject* tool, ZSmartToolOwner* owner)
    : mTool(tool)
    , mOwner(owner)
{
}

DeleteVNTangentLineToolUndoCmd::~DeleteVNTangentLineToolUndoCmd()
{
    // A command dropped while its last step was redo holds the only claim to the tool, so it frees
    // it here; after undo the flag is false and the tool is left alone.
    if (mOwnsTool)
        delete mTool.data();
}

void DeleteVNTangentLineToolUndoCmd::redo()
{
    mOwnsTool = true;
    auto* tool = qobject_cast<VNTangentLineTool*>(mTool.data());
    if (!tool || !mOwner)
        return;
    tool->SetRemoved(true);
    mOwner->RemoveTool(tool);
}

void DeleteVNTangentLineToolUndoCmd::undo()
{
    mOwnsTool = false;
    auto* tool = qobject_cast<VNTangentLineTool*>(mTool.data());
    if (!tool || !mOwner)
        return;
    tool->SetRemoved(false);
    mOwner->AddTool(tool);
}
