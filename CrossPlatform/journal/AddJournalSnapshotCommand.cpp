#include "CrossPlatform/journal/AddJournalSnapshotCommand.h"

AddJournalSnapshotCommand::AddJournalSnapshotCommand(VNJournal* journal, const VNJournal::Snapshot& snapshot)
    : mJournal(journal)
    , mSnapshot(snapshot)
{
    setText(snapshot.mTitle);
}

void AddJournalSnapshotCommand::redo()
{
    if (!mJournal)
        return;
    mIndex = mJournal->GetSnapshotCount();
    mJournal->InsertSnapshot(mIndex, mSnapshot);
}

void AddJournalSnapshotCommand::undo()
{
    if (mJournal && mIndex >= 0 && mIndex < mJournal->GetSnapshotCount())
        mJournal->RemoveSnapshot(mIndex);
}
