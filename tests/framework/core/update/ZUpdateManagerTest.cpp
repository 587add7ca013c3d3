#include "framework/core/update/ZUpdateManager.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/update/IFileDownloaderQtImpl.h"
#include "framework/core/update/IUpdateHandOff.h"
#include "framework/core/update/ZUpdateDescription.h"
#include "tests/framework/core/update/LoopbackHttpServer.h"
#include "tests/framework/core/update/RecordingHandOff.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace SoftwareUpdateState;

namespace {

class StateRecorder : public ZEventHandlerHost
{
public:
    void OnState(ZUpdateManager*, SoftwareUpdateState::Enum state) { mStates.push_back(state); }
    // The observer runs before the cancel, so it sees the folder as it is while the transfer is
    // still active. Both run inside the manager's progress event, so CancelDownload() is called
    // from within that event.
    void OnProgress(const DownloadProgressEventArgs&)
    {
        ++mProgressReports;
        if (mOnProgress)
            mOnProgress();
        if (mCancelOnProgress)
            mCancelOnProgress->CancelDownload();
    }

    // Swapping empties the record, so each call returns just the states entered since the one
    // before, and an expectation covers a single operation.
    std::vector<int> Take()
    {
        std::vector<int> states;
        states.swap(mStates);
        return states;
    }

    std::vector<int> mStates;
    int mProgressReports = 0;
    // While null, downloads run undisturbed; once set, every progress report asks this manager to
    // cancel.
    ZUpdateManager* mCancelOnProgress = nullptr;
    std::function<void()> mOnProgress;
};

// 18 bytes repeated 20,000 times, so 360,000 bytes. With late or stalled delivery the first
// quarter is 90,000 bytes.
const QByteArray InstallerBody = QByteArray("installer payload ").repeated(20000);

QByteArray Md5Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// A loopback server, a download folder, a real downloader and a manager of version 1.2 on
// "Linux64" that records its states.
class UpdateRig
{
public:
    // The download folder is only named here, not created, so a plain rig also covers the case
    // where the manager finds no folder. The handlers are attached in the body because mRecorder
    // is constructed after mManager.
    UpdateRig()
        : mFolder(mTemporary.path() + QStringLiteral("/Updates"))
        , mManager(mDownloader, std::make_unique<RecordingHandOff>(mHandOff), mFolder,
              QUrl(mServer.Url(QStringLiteral("/SoftwareUpdates.xml"))), QStringLiteral("Velmarin"),
              QStringLiteral("Linux64"), ParseVersionText(QStringLiteral("1.2.0.0")),
              QStringLiteral("/opt/velmarin/Velmarin"))
    {
        mManager.StateChanged.AddHandler(ZTwoArgDelegate(&mRecorder, &StateRecorder::OnState));
        mManager.DownloadProgress.AddHandler(ZOneArgDelegate(&mRecorder, &StateRecorder::OnProgress));
    }

    // Contains the port the server was given, so it differs from one rig to the next and cannot be
    // a constant.
    QByteArray InstallerUrl() const { return mServer.Url(QStringLiteral("/dl/Velmarin-1.3.bin")).toLatin1(); }

    // The first entry (1.1) is older than the installed 1.2 and the second (9.0) is for another
    // platform, so a correct check passes over both and decides on the third, which has the given
    // revision. The product id and the platform are written in another case than the manager's
    // own. The address goes in unescaped and must not contain XML special characters.
    void PublishDescription(
        const QByteArray& revision, const QByteArray& installerUrl, const QByteArray& digest)
    {
        mServer.SetBody("/SoftwareUpdates.xml",
            "<?xml version=\"1.0\"?><Applications><Application id=\"VELMARIN\">"
            "<Update Platform=\"LINUX64\" Revision=\"1.1\" InstallerURL=\""
                + installerUrl + "\" MD5FileHash=\"" + digest
                + "\"/>"
                  "<Update Platform=\"Win64\" Revision=\"9.0\" InstallerURL=\"https://example.org/x.exe\"/>"
                  "<Update Platform=\"LINUX64\" Revision=\""
                + revision + "\" InstallerURL=\"" + installerUrl
                + "\" ApplicationPageURL=\"https://example.org/release/1.3\" MD5FileHash=\"" + digest
                + "\"/></Application></Applications>");
    }
    // The digest is published in upper case while Md5Hex() gives lower case, so verification
    // succeeds only if case makes no difference.
    void PublishUpdate() { PublishDescription("1.3.0.0", InstallerUrl(), Md5Hex(InstallerBody).toUpper()); }

