#include "framework/core/paths/ProgramPaths.h"

#include "framework/core/paths/ZPathConfinement.h"
#include "framework/core/settings/ProgramIdentity.h"
#include "framework/core/settings/ZSettings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String ProgramFolderName("Velmarin");
const QLatin1String StagingFolderPrefix("Experiment_");

struct FolderRecords
{
    std::mutex mMutex;
    QDir mResourceDir;
    QString mCommonResourcePath;
    QDir mCommonAppDir;
    QDir mStagingDir;
    bool mHasStagingDir = false;
    // The lock beside this process's staging folder, held while it runs; -1 while none.
    int mOwnerLock = -1;
    QString mOwnerLockPath;
};

FolderRecords& Records()
{
    static FolderRecords records;
    return records;
}

std::atomic<bool> gSecondInstance { false };

QString StagingPath()
{
    FolderRecords& records = Records();
    std::lock_guard<std::mutex> lock(records.mMutex);
    return QDir::cleanPath(records.mStagingDir.absolutePath());
}

// Removes everything below path without following symbolic links: a link is removed as a link.
bool RemoveContentsNoFollow(const QString& path)
{
    bool allRemoved = true;
    const QFileInfoList entries = QDir(path).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString entryPath = entry.absoluteFilePath();
        if (!entry.isSymLink() && entry.isDir()) {
            if (!RemoveContentsNoFollow(entryPath) || !QDir().rmdir(entryPath)) {
                allRemoved = false;
            }
        } else if (!QFile::remove(entryPath)) {
            allRemoved = false;
        }
    }
    return allRemoved;
}

bool RemoveFolderNoFollow(const QString& path)
{
    if (QFileInfo(path).isSymLink()) {
        return QFile::remove(path);
    }
    return RemoveContentsNoFollow(path) && QDir().rmdir(path);
}

// Makes path a folder of this user that only this user can enter: created with owner-only rights,
// or, when it exists, checked to be a real folder of this user and narrowed to owner-only rights.
bool EnsurePrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        qWarning().noquote() << QStringLiteral("MakeStagingFolder : cannot create %1 (%2)")
                                    .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        qWarning().noquote() << QStringLiteral("MakeStagingFolder : %1 is not a folder of its own (%2)")
                                    .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat status;
    bool ok = ::fstat(fd, &status) == 0;
    if (ok && status.st_uid != ::geteuid()) {
        qWarning().noquote() << QStringLiteral("MakeStagingFolder : %1 belongs to another user").arg(path);
        ok = false;
    }
    if (ok && (status.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
        qWarning().noquote()
            << QStringLiteral("MakeStagingFolder : cannot restrict the rights of %1").arg(path);
        ok = false;
    }
    ::close(fd);
    return ok;
}

bool ProcessRuns(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) {
        return false;
    }
    // EPERM means a process of another user holds the number: it runs.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

const QLatin1String OwnerLockSuffix(".lock");
// How long a start waits for its own lock while another start holds it to remove the folder of an
// earlier process that had the same number.
constexpr int OwnerLockWaitMs = 1000;

// Whether the descriptor still reaches the file at path: a start that removed the file meanwhile leaves
// a lock on a file nobody else can open.
bool StillNamesFile(int fd, const QByteArray& path)
{
    struct stat opened;
    struct stat named;
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// The lock of an earlier process's folder, taken for its removal, so that no start of the same number
// makes its folder meanwhile. -1 when there is no lock file to ask (a folder of an earlier version, or
// of a program that could not hold its lock), -2 when a process holds it: the kernel lets go of a lock
// when its holder ends, however it ended, so neither a process number used again nor a process not yet
// reaped counts as running.
int TakeLockOfEndedOwner(const QString& lockPath)
{
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? -2 : -1;
    }
    return fd;
}

void RemoveStaleStagingFolders(const QString& programFolder)
{
    static const QRegularExpression pattern(QStringLiteral("^Experiment_(\\d{1,10})(\\.lock)?$"));
    const qint64 ownPid = QCoreApplication::applicationPid();
    const QStringList names
        = QDir(programFolder)
              .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch()) {
            continue;
        }
        const qint64 pid = match.captured(1).toLongLong();
        const QString path = programFolder + QLatin1Char('/') + StagingFolderPrefix + match.captured(1);
        const QString lockPath = path + OwnerLockSuffix;
        // A lock file alone is seen with its folder; without a folder it is one a folder's removal left.
        const bool lockEntry = !match.captured(2).isEmpty();
        if (pid == ownPid || (lockEntry && (QFileInfo::exists(path) || !QFileInfo::exists(lockPath)))) {
            continue;
        }
        // A folder is removed only when its owner is known to have ended: nobody holds its lock, or,
        // without a lock file, no process has its number.
        const int lock = TakeLockOfEndedOwner(lockPath);
        if (lock == -2 || (lock == -1 && ProcessRuns(pid))) {
            continue;
        }
        if (!QFileInfo::exists(path) || RemoveFolderNoFollow(path)) {
            QFile::remove(lockPath);
            qInfo().noquote() << "MakeStagingFolder : removed stale staging folder" << path
                              << "of a process that no longer runs";
        } else {
            qWarning().noquote() << "MakeStagingFolder : cannot remove stale staging folder" << path;
        }
        if (lock >= 0) {
            ::close(lock);
        }
    }
}

