#pragma once
#include "CrossPlatform/journal/JournalCommand.h"

class VNJournalSnapshot;

// Takes a new snapshot into the journal; undo parks it in the journal's removed list, redo brings the
// same record back. Destroyed while its record is parked (an undone branch dropped, the stack cleared),
// it has the journal delete the record. Main thread only.
class InsertJournalSnapshotCommand : public JournalCommand
{
public:
    // The journal owns the snapshot from the first redo on.
    InsertJournalSnapshotCommand(VNJournal* journal, VNJournalSnapshot* snapshot, int index);
    ~InsertJournalSnapshotCommand() override;

    void redo() override;
    void undo() override;

private:
    VNJournalSnapshot* mSnapshot;
    int mIndex;
    bool mFirst = true;
};
