/*
 * Writes one of two stored titles to the snapshot at a fixed index, redo the new one and undo the
 * old one, without comparing against the title the journal holds at that moment.
 */
#include "CrossPlatform/journal/ChangeSnapshotTitleCommand.h"

#include "CrossPlatform/journal/VNJournal.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int UndoTitleTextId = 19040;
}

ChangeSnapshotTitleCommand::ChangeSnapshotTitleCommand(
    VNJournal* journal, int index, const QString& oldTitle, const QString& newTitle)
    : JournalCommand(journal)
    , mIndex(index)
    , mOldTitle(oldTitle)
    , mNewTitle(newTitle)
{
    setText(ZResourceManager::GetString(UndoTitleTextId));
}

void ChangeSnapshotTitleCommand::redo()
{
    if (VNJournal* journal = Journal())
        journal->SetSnapshotTitle(mIndex, mNewTitle);
}

void ChangeSnapshotTitleCommand::undo()
{
    // Without a journal the undo passes silently.
    if (VNJournal* journal = Journal())
        journal->SetSnapshotTitle(mIndex, mOldTitle);
}
