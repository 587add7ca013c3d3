/*
 * Drives an update from check to hand-over as a state machine around one downloader.
 * CheckForUpdates fetches the description and its completion handler parses it; DownloadUpdate
 * fetches the installer under a partial name, and its completion handler compares the digest
 * before giving the file its final name; InstallUpdate then shows the result to the user. Both
 * transfers share the downloader's two events, so handlers are added for one transfer and removed
 * when it completes. State listeners run inside SetState and may call back into the manager, which
 * is why the order of steps around it matters.
 */
#include "framework/core/update/ZUpdateManager.h"

#include "framework/constants/OwnerSlot.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/files/ReadAtMost.h"
#include "framework/core/paths/PrivateFiles.h"
#include "framework/core/update/IFileDownloaderQtImpl.h"
#include "framework/core/update/ZDesktopUpdateHandOff.h"
#include "framework/core/update/ZUpdateDescription.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>

using namespace SoftwareUpdateState;

namespace {

// Empty until Initialize, and again once the downloader is destroyed.
OwnerSlot<ZUpdateManager> gUpdateManager;

const QString UpdatesFolderName = QStringLiteral("Updates");
const QString DefaultDescriptionFileName = QStringLiteral("SoftwareUpdates.xml");

// Marks bytes not yet verified. CommitInstaller drops the suffix only after the digest has
// matched, which lets DownloadUpdate take a file under the plain name as already downloaded.
const QString PartialInstallerSuffix = QStringLiteral(".part");

// The announced total stops an oversized transfer early; the received count catches one whose
// total is unknown, which Qt reports as -1. With a limit of 262144, received 262145 and total -1
// exceeds it, while exactly 262144 does not.
bool ExceedsSize(const DownloadProgressEventArgs& arguments, qint64 limit)
{
    return arguments.mBytesReceived > limit || arguments.mBytesTotal > limit;
}

// MD5 of a file's contents in lower-case hexadecimal; empty when it cannot be read.
QString FileDigest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    // Reads the device to its end in blocks, so a large installer is not held in memory whole.
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

// Needs the application object to exist, with its names already set, since the cache folder is
// derived from them. A second call while a manager exists changes nothing and returns false.
bool ZUpdateManager::Initialize(const QUrl& descriptionUrl, const QString& applicationId,
    const QString& platform, const VersionNumber& currentVersion, const QString& oldApplicationPath)
{
    if (!gUpdateManager.IsEmpty())
        return false;
    // The application object owns the downloader, so it lives on the main thread.
    auto* downloader = new IFileDownloaderQtImpl(QCoreApplication::instance());
    // The manager goes with its downloader: a later application object starts a manager of its own.
    QObject::connect(downloader, &QObject::destroyed, [] { gUpdateManager.Reset(); });
    gUpdateManager.Store(
        new ZUpdateManager(*downloader, std::make_unique<ZDesktopUpdateHandOff>(), DefaultDownloadFolder(),
            descriptionUrl, applicationId, platform, currentVersion, oldApplicationPath));
    qDebug().noquote() << "ZUpdateManager::Initialize" << descriptionUrl.toString()
                       << currentVersion.ToString();
    return true;
}

ZUpdateManager* ZUpdateManager::Instance()
{
    return gUpdateManager.Get();
}

QString ZUpdateManager::DefaultDownloadFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QLatin1Char('/')
        + UpdatesFolderName;
}

ZUpdateManager::ZUpdateManager(IFileDownloader& downloader, std::unique_ptr<IUpdateHandOff> handOff,
    const QString& downloadFolder, const QUrl& descriptionUrl, const QString& applicationId,
    const QString& platform, const VersionNumber& currentVersion, const QString& oldApplicationPath)
    : mDownloader(downloader)
    , mHandOff(std::move(handOff))
    , mDownloadFolder(downloadFolder)
    , mOldApplicationPath(oldApplicationPath)
    , mApplicationId(applicationId)
    , mPlatform(platform)
    , mDescriptionUrl(descriptionUrl)
    , mCurrentVersion(currentVersion)
{
}

// The downloader may already be gone at exit (the application object owned it); its events then
// unsubscribed this manager as they were destroyed, so it is not touched here.
ZUpdateManager::~ZUpdateManager() = default;

// Empty until a check has found an update; DownloadUpdate relies on this to tell "no name yet"
// from a real path.
QString ZUpdateManager::GetInstallerPath() const
{
    if (mInstallerFileName.isEmpty())
        return QString();
    return QDir::toNativeSeparators(mDownloadFolder + QLatin1Char('/') + mInstallerFileName);
}

