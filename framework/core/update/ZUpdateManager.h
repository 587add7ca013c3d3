#pragma once
#include "framework/core/events/ZEvent.h"
#include "framework/core/platform/VersionNumber.h"
#include "framework/core/update/DownloadCompleteEventArgs.h"
#include "framework/core/update/DownloadProgressEventArgs.h"
#include "framework/core/update/SoftwareUpdateState.h"

#include <QString>
#include <QUrl>

#include <memory>

class IFileDownloader;
class IUpdateHandOff;

// Finds out whether a newer release exists, downloads its installer into a per-user cache folder,
// checks it against the published digest and hands it to the user; it never runs what it
// downloaded. One process-wide instance, created by Initialize. Main thread only: the operations
// are called there and the downloader raises its events there.
class ZUpdateManager : public ZEventHandlerHost
{
public:
    // Creates the process-wide manager, with a downloader owned by the application object, unless
    // one exists. False when it already existed.
    static bool Initialize(const QUrl& descriptionUrl, const QString& applicationId, const QString& platform,
        const VersionNumber& currentVersion, const QString& oldApplicationPath);
    // Null until Initialize ran.
    static ZUpdateManager* Instance();
    // The user's cache folder for updates.
    static QString DefaultDownloadFolder();
    // Far above any installer of the program; a download that states or reaches more is refused.
    static constexpr qint64 DefaultInstallerSizeLimit = qint64(512) * 1024 * 1024;

    // The downloader is not owned and must outlive every transfer the manager starts.
    ZUpdateManager(IFileDownloader& downloader, std::unique_ptr<IUpdateHandOff> handOff,
        const QString& downloadFolder, const QUrl& descriptionUrl, const QString& applicationId,
        const QString& platform, const VersionNumber& currentVersion, const QString& oldApplicationPath);
    ZUpdateManager(const ZUpdateManager&) = delete;
    ZUpdateManager& operator=(const ZUpdateManager&) = delete;
    ~ZUpdateManager() override;

    // Ignored while a check or a download runs.
    void CheckForUpdates();
    // Only in UpdateAvailable; when the installer is already in the folder it only logs.
    void DownloadUpdate();
    // Only while Downloading; the state then returns to UpdateAvailable without DownloadFailed.
    void CancelDownload();
    // In ReadyToInstall or InstallDeferred: shows the user the release page and the verified file
    // and ends in InstallDeferred (or, when nothing could be shown, back in ReadyToInstall).
    // experimentFile is the experiment open now (may be empty), for the log.
    void InstallUpdate(const QString& experimentFile);

    void OnMetadataDownloadComplete(DownloadCompleteEventArgs& arguments);
    void OnUpdateDownloadComplete(DownloadCompleteEventArgs& arguments);
    void OnDownloadProgress(const DownloadProgressEventArgs& arguments);

    SoftwareUpdateState::Enum GetState() const { return mState; }
    const VersionNumber& GetAvailableVersion() const { return mAvailableVersion; }
    const VersionNumber& GetCurrentVersion() const { return mCurrentVersion; }
    // Empty until an update is found.
    QUrl GetApplicationPageUrl() const { return mApplicationPageUrl; }
    // Where the installer of the found update lies once downloaded and verified; empty until an
    // update is found. It arrives in a temporary file beside it and takes this name only once its
    // digest matched.
    QString GetInstallerPath() const;
    void SetInstallerSizeLimit(qint64 bytes) { mInstallerSizeLimit = bytes; }

    ZEvent<ZUpdateManager*, SoftwareUpdateState::Enum> StateChanged;
    ZEvent<const DownloadProgressEventArgs&, ZNullTypelist> DownloadProgress;

private:
    void SetState(SoftwareUpdateState::Enum state);
    void OnMetadataDownloadProgress(const DownloadProgressEventArgs& arguments);
    void UnsubscribeMetadata();
    void UnsubscribeInstaller();
    bool IsTransferRunning() const;
    bool MakeDownloadFolder() const;
    QString DescriptionPath() const;
    QString PartialInstallerPath() const;
    // Moves the verified download to the installer's name; false (download removed) when it cannot.
    bool CommitInstaller() const;
    // A check that failed leaves nothing of its description behind.
    void FailCheck(const QString& reason);
    void RemoveFile(const QString& path, const char* what) const;

    IFileDownloader& mDownloader;
    std::unique_ptr<IUpdateHandOff> mHandOff;
    SoftwareUpdateState::Enum mState = SoftwareUpdateState::NoUpdate;
    QString mDownloadFolder;
    QString mOldApplicationPath;
    QString mApplicationId;
    QString mPlatform;
    QUrl mDescriptionUrl;
    QUrl mInstallerUrl;
    QUrl mApplicationPageUrl;
    QString mInstallerFileName;
    VersionNumber mAvailableVersion;
    VersionNumber mCurrentVersion;
    QString mExpectedDigest;
    bool mCancelled = false;
    qint64 mInstallerSizeLimit = DefaultInstallerSizeLimit;
};