// The lock file at path, created when missing, held; -1 with errno when it cannot be held. Waits a
// bounded while for a start that holds it to remove an earlier folder of the same number.
int TakeOwnLock(const QByteArray& path)
{
    QDeadlineTimer deadline(OwnerLockWaitMs);
    for (;;) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0) {
            return -1;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (StillNamesFile(fd, path)) {
                return fd;
            }
            ::close(fd);
            continue;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK || deadline.hasExpired()) {
            errno = error;
            return -1;
        }
        QThread::msleep(10);
    }
}

// Takes the lock beside this process's staging folder for as long as it runs. A lock file there that
// nobody holds tells a later start that the folder's owner ended: one this process cannot hold is
// removed, so that later starts keep the folder while this process number runs. False, with a log line,
// when the lock is not held.
bool HoldOwnerLock(const QString& staging)
{
    const QString lockPath = staging + OwnerLockSuffix;
    {
        FolderRecords& records = Records();
        std::lock_guard<std::mutex> lock(records.mMutex);
        if (records.mOwnerLock >= 0 && records.mOwnerLockPath == lockPath) {
            return true;
        }
        if (records.mOwnerLock >= 0) {
            QFile::remove(records.mOwnerLockPath);
            ::close(records.mOwnerLock);
        }
        records.mOwnerLock = -1;
        records.mOwnerLockPath.clear();
    }
    const QByteArray native = QFile::encodeName(lockPath);
    const int fd = TakeOwnLock(native);
    if (fd < 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        const bool removed = ::unlink(native.constData()) == 0 || errno == ENOENT;
        qWarning().noquote() << QStringLiteral("MakeStagingFolder : cannot hold %1 (%2); %3")
                                    .arg(lockPath, reason,
                                        removed ? QStringLiteral(
                                            "later starts keep the folder while process %1 runs")
                                                      .arg(QCoreApplication::applicationPid())
                                                : QStringLiteral(
                                                    "it cannot be removed either, and a later start may "
                                                    "take the folder for one of an ended process"));
        return false;
    }
    FolderRecords& records = Records();
    std::lock_guard<std::mutex> lock(records.mMutex);
    records.mOwnerLock = fd;
    records.mOwnerLockPath = lockPath;
    return true;
}

void ReleaseOwnerLock()
{
    FolderRecords& records = Records();
    std::lock_guard<std::mutex> lock(records.mMutex);
    if (records.mOwnerLock < 0) {
        return;
    }
    QFile::remove(records.mOwnerLockPath);
    ::close(records.mOwnerLock);
    records.mOwnerLock = -1;
    records.mOwnerLockPath.clear();
}

bool MakeStagingFolderIn(const QString& base)
{
    if (base.isEmpty() || !QFileInfo(base).isDir()) {
        return false;
    }
    const QString userFolder = QDir::cleanPath(base) + QLatin1Char('/') + ProgramIdentity::OrganisationName
        + QLatin1Char('-') + QString::number(::geteuid());
    const QString programFolder = userFolder + QLatin1Char('/') + ProgramFolderName;
    if (!EnsurePrivateFolder(userFolder) || !EnsurePrivateFolder(programFolder)) {
        return false;
    }
    RemoveStaleStagingFolders(programFolder);

    const QString staging = programFolder + QLatin1Char('/') + StagingFolderPrefix
        + QString::number(QCoreApplication::applicationPid());
    // The lock comes first: a start that looks in between finds the folder held.
    HoldOwnerLock(staging);
    const QByteArray native = QFile::encodeName(staging);
    int result = ::mkdir(native.constData(), 0700);
    if (result != 0 && errno == EEXIST) {
        // Left by an earlier process that had this number, or by an earlier call of this one.
        RemoveFolderNoFollow(staging);
        result = ::mkdir(native.constData(), 0700);
    }
    if (result != 0) {
        qWarning().noquote() << QStringLiteral("MakeStagingFolder : cannot create %1 (%2)")
                                    .arg(staging, QString::fromLocal8Bit(std::strerror(errno)));
        ReleaseOwnerLock();
        return false;
    }
    SetStagingDir(QDir(staging));
    return true;
}

} // namespace

void SetResourceDir(const QDir& dir)
{
    {
        FolderRecords& records = Records();
        std::lock_guard<std::mutex> lock(records.mMutex);
        records.mResourceDir = dir;
    }
    qDebug().noquote() << "Resource Path" << dir.absolutePath();
}

