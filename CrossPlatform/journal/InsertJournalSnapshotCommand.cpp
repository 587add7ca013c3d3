/*
 * Hands a new snapshot to the journal on the first redo, then moves that same record between the
 * journal's list and its removed list on later undos and redos.
 */
#include "CrossPlatform/journal/InsertJournalSnapshotCommand.h"

#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalSnapshot.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int InsertTextId = 19034;
}

InsertJournalSnapshotCommand::InsertJournalSnapshotCommand(
    VNJournal* journal, VNJournalSnapshot* snapshot, int index)
    : JournalCommand(journal)
    , mSnapshot(snapshot)
    , mIndex(index)
{
    setText(ZResourceManager::GetString(InsertTextId));
}

InsertJournalSnapshotCommand::~InsertJournalSnapshotCommand()
{
    VNJournal* journal = Journal();
    // A snapshot that is back in the journal's list is not found here, so dropping the command
    // leaves it alone.
    if (journal && journal->IndexOfRemovedSnapshot(mSnapshot) >= 0)
        journal->DestroySnapshot(mSnapshot);
    else if (!journal && mFirst)
        // Never handed to a journal: nobody else will free it.
        delete mSnapshot;
}

void InsertJournalSnapshotCommand::redo()
{
    VNJournal* journal = Journal();
    if (!journal)
        return;
    if (mFirst) {
        journal->InsertSnapshot(mSnapshot, mIndex, true);
        // From here on a redo restores the parked record instead of inserting it again.
        mFirst = false;
    } else {
        journal->RestoreSnapshot(mSnapshot, mIndex);
    }
}

void InsertJournalSnapshotCommand::undo()
{
    if (VNJournal* journal = Journal())
        journal->RemoveSnapshot(mSnapshot, mIndex);
}