    // Runs an operation and waits until the manager has left the transfer state it entered.
    void Check()
    {
        // The wait means something only because the manager is in the Checking state before this
        // call returns. If that state were entered later, the wait would end immediately.
        mManager.CheckForUpdates();
        EXPECT_TRUE(QTest::qWaitFor([this] { return mManager.GetState() != Checking; }, 10000));
    }
    void Download()
    {
        mManager.DownloadUpdate();
        EXPECT_TRUE(QTest::qWaitFor([this] { return mManager.GetState() != Downloading; }, 10000));
    }

    // Hidden files are listed as well, so a leftover whose name begins with a dot is noticed. A
    // folder that does not exist gives an empty list too.
    QStringList FolderFiles() const
    {
        return QDir(mFolder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Members are constructed in this order, and the constructor relies on it: the manager's
    // arguments use the server's port, the folder path, the downloader and the hand-off record, so
    // all of these have to come before mManager.
    LoopbackHttpServer mServer;
    QTemporaryDir mTemporary;
    QString mFolder;
    IFileDownloaderQtImpl mDownloader;
    HandOffRecord mHandOff;
    ZUpdateManager mManager;
    StateRecorder mRecorder;
};

} // namespace

TEST(ZUpdateManager, ChecksDownloadsVerifiesAndLeavesTheInstallToTheUser)
{
    UpdateRig rig;
    rig.PublishUpdate();
    // The pause of 300 ms in the middle of the body gives the downloader time to report progress,
    // which is expected below.
    rig.mServer.Set("/dl/Velmarin-1.3.bin", { 200, InstallerBody, {}, LoopbackHttpServer::Delivery::Late });

    rig.Check();
    EXPECT_EQ(rig.mRecorder.Take(), (std::vector<int> { Checking, UpdateAvailable }));
    EXPECT_EQ(rig.mManager.GetAvailableVersion().ToString(), QStringLiteral("1.3.0.0"));
    EXPECT_EQ(rig.mManager.GetCurrentVersion().ToString(), QStringLiteral("1.2.0.0"));

    rig.Download();
    EXPECT_EQ(rig.mRecorder.Take(), (std::vector<int> { Downloading, ReadyToInstall }));
    EXPECT_GT(rig.mRecorder.mProgressReports, 0);
    const QString installer = rig.mManager.GetInstallerPath();
    // The local name is the last part of the published address. The path is given with native
    // separators, which makes a difference only on Windows.
    EXPECT_EQ(installer, QDir::toNativeSeparators(rig.mFolder + QStringLiteral("/Velmarin-1.3.bin")));
    QFile file(installer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), InstallerBody);
    EXPECT_FALSE(
        file.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));

    // Installing means one call of the hand-off with the release page and the installer's path.
    // The manager then rests in InstallDeferred and starts nothing itself.
    rig.mManager.InstallUpdate(QStringLiteral("/home/pupil/lab.vlm"));
    EXPECT_EQ(rig.mRecorder.Take(), (std::vector<int> { Installing, InstallDeferred }));
    EXPECT_EQ(rig.mHandOff.mCalls, 1);
    EXPECT_EQ(rig.mHandOff.mPage, QUrl(QStringLiteral("https://example.org/release/1.3")));
    EXPECT_EQ(rig.mHandOff.mPath, installer);

    // The next check finds the verified installer again and downloads nothing.
    rig.Check();
    // The check goes on from UpdateAvailable to ReadyToInstall without a Downloading state,
    // because the file on disk still has the published digest. All of these states have to be
    // entered by the time Check() returns.
    EXPECT_EQ(rig.mRecorder.Take(),
        (std::vector<int> { Checking, UpdateAvailable, InstallDeferred, ReadyToInstall }));
    // Has no effect in ReadyToInstall: the state stays, and the server's count remains at the one
    // request of the first download.
    rig.mManager.DownloadUpdate();
    EXPECT_EQ(rig.mManager.GetState(), ReadyToInstall);
    EXPECT_EQ(rig.mServer.Requests("/dl/Velmarin-1.3.bin"), 1);

    // Once nothing newer is published, the check clears the folder.
    rig.PublishDescription("1.2.0.0", rig.InstallerUrl(), Md5Hex(InstallerBody));
    rig.Check();
    EXPECT_EQ(rig.mRecorder.Take(), (std::vector<int> { Checking, NoUpdate }));
    EXPECT_EQ(rig.FolderFiles(), QStringList());
}

