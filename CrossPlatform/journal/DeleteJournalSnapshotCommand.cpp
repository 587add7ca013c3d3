/*
 * Removes and restores one snapshot by handing the journal the same record and index both ways, so
 * the index must be the one the snapshot holds when redo runs.
 */
#include "CrossPlatform/journal/DeleteJournalSnapshotCommand.h"

#include "CrossPlatform/journal/VNJournal.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int DeleteTextId = 19036;
}

DeleteJournalSnapshotCommand::DeleteJournalSnapshotCommand(
    VNJournal* journal, VNJournalSnapshot* snapshot, int index)
    : JournalCommand(journal)
    , mSnapshot(snapshot)
    , mIndex(index)
{
    // The text counts from one: index 0 reads as 1.
    setText(ZResourceManager::GetString(DeleteTextId).arg(index + 1));
}

void DeleteJournalSnapshotCommand::redo()
{
    if (VNJournal* journal = Journal())
        journal->RemoveSnapshot(mSnapshot, mIndex);
}

void DeleteJournalSnapshotCommand::undo()
{
    if (VNJournal* journal = Journal())
        journal->RestoreSnapshot(mSnapshot, mIndex);
}
