/*
 * Runs ZKeepAwake against a real but private D-Bus daemon, on which two fake services record the
 * calls they get. The fixture starts the daemon, reads its address, and connects once for the
 * services and once for the client. The fakes answer on their own thread while the test thread
 * blocks in the client, so their records are guarded by mutexes. A held login inhibitor is
 * observed through a pipe whose write end travels to the client. Failures are checked through the
 * warnings that the code logs.
 */
#include "framework/core/platform/ZKeepAwake.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

namespace {
// Global because a Qt message handler is a plain function and can't carry state of its own.
QStringList CapturedWarnings;

void CaptureWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        CapturedWarnings.append(message);
}

// Collects warnings for as long as it lives and then puts the former handler back, also when a
// failed assertion leaves the test early. While it is active, messages of other types are
// swallowed.
struct WarningCapture
{
    WarningCapture()
    {
        CapturedWarnings.clear();
        mPrevious = qInstallMessageHandler(CaptureWarning);
    }
    ~WarningCapture() { qInstallMessageHandler(mPrevious); }
    QtMessageHandler mPrevious;
};
}

// Stands in for the login manager: hands out the write end of a pipe, so the test sees the
// inhibitor end when the holder closes it.
class FakeLoginManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    // The read ends belong to this object and stay open until here, so a test can still ask about
    // an inhibitor after it was released.
    ~FakeLoginManager() override
    {
        for (int fd : mReadEnds)
            ::close(fd);
    }
    QStringList Requests() const
    {
        QMutexLocker lock(&mMutex);
        return mRequests;
    }
    // Gives -1 before the first request; poll ignores a negative descriptor, so such a query
    // simply times out.
    int LastReadEnd() const
    {
        QMutexLocker lock(&mMutex);
        return mReadEnds.isEmpty() ? -1 : mReadEnds.last();
    }

public slots:
    QDBusUnixFileDescriptor Inhibit(
        const QString& what, const QString& who, const QString& why, const QString& mode)
    {
        Q_UNUSED(why);
        // ends[0] is kept for the test and ends[1] goes to the caller. Nothing is ever written, so
        // the read end becomes readable only when the last copy of the write end is closed.
        int ends[2];
        if (::pipe(ends) != 0)
            return QDBusUnixFileDescriptor();
        QDBusUnixFileDescriptor handle(ends[1]); // keeps a copy of its own
        ::close(ends[1]);
        // Bus calls arrive on the service thread while the test reads these lists from its own,
        // hence the lock. The request is stored as what/mode/who, for example "idle/block/"
        // followed by the caller's name.
        QMutexLocker lock(&mMutex);
        mRequests.append(what + QLatin1Char('/') + mode + QLatin1Char('/') + who);
        mReadEnds.append(ends[0]);
        return handle;
    }

private:
    mutable QMutex mMutex;
    QStringList mRequests;
    QList<int> mReadEnds;
};

class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList Calls() const
    {
        QMutexLocker lock(&mMutex);
        return mCalls;
    }

public slots:
    uint Inhibit(const QString& application, const QString& reason)
    {
        Q_UNUSED(application);
        Q_UNUSED(reason);
        QMutexLocker lock(&mMutex);
        mCalls.append(QStringLiteral("Inhibit"));
        // A fixed cookie lets the test check that the same value comes back, recorded as
        // "UnInhibit 42".
        return 42;
    }
    void UnInhibit(uint cookie)
    {
        QMutexLocker lock(&mMutex);
        mCalls.append(QStringLiteral("UnInhibit %1").arg(cookie));
    }

private:
    mutable QMutex mMutex;
    QStringList mCalls;
};

namespace {
// A private message bus in a temporary folder, with both fake services on a thread of their own so
// that the blocking calls of the code under test get their answers.
class PrivateBusFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        const QString config = mFolder.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The daemon listens on a socket inside the temporary folder, and its policy lets any
        // client own names and send messages, so the fakes can claim the well-known service names.
        file.write(QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
            "<auth>EXTERNAL</auth><policy context=\"default\">"
            "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
            "<allow own=\"*\"/></policy></busconfig>\n")
                       .arg(mFolder.path())
                       .toUtf8());
        file.close();
        mDaemon.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                QStringLiteral("--config-file=") + config });
        ASSERT_TRUE(mDaemon.waitForStarted(5000)) << "dbus-daemon is missing (package dbus-daemon)";
        // The address may arrive in pieces, so this waits until a whole line is there. If the
        // daemon stays silent for five seconds, its error output explains the failure.
        while (!mDaemon.canReadLine())
            ASSERT_TRUE(mDaemon.waitForReadyRead(5000)) << mDaemon.readAllStandardError().toStdString();
        const QString address = QString::fromUtf8(mDaemon.readLine()).trimmed();

        mServiceThread.start();
        // Slots called over the bus run in the thread their object lives in, so both fakes move
        // before they are registered.
        mLogin.moveToThread(&mServiceThread);
        mScreenSaver.moveToThread(&mServiceThread);
        QDBusConnection services
            = QDBusConnection::connectToBus(address, QStringLiteral("velmarin-fake-services"));
        ASSERT_TRUE(services.isConnected());
        ASSERT_TRUE(services.registerService(QStringLiteral("org.freedesktop.login1")));
        ASSERT_TRUE(services.registerObject(
            QStringLiteral("/org/freedesktop/login1"), &mLogin, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(services.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
        ASSERT_TRUE(services.registerObject(
            QStringLiteral("/org/freedesktop/ScreenSaver"), &mScreenSaver, QDBusConnection::ExportAllSlots));
        // A second connection makes the calls cross the daemon as they would between two programs.
        mClient = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("velmarin-keep-awake-client")));
        ASSERT_TRUE(mClient->isConnected());
    }

    void TearDown() override
    {
        // Disconnecting by name doesn't close a connection that is still referenced, so the
        // client's copy is dropped first.
        mClient.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("velmarin-keep-awake-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("velmarin-fake-services"));
        // The thread must have ended before the members are destroyed: destroying a running
        // QThread is fatal, and the fakes could still be handling a call.
        mServiceThread.quit();
        mServiceThread.wait();
        mDaemon.terminate();
        mDaemon.waitForFinished(5000);
    }

    // True once the last handed-out inhibitor has no holder left.
    bool InhibitorReleased(int waitMs) const
    {
        // A closed write end wakes poll through a hang-up, even though only POLLIN is asked for. A
        // timeout means that somebody still holds the inhibitor.
        pollfd entry { mLogin.LastReadEnd(), POLLIN, 0 };
        if (::poll(&entry, 1, waitMs) <= 0)
            return false;
        char byte;
        // A read of zero bytes is the end of the pipe, which proves that no write end is left
        // open.
        return ::read(entry.fd, &byte, 1) == 0;
    }

    QTemporaryDir mFolder;
    QProcess mDaemon;
    QThread mServiceThread;
    FakeLoginManager mLogin;
    FakeScreenSaver mScreenSaver;
    std::unique_ptr<QDBusConnection> mClient;
};
}