TEST(ZUpdateManager, FailedChecksSayTheyFailedEndInNoUpdateAndLeaveNothingBehind)
{
    const QByteArray digest = Md5Hex(InstallerBody);
    struct Case
    {
        const char* name;
        QByteArray installerUrl; // with the description published; empty for the description's own answer
        LoopbackHttpServer::Answer description;
    };
    // In the late row the first quarter is exactly MaximumSize bytes and so not yet too large; the
    // limit is passed by the stated length or by the bytes that follow. The redirect row has no
    // Location header, so there is nothing to follow. The last four rows have a well-formed
    // description whose installer address alone is unacceptable.
    const Case cases[] = {
        { "oversized description", {},
            { 200, "<Applications>" + QByteArray(ZUpdateDescription::MaximumSize, ' ') + "</Applications>",
                {}, LoopbackHttpServer::Delivery::Whole } },
        { "oversized description arriving late", {},
            { 200, QByteArray(4 * ZUpdateDescription::MaximumSize, ' '), {},
                LoopbackHttpServer::Delivery::Late } },
        { "malformed description", {},
            { 200, "<Applications><Application", {}, LoopbackHttpServer::Delivery::Whole } },
        { "description without root", {}, { 200, "<Products/>", {}, LoopbackHttpServer::Delivery::Whole } },
        { "description not found", {}, { 404, "gone", {}, LoopbackHttpServer::Delivery::Whole } },
        { "description redirect answer", {}, { 302, "moved", {}, LoopbackHttpServer::Delivery::Whole } },
        { "installer name climbing out", "/dl/..%2F..%2F.bashrc", {} },
        { "installer name with backslashes", "/dl/..%5C..%5Cevil.bin", {} },
        { "installer address without a name", "/dl/", {} },
        { "installer over plain HTTP elsewhere", "http://192.0.2.1/Velmarin.bin", {} },
    };
    for (const Case& c : cases) {
        UpdateRig rig;
        if (c.installerUrl.isEmpty()) {
            rig.mServer.Set("/SoftwareUpdates.xml", c.description);
        } else {
            // An address beginning with a slash is placed on the loopback server, where plain HTTP
            // is allowed, so its file name is left as the only reason to refuse it. Other
            // addresses are published unchanged.
            const QByteArray url = c.installerUrl.startsWith('/')
                ? rig.mServer.Url(QString::fromLatin1(c.installerUrl)).toLatin1()
                : c.installerUrl;
            // Version 2.0 is newer than 1.2 and the digest is well formed, so a failure can be put
            // down to the address.
            rig.PublishDescription("2.0", url, digest);
        }
        rig.Check();
        // CheckFailed is passed through and not stayed in: it tells listeners about the failure,
        // and NoUpdate then leaves the manager ready for another check.
        EXPECT_EQ(rig.mRecorder.Take(), (std::vector<int> { Checking, CheckFailed, NoUpdate })) << c.name;
        EXPECT_EQ(rig.FolderFiles(), QStringList()) << c.name;
        EXPECT_TRUE(rig.mManager.GetInstallerPath().isEmpty()) << c.name;
    }
}

TEST(ZUpdateManager, FailedDownloadsReturnToUpdateAvailableWithoutAFile)
{
    using Answer = LoopbackHttpServer::Answer;
    struct Case
    {
        const char* name;
        Answer installer;
        // Rows that give no limit of their own run with the manager's default.
        qint64 limit = ZUpdateManager::DefaultInstallerSizeLimit;
    };
    // The body is only 64 KiB, but the header states one byte more than the limit. As the server
    // then stalls, the transfer has to be ended because of the stated length, since the bytes
    // themselves never get that far.
    Answer statedTooLarge { 200, QByteArray(64 * 1024, 'x'), {}, LoopbackHttpServer::Delivery::Stall };
    statedTooLarge.mStatedLength = ZUpdateManager::DefaultInstallerSizeLimit + 1;
    // Without a Content-Length the size is unknown until the connection closes, so only counting
    // the received bytes can stop this transfer. Its 1 MiB is sent against a limit of 64 KiB.
    Answer growingTooLarge { 200, QByteArray(1024 * 1024, 'x'), {}, LoopbackHttpServer::Delivery::Whole };
    growingTooLarge.mNoLength = true;
    // The first row is a complete and successful transfer with four extra bytes, so nothing but
    // the digest gives it away. The others fail in the transfer itself.
    const Case cases[] = {
        { "tampered installer", { 200, InstallerBody + "tail", {}, LoopbackHttpServer::Delivery::Whole } },
        { "redirect answer", { 302, "moved", {}, LoopbackHttpServer::Delivery::Whole } },
        { "redirect to a refused scheme",
            { 302, "moved", "Location: ftp://127.0.0.1/x.bin\r\n", LoopbackHttpServer::Delivery::Whole } },
        { "not found", { 404, "gone", {}, LoopbackHttpServer::Delivery::Whole } },
        { "stated length over the limit", statedTooLarge },
        { "no stated length, bytes passing the limit", growingTooLarge, 64 * 1024 },
    };
    for (const Case& c : cases) {
        UpdateRig rig;
        rig.mManager.SetInstallerSizeLimit(c.limit);
        rig.PublishUpdate();
        rig.mServer.Set("/dl/Velmarin-1.3.bin", c.installer);
        rig.Check();
        ASSERT_EQ(rig.mManager.GetState(), UpdateAvailable) << c.name;
        // Drops the states of the check, so that the comparison below holds those of the download
        // alone.
        rig.mRecorder.Take();
        rig.Download();
        EXPECT_EQ(rig.mRecorder.Take(), (std::vector<int> { Downloading, DownloadFailed, UpdateAvailable }))
            << c.name;
        // Neither the installer nor any part of it stays behind.
        EXPECT_EQ(rig.FolderFiles(), QStringList { QStringLiteral("SoftwareUpdates.xml") }) << c.name;
    }
}

