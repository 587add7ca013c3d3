#pragma once
#include "CrossPlatform/journal/VNJournal.h"

#include <QPointer>
#include <QUndoCommand>

// Adds one snapshot at the end of the journal; undo takes it away again. Main thread.
class AddJournalSnapshotCommand : public QUndoCommand
{
public:
    AddJournalSnapshotCommand(VNJournal* journal, const VNJournal::Snapshot& snapshot);

    void redo() override;
    void undo() override;

private:
    QPointer<VNJournal> mJournal;
    VNJournal::Snapshot mSnapshot;
    int mIndex = -1;
};
