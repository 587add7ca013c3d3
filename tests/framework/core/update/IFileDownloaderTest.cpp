/*
 * Runs the Qt downloader against a loopback HTTP server and checks three sides of each transfer:
 * the events raised, the file left on disk and the requests the server counted. DownloadRecorder
 * subscribes to both downloader events and keeps their latest values. A test starts a transfer and
 * then waits, and that wait runs the event loop which the server and the downloader both need to
 * make progress. The recorder is declared after the downloader, so it is destroyed first and its
 * plain pointer stays valid. The address rules are tested on their own, without any transfer.
 */
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/update/IFileDownloaderQtImpl.h"
#include "framework/core/update/ZTransferPolicy.h"
#include "tests/framework/core/update/LoopbackHttpServer.h"
#include "tests/support/LogCapture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Gives lower-case hex. The comparison with the reported digest is case-sensitive, so the
// downloader has to report lower case too.
QString Md5(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// A file that cannot be opened gives the same empty array as an empty file, so a test expecting
// empty content needs another check that the file exists.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DownloadRecorder : public ZEventHandlerHost
{
public:
    explicit DownloadRecorder(IFileDownloader& downloader)
    {
        downloader.DownloadComplete.AddHandler(ZOneArgDelegate(this, &DownloadRecorder::OnComplete));
        downloader.DownloadProgress.AddHandler(ZOneArgDelegate(this, &DownloadRecorder::OnProgress));
        mDownloader = &downloader;
    }

    void OnComplete(DownloadCompleteEventArgs& arguments)
    {
        ++mCompletions;
        mSuccess = arguments.mSuccess;
        mDigest = arguments.mDigest;
        // Compared with the application's thread, so that a start made on another thread can be
        // shown to report back on this one.
        mOnMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    void OnProgress(const DownloadProgressEventArgs& arguments)
    {
        ++mProgressReports;
        mLastReceived = arguments.mBytesReceived;
        // The abort is made from inside the downloader's own progress event, so AbortDownload()
        // has to cope with being called while a report is still being delivered.
        if (mAbortOnProgress)
            mDownloader->AbortDownload();
    }

    // Waits for the first completion, then hands out what is already posted, so that a second
    // completion of the same transfer would be counted.
    bool WaitForCompletion()
    {
        // The counter is not reset here. After an earlier completion this returns at once, so a
        // test with two transfers has to clear mCompletions or wait for a count of 2 itself.
        const bool completed = QTest::qWaitFor([this] { return mCompletions > 0; }, 10000);
        // Queued calls are delivered first, then processEvents() handles socket and timer events,
        // including those the queued calls have just made ready.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return completed;
    }

    IFileDownloader* mDownloader = nullptr;
    int mCompletions = 0;
    int mProgressReports = 0;
    qint64 mLastReceived = 0;
    bool mSuccess = false;
    bool mOnMainThread = false;
    bool mAbortOnProgress = false;
    QString mDigest;
};

} // namespace

TEST(ZTransferPolicy, AllowsHttpsAnywhereAndPlainHttpOnlyOnLoopback)
{
    struct Case
    {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        { "https://updates.example.org/SoftwareUpdates.xml", true },
        { "HTTPS://updates.example.org/x", true },
        { "http://127.0.0.1:8080/x", true },
        { "http://127.8.9.10/x", true },
        { "http://localhost/x", true },
        { "http://[::1]:81/x", true },
        { "http://updates.example.org/x", false },
        { "http://10.0.0.1/x", false },
        { "http://127.0.0.1.example.org/x", false },
        { "http://localhost.example.org/x", false },
        { "http://127.0.0.1@example.org/x", false },
        { "ftp://127.0.0.1/x", false },
        { "file:///etc/passwd", false },
        { "/relative/path", false },
        { "", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZTransferPolicy::IsAllowedUrl(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;

    // A redirect is judged by both of its ends. The loopback address is allowed as a first
    // address, yet refused as the target of an HTTPS one, while going from loopback HTTP up to
    // HTTPS is accepted.
    const QUrl secure(QStringLiteral("https://a.example.org/x"));
    const QUrl loopback(QStringLiteral("http://127.0.0.1/x"));
    EXPECT_TRUE(ZTransferPolicy::IsAllowedRedirect(secure, QUrl(QStringLiteral("https://b.example.org/y"))));
    EXPECT_TRUE(ZTransferPolicy::IsAllowedRedirect(loopback, QUrl(QStringLiteral("http://localhost/y"))));
    EXPECT_TRUE(
        ZTransferPolicy::IsAllowedRedirect(loopback, QUrl(QStringLiteral("https://b.example.org/y"))));
    EXPECT_FALSE(ZTransferPolicy::IsAllowedRedirect(secure, loopback)); // never down to plain HTTP
    EXPECT_FALSE(
        ZTransferPolicy::IsAllowedRedirect(loopback, QUrl(QStringLiteral("http://b.example.org/y"))));
}

TEST(IFileDownloaderQtImpl, CountsOnlySuccessfulAnswersAndCompletesOnce)
{
    LoopbackHttpServer server;
    // 16 bytes repeated 5000 times, so 80,000 bytes.
    const QByteArray body = QByteArray("installer bytes ").repeated(5000);
    server.SetBody("/file.bin", body);
    server.SetBody("/empty.bin", QByteArray());
    server.Set("/missing.bin", { 404, "not here", {}, LoopbackHttpServer::Delivery::Whole });
    server.Set("/broken.bin", { 500, "oops", {}, LoopbackHttpServer::Delivery::Whole });
    // With an empty location the server sends no Location header, so the 302 is itself the final
    // answer and has to count as a failure.
    server.SetRedirect("/moved-nowhere.bin", 302, QByteArray());
    server.SetRedirect("/moved.bin", 302, server.Url(QStringLiteral("/file.bin")).toLatin1());
    server.SetRedirect("/moved-relative.bin", 301, "/file.bin");
    // Uses the server's real port, so the scheme is what sets this target apart from one that
    // would be followed.
    server.SetRedirect(
        "/moved-away.bin", 302, QStringLiteral("ftp://127.0.0.1:%1/file.bin").arg(server.Port()).toLatin1());
    // Redirects to itself, so the transfer ends only if the downloader limits how many redirects
    // it follows.
    server.SetRedirect("/loop.bin", 302, "/loop.bin");

    struct Case
    {
        const char* name;
        QString url;
        bool success;
        QByteArray content;
    };
    const Case cases[] = {
        { "whole file", server.Url(QStringLiteral("/file.bin")), true, body },
        { "empty body", server.Url(QStringLiteral("/empty.bin")), true, QByteArray() },
        { "not found", server.Url(QStringLiteral("/missing.bin")), false, {} },
        { "server error", server.Url(QStringLiteral("/broken.bin")), false, {} },
        { "redirect answer without a target", server.Url(QStringLiteral("/moved-nowhere.bin")), false, {} },
        { "redirect to an allowed address", server.Url(QStringLiteral("/moved.bin")), true, body },
        { "relative redirect", server.Url(QStringLiteral("/moved-relative.bin")), true, body },
        { "redirect to a refused scheme", server.Url(QStringLiteral("/moved-away.bin")), false, {} },
        { "endless redirects", server.Url(QStringLiteral("/loop.bin")), false, {} },
        { "refused scheme", QStringLiteral("ftp://127.0.0.1:%1/file.bin").arg(server.Port()), false, {} },
        { "local file address", QStringLiteral("file:///etc/hostname"), false, {} },
    };
    for (const Case& c : cases) {
        // Each row gets its own folder, downloader and recorder, so no file, busy state or count
        // carries over from the row before.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("download.bin"));
        IFileDownloaderQtImpl downloader;
        DownloadRecorder recorder(downloader);
        // The start is accepted even for the refused ftp and file addresses. Their refusal arrives
        // as an unsuccessful completion, so a caller learns of it in the same place as of a
        // network failure.
        EXPECT_TRUE(downloader.StartDownload(QUrl(c.url), path)) << c.name;
        ASSERT_TRUE(recorder.WaitForCompletion()) << c.name;
        EXPECT_EQ(recorder.mCompletions, 1) << c.name;
        EXPECT_EQ(recorder.mSuccess, c.success) << c.name;
        EXPECT_FALSE(downloader.IsDownloading()) << c.name;
        if (c.success) {
            EXPECT_EQ(recorder.mDigest, Md5(c.content)) << c.name;
            EXPECT_EQ(ReadFile(path), c.content) << c.name;
            // Owner read and write are the only rights allowed, which is mode 0600 on Unix. For
            // the empty body this check also proves that the file exists, because a missing file
            // has no rights at all and ReadFile() could not tell the two apart.
            const QFileDevice::Permissions rights = QFile::permissions(path);
            EXPECT_TRUE(rights.testFlag(QFileDevice::ReadOwner) && rights.testFlag(QFileDevice::WriteOwner))
                << c.name;
            EXPECT_FALSE(rights
                & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther
                    | QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                    | QFileDevice::WriteOther))
                << c.name;
        } else {
            // A failed transfer must leave nothing that could be taken for a result: neither a
            // digest nor a file, even when the server did send a body with its error status.
            EXPECT_TRUE(recorder.mDigest.isEmpty()) << c.name;
            EXPECT_FALSE(QFile::exists(path)) << c.name;
        }
    }
    EXPECT_EQ(server.Requests("/file.bin"), 3); // the direct fetch and the two followed redirects
}

TEST(IFileDownloaderQtImpl, FailsAtOnceWhenTheFileCannotBeMade)
{
    LoopbackHttpServer server;
    server.SetBody("/file.bin", "data");
    QTemporaryDir folder;
    IFileDownloaderQtImpl downloader;
    DownloadRecorder recorder(downloader);
    // The parent folders do not exist, so the target file cannot be opened. The failure still
    // arrives through the completion event.
    downloader.StartDownload(
        QUrl(server.Url(QStringLiteral("/file.bin"))), folder.filePath(QStringLiteral("no/such/folder/x")));
    ASSERT_TRUE(recorder.WaitForCompletion());
    EXPECT_EQ(recorder.mCompletions, 1);
    EXPECT_FALSE(recorder.mSuccess);
    EXPECT_TRUE(recorder.mDigest.isEmpty());
    EXPECT_EQ(recorder.mProgressReports, 0);
    // The file is opened before anything is sent, so the server sees no request when opening
    // fails.
    EXPECT_EQ(server.Requests("/file.bin"), 0);
    // Goes up to QObject and back down by run-time type information. The cast gives null if the
    // meta-object of IFileDownloaderQtImpl does not know IFileDownloader.
    EXPECT_EQ(qobject_cast<IFileDownloader*>(static_cast<QObject*>(&downloader)), &downloader);
}

TEST(IFileDownloaderQtImpl, DropsASecondStartWhileBusy)
{
    LoopbackHttpServer server;
    const QByteArray body = QByteArray("slow ").repeated(4000);
    // Of the 20,000 bytes, 5,000 are sent at once and 15,000 only after 300 ms, so the first
    // transfer is still under way when the second start is handled.
    server.Set("/slow.bin", { 200, body, {}, LoopbackHttpServer::Delivery::Late });
    server.SetBody("/other.bin", "other");
    server.SetBody("/third.bin", "third");
    QTemporaryDir folder;
    IFileDownloaderQtImpl downloader;
    DownloadRecorder recorder(downloader);
    const QString first = folder.filePath(QStringLiteral("first.bin"));
    const QString second = folder.filePath(QStringLiteral("second.bin"));
    downloader.StartDownload(QUrl(server.Url(QStringLiteral("/slow.bin"))), first);
    downloader.StartDownload(QUrl(server.Url(QStringLiteral("/other.bin"))), second);
    ASSERT_TRUE(recorder.WaitForCompletion());
    EXPECT_EQ(recorder.mCompletions, 1);
    EXPECT_TRUE(recorder.mSuccess);
    EXPECT_EQ(ReadFile(first), body);
    // A start that was kept for later would run now and turn this one away.
    const QString third = folder.filePath(QStringLiteral("third.bin"));
    downloader.StartDownload(QUrl(server.Url(QStringLiteral("/third.bin"))), third);
    // Waits for a count of 2 because the first transfer's completion is still counted, and
    // WaitForCompletion() would return at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.mCompletions == 2; }, 10000));
    EXPECT_EQ(ReadFile(third), QByteArray("third"));
    // Checked only now, after a further transfer has run, so that a delayed start of the second
    // download would have had time to leave its file or its request.
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_EQ(server.Requests("/other.bin"), 0);
}

TEST(IFileDownloaderQtImpl, AbortOfAStalledTransferRemovesThePartialFile)
{
    LoopbackHttpServer server;
    // Sends 25,000 bytes, then 25,000 more after 300 ms, and then keeps the connection open. The
    // stated 100,000 bytes are never reached, so the transfer cannot succeed by itself.
    server.Set("/stall.bin", { 200, QByteArray(100000, 'x'), {}, LoopbackHttpServer::Delivery::Stall });
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("partial.bin"));
    IFileDownloaderQtImpl downloader;
    DownloadRecorder recorder(downloader);
    recorder.mAbortOnProgress = true;
    LogCapture log;
    downloader.StartDownload(QUrl(server.Url(QStringLiteral("/stall.bin"))), path);
    ASSERT_TRUE(recorder.WaitForCompletion());
    // The "true" in this line is the result of the removal. The similar message about a local file
    // must not appear beside it.
    EXPECT_TRUE(log.Contains(QStringLiteral("Removing incomplete local package: true")));
    EXPECT_FALSE(log.Contains(QStringLiteral("Removing incomplete local file")));
    EXPECT_GT(recorder.mProgressReports, 0);
    EXPECT_GT(recorder.mLastReceived, 0);
    EXPECT_EQ(recorder.mCompletions, 1);
    EXPECT_FALSE(recorder.mSuccess);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(downloader.IsDownloading());
}

TEST(IFileDownloaderQtImpl, AbortBeforeTheTransferStartsCancelsIt)
{
    // The user's cancel may come before the posted start has run; it must not be lost.
    LoopbackHttpServer server;
    server.Set("/stall.bin", { 200, QByteArray(100000, 'x'), {}, LoopbackHttpServer::Delivery::Stall });
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("early.bin"));
    IFileDownloaderQtImpl downloader;
    DownloadRecorder recorder(downloader);
    downloader.StartDownload(QUrl(server.Url(QStringLiteral("/stall.bin"))), path);
    downloader.AbortDownload();
    ASSERT_TRUE(recorder.WaitForCompletion());
    EXPECT_EQ(recorder.mCompletions, 1);
    EXPECT_FALSE(recorder.mSuccess);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(downloader.IsDownloading());
    // No request at all shows that the start was cancelled before it reached the network, rather
    // than begun and then aborted.
    EXPECT_EQ(server.Requests("/stall.bin"), 0);

    // The next transfer is not cancelled by it.
    server.SetBody("/whole.bin", "whole");
    downloader.StartDownload(QUrl(server.Url(QStringLiteral("/whole.bin"))), path);
    // Without this reset the wait would end on the cancelled transfer's completion. It may come
    // after StartDownload() because the start is only posted, and no completion can arrive before
    // the event loop runs again.
    recorder.mCompletions = 0;
    ASSERT_TRUE(recorder.WaitForCompletion());
    EXPECT_TRUE(recorder.mSuccess);
    EXPECT_EQ(ReadFile(path), QByteArray("whole"));
}

TEST(IFileDownloaderQtImpl, StartFromAnotherThreadRunsOnTheDownloadersThread)
{
    LoopbackHttpServer server;
    server.SetBody("/file.bin", "threaded");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("file.bin"));
    IFileDownloaderQtImpl downloader;
    DownloadRecorder recorder(downloader);
    std::thread caller(
        [&] { downloader.StartDownload(QUrl(server.Url(QStringLiteral("/file.bin"))), path); });
    // The main event loop stands still during the join, so StartDownload() has to return without
    // waiting for the downloader's thread, or both threads would block each other. Joining first
    // also means that the transfer runs after the calling thread has ended.
    caller.join();
    ASSERT_TRUE(recorder.WaitForCompletion());
    EXPECT_TRUE(recorder.mSuccess);
    EXPECT_TRUE(recorder.mOnMainThread);
    EXPECT_EQ(ReadFile(path), QByteArray("threaded"));
}
