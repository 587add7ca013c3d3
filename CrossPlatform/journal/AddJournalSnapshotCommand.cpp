#include "CrossPlatform/journal/AddJournalSnapshotCommand.h"

#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalSnapshot.h"

AddJournalSnapshotCommand::AddJournalSnapshotCommand(VNJournal* journal, VNJournalSnapshot* snapshot)
    : mJournal(journal)
    , mSnapshot(snapshot)
{
    if (snapshot)
        setText(snapshot->mTitle);
}

AddJournalSnapshotCommand::~AddJournalSnapshotCommand()
{
    if (mOwnsSnapshot)
        delete mSnapshot;
}

void AddJournalSnapshotCommand::redo()
{
    if (!mJournal || !mSnapshot || !mOwnsSnapshot)
        return;
    mIndex = mJournal->GetSnapshotCount();
    mJournal->InsertSnapshot(mIndex, mSnapshot);
    mOwnsSnapshot = false;
}

void AddJournalSnapshotCommand::undo()
{
    // Only the very snapshot this command added is taken back.
    if (!mJournal || mOwnsSnapshot || mJournal->GetSnapshot(mIndex) != mSnapshot)
        return;
    mJournal->TakeSnapshot(mIndex);
    mOwnsSnapshot = true;
}
