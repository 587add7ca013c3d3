#pragma once
#include "CrossPlatform/journal/JournalCommand.h"

// Moves one snapshot to its final index; undo moves it back. Main thread only.
class MoveJournalSnapshotCommand : public JournalCommand
{
public:
    MoveJournalSnapshotCommand(VNJournal* journal, int from, int to);

    void redo() override;
    void undo() override;

private:
    int mFrom;
    int mTo;
};
