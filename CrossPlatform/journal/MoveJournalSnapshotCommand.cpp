/*
 * Moves one snapshot by index and undoes it by swapping the two indices. This works because mTo is
 * the place after the move: 1 to 3 is undone by 3 to 1.
 */
#include "CrossPlatform/journal/MoveJournalSnapshotCommand.h"

#include "CrossPlatform/journal/VNJournal.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int MoveTextId = 19038;
}

MoveJournalSnapshotCommand::MoveJournalSnapshotCommand(VNJournal* journal, int from, int to)
    : JournalCommand(journal)
    , mFrom(from)
    , mTo(to)
{
    setText(ZResourceManager::GetString(MoveTextId).arg(from + 1).arg(to + 1));
}

void MoveJournalSnapshotCommand::redo()
{
    if (VNJournal* journal = Journal())
        journal->MoveSnapshot(mFrom, mTo);
}

void MoveJournalSnapshotCommand::undo()
{
    if (VNJournal* journal = Journal())
        journal->MoveSnapshot(mTo, mFrom);
}
