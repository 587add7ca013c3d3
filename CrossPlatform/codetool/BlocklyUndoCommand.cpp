/*
 * Forwards undo and redo of a block edit to the code tool, whose page does the actual work; the
 * command itself holds no copy of the edit.
 */
#include "CrossPlatform/codetool/BlocklyUndoCommand.h"

#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "framework/core/language/ZResourceManager.h"

BlocklyUndoCommand::BlocklyUndoCommand(const QString& groupId, SenseAndControlTool* tool)
    : QUndoCommand(ZResourceManager::GetString(Text))
    , mGroupId(groupId)
    , mHasOwnTool(tool != nullptr)
    , mTool(tool)
{
}

SenseAndControlTool* BlocklyUndoCommand::Tool() const
{
    // A command made for a given tool does nothing once that tool is deleted, and does not turn to
    // the manager's tool instead.
    if (mHasOwnTool)
        return mTool.data();
    PageToolManager* manager = PageToolManager::Instance();
    return manager ? manager->GetSenseAndControlTool() : nullptr;
}

void BlocklyUndoCommand::redo()
{
    // Pushing a command on a QUndoStack calls redo at once, and that call must not repeat the
    // edit.
    if (mSkipFirstRedo) {
        mSkipFirstRedo = false;
        return;
    }
    if (SenseAndControlTool* tool = Tool())
        tool->RaisePageRedo();
}

void BlocklyUndoCommand::undo()
{
    if (SenseAndControlTool* tool = Tool())
        tool->RaisePageUndo();
}

bool BlocklyUndoCommand::mergeWith(const QUndoCommand* other)
{
    if (!other || other->id() != CommandId)
        return false;
    const QString& otherGroup = static_cast<const BlocklyUndoCommand*>(other)->mGroupId;
    return !mGroupId.isEmpty() && mGroupId == otherGroup;
}
