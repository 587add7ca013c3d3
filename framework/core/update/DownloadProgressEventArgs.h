#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <QtGlobal>

// Progress of one transfer. Raised on the downloader's thread.
class DownloadProgressEventArgs : public ZEventArgs
{
public:
    DownloadProgressEventArgs(qint64 bytesReceived, qint64 bytesTotal)
        : mBytesReceived(bytesReceived)
        , mBytesTotal(bytesTotal)
    {
    }

    qint64 mBytesReceived = 0;
    // As the server announced it; -1 when unknown.
    qint64 mBytesTotal = -1;
};
