/*
 * Takes all snapshots out on redo and brings them back on undo. Both journal calls are given
 * mCount, the one value that links them, so an undo must follow its own redo.
 */
#include "CrossPlatform/journal/DeleteAllJournalSnapshotsCommand.h"

#include "CrossPlatform/journal/VNJournal.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int DeleteAllTextId = 19037;
}

DeleteAllJournalSnapshotsCommand::DeleteAllJournalSnapshotsCommand(VNJournal* journal)
    : JournalCommand(journal)
{
    setText(ZResourceManager::GetString(DeleteAllTextId));
}

void DeleteAllJournalSnapshotsCommand::redo()
{
    if (VNJournal* journal = Journal())
        journal->RemoveAllSnapshots(mCount);
}

void DeleteAllJournalSnapshotsCommand::undo()
{
    if (VNJournal* journal = Journal())
        journal->RestoreAllSnapshots(mCount);
}
