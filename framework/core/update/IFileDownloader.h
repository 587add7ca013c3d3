#pragma once
#include "framework/core/events/ZEvent.h"
#include "framework/core/update/DownloadCompleteEventArgs.h"
#include "framework/core/update/DownloadProgressEventArgs.h"

#include <QObject>
#include <QString>

class QUrl;

// Fetches one URL into one local file at a time and reports through its two events. StartDownload
// and AbortDownload may be called from any thread; every event is raised on the downloader's thread.
class IFileDownloader : public ZEventHandlerHost
{
public:
    virtual ~IFileDownloader();

    // Hands the request to the downloader's thread; its outcome arrives as one DownloadComplete.
    // A request made while a transfer runs is dropped (and logged) and raises nothing.
    virtual bool StartDownload(const QUrl& url, const QString& localFilePath) = 0;
    // Ends the running transfer soon after; its completion then reports failure.
    virtual void AbortDownload() = 0;
    virtual bool IsDownloading() = 0;

    ZEvent<const DownloadProgressEventArgs&, ZNullTypelist> DownloadProgress;
    ZEvent<DownloadCompleteEventArgs&, ZNullTypelist> DownloadComplete;
};

Q_DECLARE_INTERFACE(IFileDownloader, "IFileDownloader")
