#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNJournal;

// The base of every undo command of the journal. It holds the journal by a guarded pointer: once the
// journal is gone (a new or opened experiment makes a new one) the commands left on the stack do
// nothing. The commands change the journal only through its list operations, which ignore stale
// arguments. Main thread only.
class JournalCommand : public QUndoCommand
{
public:
    explicit JournalCommand(VNJournal* journal);
    ~JournalCommand() override;

protected:
    VNJournal* Journal() const { return mJournal.data(); }

private:
    QPointer<VNJournal> mJournal;
};
