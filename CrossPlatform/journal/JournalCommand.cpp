/*
 * Stores the journal without owning it: deleting a command never deletes the journal.
 */
#include "CrossPlatform/journal/JournalCommand.h"

#include "CrossPlatform/journal/VNJournal.h"

JournalCommand::JournalCommand(VNJournal* journal)
    : mJournal(journal)
{
}

JournalCommand::~JournalCommand() = default;