QDir GetBaseDir()
{
    FolderRecords& records = Records();
    std::lock_guard<std::mutex> lock(records.mMutex);
    return records.mResourceDir;
}

void SetCommonResourcePath(const QString& path)
{
    {
        FolderRecords& records = Records();
        std::lock_guard<std::mutex> lock(records.mMutex);
        records.mCommonResourcePath = path;
    }
    qDebug().noquote() << "Common Resource Path" << path;
}

QString GetCommonResourcePath()
{
    FolderRecords& records = Records();
    std::lock_guard<std::mutex> lock(records.mMutex);
    return records.mCommonResourcePath;
}

void SetCommonAppPath(const QDir& dir)
{
    {
        FolderRecords& records = Records();
        std::lock_guard<std::mutex> lock(records.mMutex);
        records.mCommonAppDir = dir;
    }
    qDebug().noquote().nospace() << "Common App Path " << dir.absolutePath();
}

QDir GetCommonAppPath()
{
    FolderRecords& records = Records();
    std::lock_guard<std::mutex> lock(records.mMutex);
    return records.mCommonAppDir;
}

void SetApplicationShortName(const QString& name)
{
    SetSettingsName(name);
}

QString GetApplicationShortName()
{
    return GetSettingsName();
}

void SetStagingDir(const QDir& dir)
{
    {
        FolderRecords& records = Records();
        std::lock_guard<std::mutex> lock(records.mMutex);
        records.mStagingDir = dir;
        records.mHasStagingDir = true;
    }
    qDebug().noquote() << "Experiment Staging Path" << dir.absolutePath();
}

bool HasStagingDir()
{
    FolderRecords& records = Records();
    std::lock_guard<std::mutex> lock(records.mMutex);
    return records.mHasStagingDir;
}

QString GetContentFolderName(int kind)
{
    switch (kind) {
    case ContentImages:
        return QStringLiteral("images");
    case ContentData:
        return QStringLiteral("data");
    case ContentVideos:
        return QStringLiteral("videos");
    case ContentSprites:
        return QStringLiteral("sprites");
    default:
        return QString();
    }
}

QDir GetContentFolder(int kind)
{
    return QDir(StagingPath() + QDir::separator() + GetContentFolderName(kind));
}

QString BuildContentPath(int kind, const QString& fileName)
{
    return GetContentFolderName(kind) + QDir::separator() + fileName;
}

QString AbsoluteFilePath(const QString& relativePath)
{
    return ZPathConfinement::Resolve(StagingPath(), relativePath);
}

void CreateStagingSubfolders()
{
    const QDir staging(StagingPath());
    for (int kind : { ContentData, ContentImages, ContentVideos, ContentSprites }) {
        staging.mkdir(GetContentFolderName(kind));
    }
}

bool ClearFolder(const QString& folderPath)
{
    if (!HasStagingDir()) {
        qWarning().noquote() << "ClearFolder : no staging folder is recorded; nothing cleared in"
                             << folderPath;
        return false;
    }
    const QString staging = StagingPath();
    const QString target = QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath());
    bool inside = target == staging;
    if (!inside && target.startsWith(staging + QLatin1Char('/'))) {
        inside = !ZPathConfinement::Resolve(staging, target.mid(staging.size() + 1)).isEmpty();
    }
    if (!inside || QFileInfo(staging).isSymLink()) {
        qWarning().noquote() << "ClearFolder : refused to clear" << folderPath << "outside the staging folder"
                             << staging;
        return false;
    }
    return RemoveContentsNoFollow(target);
}

bool MakeStagingFolder(const QString& baseFolder)
{
    QStringList bases;
    if (!baseFolder.isEmpty()) {
        bases << baseFolder;
    } else {
        bases << QDir::tempPath() << QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    }
    for (const QString& base : bases) {
        if (MakeStagingFolderIn(base)) {
            return true;
        }
    }
    qWarning().noquote() << "MakeStagingFolder : no staging folder could be made under" << bases.join(", ");
    return false;
}

bool ResetStagingFolder()
{
    if (!HasStagingDir() || !QFileInfo(StagingPath()).isDir()) {
        return false;
    }
    const bool cleared = ClearFolder(StagingPath());
    CreateStagingSubfolders();
    return cleared;
}

bool RemoveStagingFolder()
{
    if (!HasStagingDir()) {
        return false;
    }
    const QString staging = StagingPath();
    if (!QFileInfo::exists(staging)) {
        ReleaseOwnerLock();
        return true;
    }
    if (!ClearFolder(staging) || !QDir().rmdir(staging)) {
        qWarning().noquote() << "RemoveStagingFolder : could not remove" << staging;
        return false;
    }
    ReleaseOwnerLock();
    return true;
}

void SetSecondInstance(bool second)
{
    gSecondInstance = second;
}

bool IsSecondInstance()
{
    return gSecondInstance;
}

bool DeleteCacheFilesOnRelease()
{
    return true;
}
