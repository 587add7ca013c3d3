/*
 * Each step fetches the tool from the guarded pointer and calls the tool and the owner in turn.
 * Neither redo nor undo stores any selection, so undo has to derive it again from the box.
 */
#include "CrossPlatform/graphtools/DeleteVNGraphSelectionToolUndoCmd.h"

#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolOwner.h"
#include "framework/core/language/ZResourceManager.h"

DeleteVNGraphSelectionToolUndoCmd::DeleteVNGraphSelectionToolUndoCmd(
    VNGraphSelectionTool* tool, ZSmartToolOwner* owner)
    : QUndoCommand(ZResourceManager::GetString(TextId))
    , mTool(tool)
    , mOwner(owner)
{
}

void DeleteVNGraphSelectionToolUndoCmd::redo()
{
    // Set ahead of the guard, so IsDone tells which step ran last even when the tool or owner is
    // null and nothing else happens.
    mDone = true;
    VNGraphSelectionTool* tool = mTool.data();
    if (!tool || !mOwner)
        return;
    tool->SuspendTool(tool->GetDataToken());
    mOwner->RemoveTool(tool);
    tool->RemoveSelections();
}

void DeleteVNGraphSelectionToolUndoCmd::undo()
{
    mDone = false;
    VNGraphSelectionTool* tool = mTool.data();
    if (!tool || !mOwner)
        return;
    tool->RestoreTool(tool->GetDataToken());
    mOwner->AddTool(tool);
    // Runs last, since redo withdrew the selections and kept no copy of them.
    tool->ApplyBoxGeometry();
}
