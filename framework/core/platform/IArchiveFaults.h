#pragma once
#include <QtGlobal>

struct FileError;

// The points at which an archive asks its fault source whether to fail; tests put faults there to
// show that a failure at any point leaves the user's files as they were.
enum class ArchiveStep {
    AddEntry, // before the entry at the index is added to a new archive
    ExtractEntry, // before the entry at the index is unpacked
    Close, // before the new archive is written out
    Commit // before the written archive replaces its target
};

// A source of injected faults; none is set outside tests. Called on the archive's thread.
class IArchiveFaults
{
public:
    virtual ~IArchiveFaults() = default;
    // True, with the error filled in, when the archive is to fail at this step.
    virtual bool InjectFault(ArchiveStep step, qint64 index, FileError& error) = 0;
};