TEST_F(PrivateBusFixture, LevelsTakeAndReleaseTheInhibitors)
{
    // One connection plays both the system bus and the session bus, since both fakes sit on the
    // same daemon.
    ZKeepAwake awake(*mClient, *mClient);

    EXPECT_TRUE(awake.SetLevel(1));
    ASSERT_EQ(mLogin.Requests().size(), 1);
    EXPECT_TRUE(mLogin.Requests().first().startsWith(QStringLiteral("idle/block/")));
    EXPECT_TRUE(mScreenSaver.Calls().isEmpty());
    EXPECT_FALSE(InhibitorReleased(0));

    // Level 2 adds the screen saver to what level 1 holds; going back to 1 gives up only that
    // addition.
    EXPECT_TRUE(awake.SetLevel(2));
    EXPECT_EQ(mLogin.Requests().size(), 1) << "the held inhibitor is kept, not taken twice";
    EXPECT_EQ(mScreenSaver.Calls(), QStringList({ "Inhibit" }));

    EXPECT_TRUE(awake.SetLevel(1));
    EXPECT_EQ(mScreenSaver.Calls(), QStringList({ "Inhibit", "UnInhibit 42" }));
    EXPECT_FALSE(InhibitorReleased(0));

    EXPECT_TRUE(awake.SetLevel(0));
    // The end of the pipe shows only after every copy of the descriptor is closed, so some time is
    // allowed.
    EXPECT_TRUE(InhibitorReleased(2000));
    EXPECT_EQ(awake.Level(), 0);
}

TEST_F(PrivateBusFixture, MissingScreenSaverFailsWithALogLine)
{
    // This constructor attaches to the connection that SetUp opened under the same name; it opens
    // no new one.
    QDBusConnection services(QStringLiteral("velmarin-fake-services"));
    services.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
    ASSERT_TRUE(services.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver")));
    ZKeepAwake awake(*mClient, *mClient);
    WarningCapture capture;
    EXPECT_FALSE(awake.SetLevel(2));
    EXPECT_EQ(mLogin.Requests().size(), 1) << "the computer is still kept awake";
    EXPECT_EQ(
        CapturedWarnings.filter(QStringLiteral("ZKeepAwake::HoldScreenSaverInhibitor : refused")).size(), 1)
        << CapturedWarnings.join('|').toStdString();
    // The failed call still left the login inhibitor held, so level 0 has something to release.
    EXPECT_TRUE(awake.SetLevel(0));
    EXPECT_TRUE(InhibitorReleased(2000));
}

TEST(KeepAwake, WithoutBusesDoesNothingAndSaysSo)
{
    const QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/velmarin-bus"), QStringLiteral("velmarin-no-bus"));
    ASSERT_FALSE(none.isConnected());
    ZKeepAwake awake(none, none);
    WarningCapture capture;
    EXPECT_FALSE(awake.SetLevel(2));
    // Level 0 asks for nothing and so succeeds without a bus, while 3 is outside the known levels
    // and is refused.
    EXPECT_TRUE(awake.SetLevel(0));
    EXPECT_FALSE(awake.SetLevel(3));
    EXPECT_EQ(awake.Level(), 0);
    // Three calls were made, but only the one for level 2 needed the buses, so each bus is
    // reported missing once.
    EXPECT_EQ(CapturedWarnings.filter(QStringLiteral("no system bus")).size(), 1)
        << CapturedWarnings.join('|').toStdString();
    EXPECT_EQ(CapturedWarnings.filter(QStringLiteral("no session bus")).size(), 1);
    EXPECT_EQ(CapturedWarnings.filter(QStringLiteral("no such level")).size(), 1);
    QDBusConnection::disconnectFromBus(QStringLiteral("velmarin-no-bus"));
}

#include "KeepAwakeTest.moc"
