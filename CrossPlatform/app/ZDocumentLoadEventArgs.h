#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <QtGlobal>

// Raised by the experiment document once a file has been read, on the main thread.
class ZDocumentLoadEventArgs : public ZEventArgs
{
public:
    ZDocumentLoadEventArgs(bool quickStart, qint32 entryButtonId)
        : mQuickStart(quickStart)
        , mEntryButtonID(entryButtonId)
    {
    }

    bool mQuickStart;
    qint32 mEntryButtonID;
};