QString ZUpdateManager::DescriptionPath() const
{
    // The empty platform keeps the name as it is, without the macOS stripping. An address ending
    // in "/" has no file name and falls back to the default one.
    QString name = ZUpdateDescription::InstallerFileName(mDescriptionUrl, QString());
    if (name.isEmpty())
        name = DefaultDescriptionFileName;
    return QDir::toNativeSeparators(mDownloadFolder + QLatin1Char('/') + name);
}

// Without an installer name this would be just ".part", so callers must make sure an update has
// been found first.
QString ZUpdateManager::PartialInstallerPath() const
{
    return GetInstallerPath() + PartialInstallerSuffix;
}

bool ZUpdateManager::MakeDownloadFolder() const
{
    // Downloads arrive here before they are checked: the user's alone.
    const QFileInfo folder(mDownloadFolder);
    // Splits the path into parent and last part: "/a/b/Updates" becomes "/a/b" and "Updates".
    return MakePrivateFolder(folder.absolutePath(), folder.fileName());
}

bool ZUpdateManager::CommitInstaller() const
{
    // rename() replaces whatever has the installer's name, a link included, and never follows it.
    const QString partial = PartialInstallerPath();
    // Both names lie in the download folder, so this is a move within one folder and no bytes are
    // copied.
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(GetInstallerPath()).constData())
        == 0)
        return true;
    qWarning().noquote() << "ZUpdateManager::CommitInstaller : cannot move" << partial << "to"
                         << GetInstallerPath() << ":" << qt_error_string(errno);
    // Dropped here because the caller removes nothing in this case; a retry downloads the file
    // again.
    RemoveFile(partial, "verified download");
    return false;
}

bool ZUpdateManager::IsTransferRunning() const
{
    return mState == Checking || mState == Downloading;
}

// The new state is stored before the event is raised, so a listener that calls back sees it and
// the guards in the public methods judge by it. Since that listener may move the state on, code
// after a call cannot assume the state it just set. Setting the current state again raises
// nothing.
void ZUpdateManager::SetState(SoftwareUpdateState::Enum state)
{
    if (state == mState)
        return;
    mState = state;
    StateChanged.Raise(this, state);
}

void ZUpdateManager::RemoveFile(const QString& path, const char* what) const
{
    if (!QFile::exists(path))
        return;
    const bool removed = QFile::remove(path);
    qDebug().noquote() << "ZUpdateManager : removing" << what << path << ":" << removed;
}

void ZUpdateManager::CheckForUpdates()
{
    // The downloader drops a start while busy and would never answer this one.
    if (IsTransferRunning() || mDownloader.IsDownloading()) {
        qWarning() << "ZUpdateManager::CheckForUpdates : a transfer is running; check not started.";
        return;
    }
    qDebug().noquote() << "Checking for updates at: " << mDescriptionUrl.toString();
    // State and handlers are in place before the start, so no progress or completion can arrive
    // unheard.
    SetState(Checking);
    MakeDownloadFolder();
    mDownloader.DownloadComplete.AddHandler(
        ZOneArgDelegate(this, &ZUpdateManager::OnMetadataDownloadComplete));
    mDownloader.DownloadProgress.AddHandler(
        ZOneArgDelegate(this, &ZUpdateManager::OnMetadataDownloadProgress));
    mDownloader.StartDownload(mDescriptionUrl, DescriptionPath());
}

// Left subscribed, these handlers would also receive the events of the next installer download and
// treat its completion as that of a description.
void ZUpdateManager::UnsubscribeMetadata()
{
    mDownloader.DownloadComplete.RemoveHandler(
        ZOneArgDelegate(this, &ZUpdateManager::OnMetadataDownloadComplete));
    mDownloader.DownloadProgress.RemoveHandler(
        ZOneArgDelegate(this, &ZUpdateManager::OnMetadataDownloadProgress));
}

void ZUpdateManager::OnMetadataDownloadProgress(const DownloadProgressEventArgs& arguments)
{
    // Stop a description that will be refused anyway before it fills the disk.
    if (ExceedsSize(arguments, ZUpdateDescription::MaximumSize)) {
        qWarning() << "ZUpdateManager::OnMetadataDownloadProgress : update description larger than"
                   << ZUpdateDescription::MaximumSize << "bytes; transfer stopped.";
        // The aborted transfer still completes, as a failure, and OnMetadataDownloadComplete then
        // cleans up through FailCheck.
        mDownloader.AbortDownload();
    }
}

// Listeners get two events, CheckFailed and then NoUpdate, so the manager comes to rest in a state
// from which a new check can start.
void ZUpdateManager::FailCheck(const QString& reason)
{
    qWarning().noquote() << "ZUpdateManager::OnMetadataDownloadComplete" << reason;
    SetState(CheckFailed);
    SetState(NoUpdate);
    RemoveFile(DescriptionPath(), "update description");
}

