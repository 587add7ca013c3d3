#pragma once
#include "CrossPlatform/journal/JournalCommand.h"

// Takes every snapshot out of the journal into its removed list; undo brings back as many as redo
// took, in their order. Main thread only.
class DeleteAllJournalSnapshotsCommand : public JournalCommand
{
public:
    explicit DeleteAllJournalSnapshotsCommand(VNJournal* journal);

    void redo() override;
    void undo() override;
    int GetCount() const { return mCount; }

private:
    int mCount = 0;
};
