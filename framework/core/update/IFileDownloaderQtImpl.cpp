#include "framework/core/update/IFileDownloaderQtImpl.h"

#include "framework/core/paths/PrivateFiles.h"
#include "framework/core/update/ZTransferPolicy.h"

#include <QDebug>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include <unistd.h>

namespace {

QString ErrorName(QNetworkReply::NetworkError code)
{
    const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
    return name ? QString::fromLatin1(name) : QString::number(code);
}

int HttpStatus(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool IsSuccessStatus(int status)
{
    return status >= 200 && status <= 299;
}

} // namespace

IFileDownloaderQtImpl::IFileDownloaderQtImpl(QObject* parent)
    : QObject(parent)
    , mNetworkAccessManager(new QNetworkAccessManager(this))
    , mDigest(QCryptographicHash::Md5)
{
    qRegisterMetaType<QNetworkReply::NetworkError>();
    connect(this, &IFileDownloaderQtImpl::signalMarshalStartDownloadToQApplicationThread, this,
        &IFileDownloaderQtImpl::slotStartDownloadOnQApplicationThread, Qt::QueuedConnection);
}

IFileDownloaderQtImpl::~IFileDownloaderQtImpl()
{
    if (mReply) {
        // Nothing of this object may run from the reply any more: its events are going away.
        mReply->disconnect(this);
        mReply->abort();
        RemoveLocalFile();
    }
    mLocalFile.close();
}

bool IFileDownloaderQtImpl::StartDownload(const QUrl& url, const QString& localFilePath)
{
    // An abort from here on belongs to this transfer, also one asked before the transfer starts.
    if (!mBusy)
        mAbortRequested = false;
    emit signalMarshalStartDownloadToQApplicationThread(url, localFilePath);
    return true;
}

void IFileDownloaderQtImpl::AbortDownload()
{
    mAbortRequested = true;
    // A stalled transfer sends no further report, so the abort is also carried out on its own; the
    // posted call finds the flag cleared when the transfer has ended meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (mAbortRequested && mReply) {
                RemoveIncompletePackage();
                AbortReply();
            }
        },
        Qt::QueuedConnection);
}

bool IFileDownloaderQtImpl::IsDownloading()
{
    return mBusy;
}

void IFileDownloaderQtImpl::slotStartDownloadOnQApplicationThread(
    const QUrl& url, const QString& localFilePath)
{
    static const char* const method = "IFileDownloaderQtImpl::slotStartDownloadOnQApplicationThread";
    if (mBusy) {
        qWarning().noquote() << method << ": a transfer is running; request for" << url.toString()
                             << "dropped.";
        return;
    }
    if (!ZTransferPolicy::IsAllowedUrl(url)) {
        qWarning().noquote() << method << ": refusing to download from" << url.toString()
                             << "(only HTTPS, or HTTP on this computer).";
        Complete(false, QString());
        return;
    }
    if (mAbortRequested) {
        qDebug().noquote() << method << ": download of" << url.toString() << "cancelled before it started.";
        mAbortRequested = false;
        Complete(false, QString());
        return;
    }
    mBusy = true;
    mFailed = false;
    mDigest.reset();
    mLocalPath = localFilePath;
    // A new file readable by the user only, without execute rights; a link planted at its name is
    // removed, never written through.
    const int descriptor = CreateFreshPrivateFile(localFilePath);
    if (descriptor < 0 || !mLocalFile.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (descriptor >= 0)
            ::close(descriptor);
        qWarning().noquote() << method << " Error opening " << mLocalPath << ", download aborted.";
        mBusy = false;
        Complete(false, QString());
        return;
    }
    qDebug().noquote() << method << " Downloading from: " << url.toString() << " to: " << mLocalPath;

    QNetworkRequest request(url);
    // Each redirect is checked against the transfer rules before it is followed.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaximumRedirects);
    request.setTransferTimeout(TransferTimeoutMs);
    QNetworkReply* reply = mNetworkAccessManager->get(request);
    if (!reply) {
        qWarning().noquote() << method << ": no reply for" << url.toString();
        RemoveLocalFile();
        mBusy = false;
        Complete(false, QString());
        return;
    }
    mReply = reply;
    connect(reply, &QNetworkReply::finished, this, &IFileDownloaderQtImpl::slotRequestFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &IFileDownloaderQtImpl::slotOnError);
    connect(reply, &QNetworkReply::downloadProgress, this, &IFileDownloaderQtImpl::slotOnDownloadProgress);
    connect(reply, &QNetworkReply::readyRead, this, &IFileDownloaderQtImpl::slotOnReadyRead);
    connect(reply, &QNetworkReply::redirected, this, &IFileDownloaderQtImpl::slotOnRedirected);
}