void ZUpdateManager::OnMetadataDownloadComplete(DownloadCompleteEventArgs& arguments)
{
    static const char* const method = "ZUpdateManager::OnMetadataDownloadComplete";
    // Must come before any SetState: a listener may start another check at once, and unsubscribing
    // afterwards would take away the handlers of that new transfer.
    UnsubscribeMetadata();
    if (!arguments.mSuccess) {
        FailCheck(QStringLiteral(": Failed downloading update metadata."));
        return;
    }
    const QString path = DescriptionPath();
    qDebug().noquote() << method << " Loading local update metadata from " << path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FailCheck(QStringLiteral(": Error reading local metadata from file ") + path);
        return;
    }
    // A description past the limit is refused by its reader as too large.
    QByteArray bytes;
    ReadAtMost(file, ZUpdateDescription::MaximumSize, bytes, method);
    file.close();

    ZUpdateDescription::Update update;
    // mAvailableVersion is written directly and can change even when nothing newer is found; the
    // other results stay in the local update until Found.
    const ZUpdateDescription::Outcome outcome = ZUpdateDescription::Read(
        bytes, mApplicationId, mPlatform, mCurrentVersion, update, mAvailableVersion);
    switch (outcome) {
    case ZUpdateDescription::TooLarge:
    case ZUpdateDescription::Malformed:
        FailCheck(QStringLiteral(": Update data received, but is bad formatted."));
        return;
    case ZUpdateDescription::MissingRoot:
        FailCheck(QStringLiteral(": Update data missing root element."));
        return;
    case ZUpdateDescription::Unusable:
        FailCheck(QStringLiteral(": Update data names no usable installer."));
        return;
    case ZUpdateDescription::NothingNewer:
        qDebug().noquote() << method << ": No update available.";
        SetState(NoUpdate);
        // A listener may have started a new check from that event; the description file then
        // belongs to the new transfer and must not be removed.
        if (mState != NoUpdate)
            return;
        // The name is known only if an earlier check by this manager found an update.
        if (!mInstallerFileName.isEmpty()) {
            RemoveFile(GetInstallerPath(), "installer");
            RemoveFile(PartialInstallerPath(), "incomplete installer");
        }
        RemoveFile(path, "update description");
        return;
    case ZUpdateDescription::Found:
        break;
    }

    // Taken before the state is announced, so listeners see the update they are told about.
    mInstallerUrl = update.mInstallerUrl;
    mApplicationPageUrl = update.mApplicationPageUrl;
    mExpectedDigest = update.mFileHash;
    mInstallerFileName = update.mInstallerFileName;
    SetState(UpdateAvailable);
    qDebug().noquote() << method << " Found software update " << mAvailableVersion.ToString() << " at "
                       << mInstallerUrl.toString();
    const QString installer = GetInstallerPath();
    // The usual case: the state stays UpdateAvailable until DownloadUpdate is called.
    if (!QFile::exists(installer))
        return;
    // An unreadable file gives an empty digest, which cannot equal the 32 digits required by
    // ZUpdateDescription, so it is removed like an outdated one.
    if (FileDigest(installer) == mExpectedDigest) {
        SetState(InstallDeferred);
        SetState(ReadyToInstall);
        qDebug().noquote() << method << ": Software update was downloaded and ready to install."
                           << mAvailableVersion.ToString() << " at " << mInstallerUrl.toString();
    } else {
        RemoveFile(installer, "outdated installer");
    }
}

// Starts only from UpdateAvailable with the downloader idle. A file already under the final name
// ends the call without a state change, because the check that found the update has compared such
// a file with the digest.
void ZUpdateManager::DownloadUpdate()
{
    const QString installer = GetInstallerPath();
    if (!installer.isEmpty() && QFile::exists(installer)) {
        qDebug().noquote() << "Update already downloaded: " << mInstallerUrl.toString();
        return;
    }
    // A failed check keeps the last update's address, which is no longer offered.
    if (mState != UpdateAvailable || mDownloader.IsDownloading()) {
        qWarning() << "ZUpdateManager::DownloadUpdate : no update to download, or a transfer is running.";
        return;
    }
    qDebug().noquote() << "Downloading update at: " << mInstallerUrl.toString();
    // Cleared for each download; a flag left from an earlier cancel would hide the failure of this
    // one.
    mCancelled = false;
    SetState(Downloading);
    MakeDownloadFolder();
    mDownloader.DownloadComplete.AddHandler(ZOneArgDelegate(this, &ZUpdateManager::OnUpdateDownloadComplete));
    mDownloader.DownloadProgress.AddHandler(ZOneArgDelegate(this, &ZUpdateManager::OnDownloadProgress));
    mDownloader.StartDownload(mInstallerUrl, PartialInstallerPath());
}