TEST(ZUpdateManager, DownloadsNeverWriteThroughAPlantedLinkAndTheInstallerAppearsOnlyVerified)
{
    struct Case
    {
        const char* name;
        const char* linkName; // in the download folder
        QByteArray installer; // as served
        bool verified;
    };
    // Each row puts a link at one of the names that the manager writes to. In the tampered row the
    // installer is one byte too long, so verification fails and the download must not end up under
    // the final name.
    const Case cases[] = {
        { "link at the installer's name", "Velmarin-1.3.bin", InstallerBody, true },
        { "link at the download's temporary name", "Velmarin-1.3.bin.part", InstallerBody, true },
        { "link at the temporary name, tampered installer", "Velmarin-1.3.bin.part", InstallerBody + "x",
            false },
        { "link at the description's name", "SoftwareUpdates.xml", InstallerBody, true },
    };
    for (const Case& c : cases) {
        UpdateRig rig;
        rig.PublishUpdate();
        rig.mServer.Set("/dl/Velmarin-1.3.bin", { 200, c.installer, {}, LoopbackHttpServer::Delivery::Late });
        const QString victim = rig.mTemporary.filePath(QStringLiteral("victim.txt"));
        QFile victimFile(victim);
        ASSERT_TRUE(victimFile.open(QIODevice::WriteOnly));
        victimFile.write("precious");
        victimFile.close();
        // Remembered because downloads get restricted rights: setting them through a link would
        // change this file even if its content stayed as it was.
        const QFileDevice::Permissions rights = victimFile.permissions();
        // The folder has to be made here, because the link must be in place before the manager
        // writes its first file.
        ASSERT_TRUE(QDir().mkpath(rig.mFolder));
        // A link to nothing is not an installer already there, so the download goes ahead.
        const QString target = QString::fromLatin1(c.linkName) == QStringLiteral("Velmarin-1.3.bin")
            ? rig.mTemporary.filePath(QStringLiteral("nowhere.bin"))
            : victim;
        ASSERT_TRUE(QFile::link(target, rig.mFolder + QLatin1Char('/') + QString::fromLatin1(c.linkName)));

        // The description is written during this check, so the row with a link at its name is
        // exercised here; the other links matter in the download below.
        rig.Check();
        ASSERT_EQ(rig.mManager.GetState(), UpdateAvailable) << c.name;
        const QString installer = rig.mManager.GetInstallerPath();
        bool installerSeenEarly = false;
        // Looks for the installer at every progress report. QFileInfo::exists() follows links, so
        // a link to nothing counts as absent and the first row does not raise a false alarm. The
        // lambda refers to locals of this row, so it must not be called after the row ends.
        rig.mRecorder.mOnProgress
            = [&] { installerSeenEarly = installerSeenEarly || QFileInfo::exists(installer); };
        rig.Download();
        EXPECT_EQ(rig.mManager.GetState(), c.verified ? ReadyToInstall : UpdateAvailable) << c.name;
        EXPECT_FALSE(installerSeenEarly) << c.name;
        // isFile() follows links and would also accept a link to a regular file, hence the
        // separate isSymLink() test. In the tampered row no installer may exist at all.
        EXPECT_EQ(QFileInfo(installer).isFile() && !QFileInfo(installer).isSymLink(), c.verified) << c.name;
        // A planted link here would lead to the victim file, which does exist, so this also
        // requires the link itself to be gone.
        EXPECT_FALSE(QFileInfo::exists(installer + QStringLiteral(".part"))) << c.name;
        // Writing through the link to nothing would have created this target.
        EXPECT_FALSE(QFileInfo::exists(rig.mTemporary.filePath(QStringLiteral("nowhere.bin")))) << c.name;
        ASSERT_TRUE(victimFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(victimFile.readAll(), QByteArray("precious")) << c.name;
        victimFile.close();
        EXPECT_EQ(victimFile.permissions(), rights) << c.name;
    }
}

TEST(ZUpdateManager, OperationsOutOfTurnChangeNothingAndCancelSkipsTheFailure)
{
    UpdateRig rig;
    rig.PublishUpdate();
    rig.mServer.Set("/dl/Velmarin-1.3.bin", { 200, InstallerBody, {}, LoopbackHttpServer::Delivery::Stall });
    // No check has run yet, so there is neither a transfer to cancel nor an update to download or
    // install, and each call has to return without changing the state.
    rig.mManager.CancelDownload();
    rig.mManager.DownloadUpdate();
    rig.mManager.InstallUpdate(QString());
    // Lets anything that was posted by mistake run before the states and the hand-off are
    // examined.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.mRecorder.Take().empty());
    EXPECT_EQ(rig.mHandOff.mCalls, 0);

    // The check's round trip would have seen a request that the operations above sent by mistake.
    rig.Check();
    EXPECT_EQ(rig.mServer.Requests("/SoftwareUpdates.xml"), 1);
    EXPECT_EQ(rig.mServer.Requests("/dl/Velmarin-1.3.bin"), 0);
    rig.mRecorder.Take();
    // With an update available but no transfer running, cancelling must not lose the update that
    // was found.
    rig.mManager.CancelDownload();
    EXPECT_EQ(rig.mManager.GetState(), UpdateAvailable);

    rig.mRecorder.mCancelOnProgress = &rig.mManager;
    rig.Download();
    // Unlike a failed download, a cancelled one goes straight back to UpdateAvailable with no
    // DownloadFailed in between. The server stalls after half the body, so the download could not
    // have finished before the cancel.
    EXPECT_EQ(rig.mRecorder.Take(), (std::vector<int> { Downloading, UpdateAvailable }));
    EXPECT_FALSE(QFile::exists(rig.mManager.GetInstallerPath()));
}

TEST(ZUpdateManager, StaleInstallerIsReplacedAndAFailedHandOffStaysReady)
{
    UpdateRig rig;
    rig.PublishUpdate();
    rig.mServer.SetBody("/dl/Velmarin-1.3.bin", InstallerBody);
    QDir().mkpath(rig.mFolder);
    QFile stale(rig.mFolder + QStringLiteral("/Velmarin-1.3.bin"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // The name is right but the content does not have the published digest, so the manager must
    // not take this file for a finished download.
    stale.write("an older download");
    stale.close();

    rig.Check();
    EXPECT_EQ(rig.mRecorder.Take(), (std::vector<int> { Checking, UpdateAvailable }));
    // The check itself removes the stale file, before any download is asked for.
    EXPECT_FALSE(stale.exists());
    rig.Download();
    EXPECT_EQ(rig.mRecorder.Take(), (std::vector<int> { Downloading, ReadyToInstall }));

    rig.mHandOff.mResult = false;
    rig.mManager.InstallUpdate(QString());
    // When the hand-off returns false the manager goes back to ReadyToInstall, so the installer
    // already verified can be handed over again without a new download.
    EXPECT_EQ(rig.mRecorder.Take(), (std::vector<int> { Installing, InstallDeferred, ReadyToInstall }));
}

TEST(ZUpdateManager, InitializeMakesOneProcessWideManager)
{
    // Holds only if nothing earlier in this process has called Initialize(). The manager made
    // below is not taken down at the end of the test.
    EXPECT_EQ(ZUpdateManager::Instance(), nullptr);
    const VersionNumber version = ParseVersionText(QStringLiteral("1.2.3.4"));
    EXPECT_TRUE(ZUpdateManager::Initialize(QUrl(QStringLiteral("https://example.org/SoftwareUpdates.xml")),
        QStringLiteral("Velmarin"), QStringLiteral("Linux64"), version, QString()));
    ZUpdateManager* manager = ZUpdateManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(ZUpdateManager::Initialize(QUrl(), QString(), QString(), VersionNumber(), QString()));
    EXPECT_EQ(ZUpdateManager::Instance(), manager);
    // A new manager starts in NoUpdate, and creating it does not begin a check.
    EXPECT_EQ(manager->GetState(), NoUpdate);
    EXPECT_EQ(manager->GetCurrentVersion().ToString(), QStringLiteral("1.2.3.4"));
}
