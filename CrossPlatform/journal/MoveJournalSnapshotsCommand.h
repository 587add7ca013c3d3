#pragma once
#include "CrossPlatform/journal/JournalCommand.h"

#include <QList>

// Moves several snapshots together, in their order, to a gap (0 before the first snapshot, n after the
// last of n) through single moves; undo runs the inverse moves. Main thread only.
class MoveJournalSnapshotsCommand : public JournalCommand
{
public:
    // The indices in any order.
    MoveJournalSnapshotsCommand(VNJournal* journal, const QList<int>& indices, int target);

    void redo() override;
    void undo() override;

private:
    QList<int> mIndices;
    int mTarget;
};
