#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNJournal;
class VNJournalSnapshot;

// Adds one snapshot at the end of the journal; undo takes it away again. The command owns the
// snapshot while it is undone. Main thread.
class AddJournalSnapshotCommand : public QUndoCommand
{
public:
    // Takes ownership of the snapshot.
    AddJournalSnapshotCommand(VNJournal* journal, VNJournalSnapshot* snapshot);
    ~AddJournalSnapshotCommand() override;

    void redo() override;
    void undo() override;

private:
    QPointer<VNJournal> mJournal;
    VNJournalSnapshot* mSnapshot = nullptr;
    bool mOwnsSnapshot = true;
    int mIndex = -1;
};
