/*
 * Turns a move of several snapshots to a gap into single moves, worked out again from the same
 * indices and target at each redo and undo. A single move shifts other snapshots' indices, so the
 * moves must run in the order the list gives them.
 */
#include "CrossPlatform/journal/MoveJournalSnapshotsCommand.h"

#include "CrossPlatform/journal/VNJournal.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/selection/DraggedIndices.h"

#include <algorithm>

namespace {
constexpr int MoveSeveralTextId = 19039;
}

MoveJournalSnapshotsCommand::MoveJournalSnapshotsCommand(
    VNJournal* journal, const QList<int>& indices, int target)
    : JournalCommand(journal)
    , mIndices(indices)
    , mTarget(target)
{
    setText(ZResourceManager::GetString(MoveSeveralTextId).arg(indices.size()).arg(target + 1));
    // Both move lists are built from this ascending order, whatever order the caller gave.
    std::sort(mIndices.begin(), mIndices.end());
}

void MoveJournalSnapshotsCommand::redo()
{
    VNJournal* journal = Journal();
    if (!journal)
        return;
    for (const auto& move : ForwardMoveList(mIndices, mTarget))
        journal->MoveSnapshot(move.first, move.second);
}

void MoveJournalSnapshotsCommand::undo()
{
    VNJournal* journal = Journal();
    if (!journal)
        return;
    for (const auto& move : ReverseMoveList(mIndices, mTarget))
        journal->MoveSnapshot(move.first, move.second);
}
