#pragma once
#include "framework/core/platform/FileError.h"
#include "framework/core/platform/IArchiveFaults.h"

// Fails an archive once it reaches one step at one index, with the given errno.
class ArchiveFaultAt : public IArchiveFaults
{
public:
    ArchiveFaultAt(ArchiveStep step, qint64 index, int code)
        : mStep(step)
        , mIndex(index)
        , mCode(code)
    {
    }
    bool InjectFault(ArchiveStep step, qint64 index, FileError& error) override
    {
        if (step != mStep || index != mIndex)
            return false;
        error = FileError::FromErrno(mCode, QStringLiteral("injected"));
        return true;
    }

private:
    ArchiveStep mStep;
    qint64 mIndex;
    int mCode;
};
