#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>

class SenseAndControlTool;

// One edit of the block page on the program's undo stack. The page has made the edit when it reports
// it, so the first redo does nothing; later redos and every undo ask the page to redo or undo its own
// step. Reports of one non-empty group merge into one entry. Main thread.
class BlocklyUndoCommand : public QUndoCommand
{
public:
    static constexpr int CommandId = 84;
    static constexpr int Text = 13576;

    // Without a tool the page tool manager's code tool is asked.
    explicit BlocklyUndoCommand(const QString& groupId, SenseAndControlTool* tool = nullptr);

    void redo() override;
    void undo() override;
    int id() const override { return CommandId; }
    bool mergeWith(const QUndoCommand* other) override;

    const QString& GetGroupId() const { return mGroupId; }

private:
    SenseAndControlTool* Tool() const;

    QString mGroupId;
    bool mSkipFirstRedo = true;
    bool mHasOwnTool = false;
    QPointer<SenseAndControlTool> mTool;
};
