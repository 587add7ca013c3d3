#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <QString>

// The outcome of one transfer, raised exactly once per transfer on the downloader's thread.
class DownloadCompleteEventArgs : public ZEventArgs
{
public:
    DownloadCompleteEventArgs(bool success, const QString& digest)
        : mSuccess(success)
        , mDigest(digest)
    {
    }

    bool mSuccess = false;
    // MD5 of the bytes written, 32 lower-case hexadecimal digits; empty after a failure.
    QString mDigest;
};
