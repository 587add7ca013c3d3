#pragma once
#include <QPointer>
#include <QUndoCommand>

class QObject;
class ZSmartToolOwner;

// Deleting a tangent line tool as one undo step: redo takes it out of the graph and the owner's list
// and holds it, undo gives it back. While it holds the tool the command deletes it when it goes; a
// tool that went meanwhile is skipped. The text is the pusher's. Main thread only.
class DeleteVNTangentLineToolUndoCmd : public QUndoCommand
{
public:
    static constexpr int TextId = 13083;

    DeleteVNTangentLineToolUndoCmd(QObject* tool, ZSmartToolOwner* owner);
    ~DeleteVNTangentLineToolUndoCmd() override;

    void redo() override;
    void undo() override;

    bool OwnsTool() const { return mOwnsTool; }

private:
    QPointer<QObject> mTool;
    ZSmartToolOwner* mOwner;
    bool mOwnsTool = false;
};
