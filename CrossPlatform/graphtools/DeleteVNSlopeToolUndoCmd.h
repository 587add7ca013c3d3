#pragma once
#include <QPointer>
#include <QUndoCommand>

class ZGraphTool;
class ZSmartToolOwner;

// Deleting a slope tool as one undo step: redo takes it off the page and the owner's list and holds
// it, undo puts it back at the list's end. While it holds the tool the command deletes it when it
// goes; a tool that went meanwhile is skipped. The text is the pusher's. Main thread only.
class DeleteVNSlopeToolUndoCmd : public QUndoCommand
{
public:
    DeleteVNSlopeToolUndoCmd(ZGraphTool* tool, ZSmartToolOwner* owner);
    ~DeleteVNSlopeToolUndoCmd() override;

    void redo() override;
    void undo() override;

    bool OwnsTool() const { return mOwnsTool; }

private:
    QPointer<ZGraphTool> mTool;
    ZSmartToolOwner* mOwner;
    bool mOwnsTool = false;
};