bool IFileDownloaderQtImpl::IsCurrentReply() const
{
    return mReply && sender() == mReply.data();
}

bool IFileDownloaderQtImpl::WriteAvailable()
{
    const QByteArray data = mReply->readAll();
    // The body of an error or redirect answer is not the file asked for.
    if (data.isEmpty() || mFailed || !IsSuccessStatus(HttpStatus(mReply)))
        return true;
    if (mLocalFile.write(data) != data.size()) {
        qWarning().noquote() << "IFileDownloaderQtImpl::WriteAvailable : cannot write" << mLocalPath << ":"
                             << mLocalFile.errorString();
        return false;
    }
    mDigest.addData(data);
    return true;
}

void IFileDownloaderQtImpl::slotOnReadyRead()
{
    if (IsCurrentReply() && !WriteAvailable()) {
        mFailed = true;
        AbortReply();
    }
}

void IFileDownloaderQtImpl::slotOnRedirected(const QUrl& url)
{
    if (!IsCurrentReply())
        return;
    if (ZTransferPolicy::IsAllowedRedirect(mReply->url(), url)) {
        qDebug().noquote() << "IFileDownloaderQtImpl::slotOnRedirected : following redirect to"
                           << url.toString();
        emit mReply->redirectAllowed();
        return;
    }
    qWarning().noquote() << "IFileDownloaderQtImpl::slotOnRedirected : refusing redirect from"
                         << mReply->url().toString() << "to" << url.toString();
    mFailed = true;
    AbortReply();
}

void IFileDownloaderQtImpl::slotOnDownloadProgress(qint64 received, qint64 total)
{
    if (!IsCurrentReply())
        return;
    const QNetworkReply::NetworkError code = mReply->error();
    if (code != QNetworkReply::NoError)
        qWarning().noquote() << "IFileDownloaderQtImpl::slotOnDownloadProgress"
                             << "Download error: " << ErrorName(code);
    if (mAbortRequested || code != QNetworkReply::NoError) {
        RemoveIncompletePackage();
        AbortReply();
        return;
    }
    DownloadProgress.Raise(DownloadProgressEventArgs(received, total));
}

void IFileDownloaderQtImpl::slotOnError(QNetworkReply::NetworkError code)
{
    // The reply's finish follows every error and ends the transfer there, once.
    if (IsCurrentReply())
        qWarning().noquote() << "IFileDownloaderQtImpl::slotOnError"
                             << "Download error: " << ErrorName(code);
}

void IFileDownloaderQtImpl::AbortReply()
{
    // abort() finishes the reply at once, so the finish handler completes the transfer from here.
    if (mReply)
        mReply->abort();
}

void IFileDownloaderQtImpl::slotRequestFinished()
{
    if (!IsCurrentReply())
        return;
    QNetworkReply* reply = mReply.data();
    const QNetworkReply::NetworkError code = reply->error();
    const int status = HttpStatus(reply);
    bool success = !mFailed && !mAbortRequested && code == QNetworkReply::NoError && IsSuccessStatus(status);
    if (success)
        success = WriteAvailable() && mLocalFile.flush();
    mReply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();

    QString digest;
    if (success) {
        mLocalFile.close();
        digest = QString::fromLatin1(mDigest.result().toHex());
    } else {
        if (code == QNetworkReply::NoError && !IsSuccessStatus(status))
            qWarning().noquote() << "IFileDownloaderQtImpl::slotRequestFinished : answer" << status << "from"
                                 << reply->url().toString() << "is not the file.";
        RemoveLocalFile();
    }
    mDigest.reset();
    mBusy = false;
    mAbortRequested = false;
    Complete(success, digest);
}

void IFileDownloaderQtImpl::RemoveIncompletePackage()
{
    mLocalFile.close();
    const bool removed = QFile::remove(mLocalPath);
    qDebug().noquote().nospace() << "Removing incomplete local package: " << removed;
}

void IFileDownloaderQtImpl::RemoveLocalFile()
{
    if (!mLocalFile.isOpen() && !QFile::exists(mLocalPath))
        return;
    mLocalFile.close();
    const bool removed = QFile::remove(mLocalPath);
    qDebug().noquote() << "Removing incomplete local file " << mLocalPath << " : " << removed;
}

void IFileDownloaderQtImpl::Complete(bool success, const QString& digest)
{
    DownloadCompleteEventArgs arguments(success, digest);
    DownloadComplete.Raise(arguments);
}
