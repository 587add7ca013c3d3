#pragma once
#include "CrossPlatform/journal/JournalCommand.h"

class VNJournalSnapshot;

// Takes one snapshot out of the journal into its removed list; undo puts the same record back at its
// place. Main thread only.
class DeleteJournalSnapshotCommand : public JournalCommand
{
public:
    DeleteJournalSnapshotCommand(VNJournal* journal, VNJournalSnapshot* snapshot, int index);

    void redo() override;
    void undo() override;

private:
    VNJournalSnapshot* mSnapshot;
    int mIndex;
};