void ZUpdateManager::UnsubscribeInstaller()
{
    mDownloader.DownloadComplete.RemoveHandler(
        ZOneArgDelegate(this, &ZUpdateManager::OnUpdateDownloadComplete));
    mDownloader.DownloadProgress.RemoveHandler(ZOneArgDelegate(this, &ZUpdateManager::OnDownloadProgress));
}

// Only requests the stop. The state stays Downloading until the completion handler runs, which
// removes the partial file and returns to UpdateAvailable. A running check is not affected.
void ZUpdateManager::CancelDownload()
{
    if (mState != Downloading)
        return;
    mCancelled = true;
    mDownloader.AbortDownload();
}

void ZUpdateManager::OnUpdateDownloadComplete(DownloadCompleteEventArgs& arguments)
{
    static const char* const method = "ZUpdateManager::OnUpdateDownloadComplete";
    // Done before the state changes, as a listener may start the next transfer from one of them.
    UnsubscribeInstaller();
    // The expected digest was lower-cased when read, so the downloader's is brought to the same
    // case: "AB12" and "ab12" must match.
    const bool verified = arguments.mSuccess && arguments.mDigest.toLower() == mExpectedDigest;
    // The order of the two tests matters: nothing gets the installer's final name unless its
    // digest matched.
    if (verified && CommitInstaller()) {
        SetState(ReadyToInstall);
        return;
    }
    const QString partial = PartialInstallerPath();
    // Verified here means the move failed, and CommitInstaller has already removed the file. The
    // other two cases are a complete file with the wrong digest and a transfer that failed or was
    // cancelled.
    if (verified) {
        SetState(DownloadFailed);
    } else if (arguments.mSuccess) {
        qWarning() << "Downloaded package corrupted.";
        qWarning().noquote() << method << " Downloaded file hash is: " << arguments.mDigest;
        qWarning().noquote() << method << " Installer  file hash is: " << mExpectedDigest;
        const bool removed = QFile::remove(partial);
        qDebug() << "Removing corrupt local package: " << removed;
        SetState(DownloadFailed);
    } else {
        RemoveFile(partial, "incomplete installer");
        // A cancel is the user's own wish, so it goes straight back to UpdateAvailable without
        // reporting a failure.
        if (!mCancelled)
            SetState(DownloadFailed);
        qDebug() << "Installer download complete.";
    }
    // Every unsuccessful end offers the update again, since DownloadUpdate accepts no other state
    // for a retry.
    SetState(UpdateAvailable);
}

void ZUpdateManager::InstallUpdate(const QString& experimentFile)
{
    static const char* const method = "ZUpdateManager::InstallUpdate";
    const QString installer = GetInstallerPath();
    // InstallDeferred is accepted so the update can be shown again after an earlier hand-over. The
    // file is looked up anew because it may have been deleted since it was verified.
    if ((mState != ReadyToInstall && mState != InstallDeferred) || !QFile::exists(installer)) {
        qWarning() << method << ": no verified installer to hand over.";
        return;
    }
    SetState(Installing);
    // The program does not run what it downloaded: the user installs the release from its page.
    qDebug().noquote() << method << ": update" << mAvailableVersion.ToString()
                       << "left to the user; release page" << mApplicationPageUrl.toString()
                       << ", installer at" << installer << "; running program" << mOldApplicationPath
                       << ", open experiment" << experimentFile;
    if (mHandOff && mHandOff->ShowUpdate(mApplicationPageUrl, installer)) {
        // Success means the user was shown something, not that anything was installed; the manager
        // does not learn the outcome.
        SetState(InstallDeferred);
        return;
    }
    qWarning() << method << ": the update could not be shown to the user.";
    // Passes through InstallDeferred and rests in ReadyToInstall, so the call can be repeated.
    SetState(InstallDeferred);
    SetState(ReadyToInstall);
}

void ZUpdateManager::OnDownloadProgress(const DownloadProgressEventArgs& arguments)
{
    // Checked before listeners are told, so they get no progress for a refused installer. The
    // abort leads to a failed completion, and since mCancelled is not set, it is reported as
    // DownloadFailed.
    if (ExceedsSize(arguments, mInstallerSizeLimit)) {
        qWarning() << "ZUpdateManager::OnDownloadProgress : installer larger than" << mInstallerSizeLimit
                   << "bytes; download stopped.";
        mDownloader.AbortDownload();
        return;
    }
    DownloadProgress.Raise(arguments);
}
