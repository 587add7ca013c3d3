#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNGraphSelectionTool;
class ZSmartToolOwner;

// The user's deletion of a selection tool: redo hides the tool, takes it out of the owner's list and
// withdraws its selections; undo brings the same tool back, enabled, with its selections taken from
// its box. The tool stays its graph's: the command never deletes it. Text 12834.
class DeleteVNGraphSelectionToolUndoCmd : public QUndoCommand
{
public:
    static constexpr int TextId = 12834;

    DeleteVNGraphSelectionToolUndoCmd(VNGraphSelectionTool* tool, ZSmartToolOwner* owner);

    void redo() override;
    void undo() override;

    bool IsDone() const { return mDone; }

private:
    QPointer<VNGraphSelectionTool> mTool;
    ZSmartToolOwner* mOwner;
    bool mDone = false;
};
