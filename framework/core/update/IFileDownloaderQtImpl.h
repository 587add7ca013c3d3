#pragma once
#include "framework/core/update/IFileDownloader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>

#include <atomic>

class QNetworkAccessManager;

// The downloader on Qt's network access manager. Lives on the thread that creates it (the main
// thread for the program's one downloader); StartDownload may be called from any thread and is
// carried there by a queued signal; every other call, every slot and every event happen there.
class IFileDownloaderQtImpl : public QObject, public IFileDownloader
{
    Q_OBJECT
    Q_INTERFACES(IFileDownloader)

public:
    // Bounds a transfer that stops sending and the redirects followed for one request.
    static constexpr int TransferTimeoutMs = 60000;
    static constexpr int MaximumRedirects = 5;

    explicit IFileDownloaderQtImpl(QObject* parent = nullptr);
    ~IFileDownloaderQtImpl() override;

    bool StartDownload(const QUrl& url, const QString& localFilePath) override;
    void AbortDownload() override;
    bool IsDownloading() override;

signals:
    void signalMarshalStartDownloadToQApplicationThread(const QUrl& url, const QString& localFilePath);

private slots:
    void slotRequestFinished();
    void slotOnDownloadProgress(qint64 received, qint64 total);
    void slotOnError(QNetworkReply::NetworkError code);
    void slotOnReadyRead();
    void slotStartDownloadOnQApplicationThread(const QUrl& url, const QString& localFilePath);
    void slotOnRedirected(const QUrl& url);

private:
    bool IsCurrentReply() const;
    bool WriteAvailable();
    // Stops the transfer; its finish then reports failure.
    void AbortReply();
    // The partial file of a transfer that is being aborted.
    void RemoveIncompletePackage();
    // Nothing when the file is already gone.
    void RemoveLocalFile();
    void Complete(bool success, const QString& digest);

    QNetworkAccessManager* mNetworkAccessManager;
    bool mBusy = false;
    std::atomic_bool mAbortRequested { false };
    // Set when the transfer must not count as a success whatever the reply says (a write error).
    bool mFailed = false;
    QCryptographicHash mDigest;
    // Opened on a descriptor, which leaves the QFile without the name.
    QFile mLocalFile;
    QString mLocalPath;
    QPointer<QNetworkReply> mReply;
};
