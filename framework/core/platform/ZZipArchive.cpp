/*
 * Opens zip archives for reading, from a file or from memory, and builds new ones in a temporary
 * file that finally takes the target's place. Writing runs through CreateBeside, then AddFile or
 * AddEntryFrom, then Close, then Commit; a step called out of turn fails with EBADF. An open
 * archive with an empty mTemporaryPath is one being read. A failed Close or Commit keeps its state
 * until Discard, which the destructor and the methods that open an archive call.
 */
#include "framework/core/platform/ZZipArchive.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

// The rights a new file gets from the process's umask, as the rename leaves the temporary file's.
// The kernel reports the mask; setting it to read it would briefly unmask files other threads create.
mode_t DefaultFileMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            if (!line.startsWith("Umask:"))
                continue;
            bool ok = false;
            // The mask is printed in octal: "0022" gives 0666 & ~022 = 0644.
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok)
                return 0666 & ~static_cast<mode_t>(mask & 0777);
            break;
        }
    }
    // Reached when the status file cannot be opened or gives no readable mask; umask can be read
    // only by setting it, so the old value is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// fsync works on the file, not on the descriptor that wrote it, so a fresh read-only one is enough
// to flush what libzip wrote.
bool SyncFile(const QString& path, int& error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    // errno is taken before close, which could overwrite it.
    error = synced ? 0 : errno;
    ::close(fd);
    return synced;
}

} // namespace

ZZipArchive::ZZipArchive() = default;

// libzip keeps its own code and, for some failures, an errno beside it. The errno is preferred
// when there is one, since it says more than "open failed" or "write failed".
FileError ZZipArchive::ErrorOf(zip_error* error, const QString& detail)
{
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
        return FileError::FromErrno(zip_error_code_system(error), detail);
    return FileError::FromZip(zip_error_code_zip(error), detail);
}

ZZipArchive::~ZZipArchive()
{
    Discard();
}

// Returns false so that a caller can record, log and leave in one statement.
bool ZZipArchive::Fail(const FileError& error)
{
    mError = error;
    qWarning().noquote() << "ZZipArchive :" << error.ToString();
    return false;
}

bool ZZipArchive::InjectedFault(ArchiveStep step, qint64 index)
{
    FileError error;
    if (!mFaults || !mFaults->InjectFault(step, index, error))
        return false;
    // An injector that asks for a fault but fills in no error still produces a failure that
    // LastError() can show.
    if (!error.IsError())
        error = FileError::FromOwn(FileError::InjectedFault, QString());
    Fail(error);
    return true;
}

FileError ZZipArchive::ZipFailure(const QString& detail) const
{
    return ErrorOf(zip_get_error(mArchive), detail);
}

bool ZZipArchive::OpenForReading(const QString& path)
{
    Discard();
    mError = FileError();
    int code = 0;
    // ZIP_CHECKCONS adds consistency checks on the archive's structure, so an inconsistent archive
    // is refused here rather than during unpacking.
    mArchive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!mArchive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const FileError failure = ErrorOf(&error, path);
        zip_error_fini(&error);
        return Fail(failure);
    }
    return true;
}

bool ZZipArchive::OpenBytes(const QByteArray& bytes)
{
    Discard();
    mError = FileError();
    // libzip reads straight from this buffer and does not own it (the 0 below), so mBytes has to
    // stay unchanged while the archive is open.
    mBytes = bytes;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source
        = zip_source_buffer_create(mBytes.constData(), zip_uint64_t(mBytes.size()), 0, &error);
    if (source)
        mArchive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!mArchive) {
        const FileError failure = ErrorOf(&error, QStringLiteral("archive in memory"));
        zip_error_fini(&error);
        // The archive takes over the source only when opening succeeds; after a failure it is
        // still ours to free.
        if (source)
            zip_source_free(source);
        mBytes.clear();
        return Fail(failure);
    }
    zip_error_fini(&error);
    return true;
}

qint64 ZZipArchive::EntryCount() const
{
    if (!mArchive)
        return 0;
    const zip_int64_t count = zip_get_num_entries(mArchive, 0);
    return count < 0 ? 0 : qint64(count);
}

QString ZZipArchive::EntryName(qint64 index) const
{
    if (!mArchive || index < 0)
        return QString();
    // The returned text is UTF-8 and belongs to the archive, hence the copy into a QString.
    const char* name = zip_get_name(mArchive, zip_uint64_t(index), ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

bool ZZipArchive::CreateBeside(const QString& targetPath)
{
    Discard();
    mError = FileError();
    const QFileInfo target(targetPath);
    // For /data/a.zip the file is /data/.a.zip.XXXXXX.part with the X's replaced. Being in the
    // target's folder, it is on the same file system, which rename needs.
    QTemporaryFile reserved(
        target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX.part"));
    // The file must outlive this object, which merely reserves the name; from here on Discard
    // removes it.
    reserved.setAutoRemove(false);
    if (!reserved.open()) {
        const int code = errno != 0 ? errno : EACCES;
        return Fail(FileError::FromErrno(code, target.absolutePath()));
    }
    mTemporaryPath = reserved.fileName();
    reserved.close();
    mTargetPath = target.absoluteFilePath();
    int code = 0;
    // The reserved file exists and is empty, which is no valid archive; ZIP_TRUNCATE makes libzip
    // ignore its content.
    mArchive = zip_open(QFile::encodeName(mTemporaryPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!mArchive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const FileError failure = ErrorOf(&error, mTemporaryPath);
        zip_error_fini(&error);
        QFile::remove(mTemporaryPath);
        mTemporaryPath.clear();
        return Fail(failure);
    }
    return true;
}

bool ZZipArchive::AddFile(const QString& entryName, const QString& sourcePath, bool compress)
{
    if (!mArchive || mTemporaryPath.isEmpty())
        return Fail(FileError::FromErrno(EBADF, QStringLiteral("no archive being written")));
    // The first source added under a name wins. A repeat counts as success and does not raise
    // mAddedCount, the index given to fault injection.
    if (mAddedNames.contains(entryName)) {
        qDebug().noquote() << "ZZipArchive : entry" << entryName << "is listed again; added once";
        return true;
    }
    if (InjectedFault(ArchiveStep::AddEntry, mAddedCount))
        return false;
    zip_error_t error;
    zip_error_init(&error);
    // Start 0 and length -1 stand for the whole file.
    zip_source_t* source = zip_source_file_create(QFile::encodeName(sourcePath).constData(), 0, -1, &error);
    if (!source) {
        const FileError failure = ErrorOf(&error, sourcePath);
        zip_error_fini(&error);
        return Fail(failure);
    }
    zip_error_fini(&error);
    const QByteArray name = entryName.toUtf8();
    const zip_int64_t index = zip_file_add(mArchive, name.constData(), source, ZIP_FL_ENC_UTF_8);
    // A successful add hands the source to the archive, so it is freed here on failure alone;
    // freeing it later would release it twice.
    if (index < 0) {
        zip_source_free(source);
        return Fail(ZipFailure(entryName));
    }
    // The last argument below, 0, selects the method's default compression level.
    const zip_int32_t method = compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
    if (zip_set_file_compression(mArchive, zip_uint64_t(index), method, 0) != 0)
        return Fail(ZipFailure(entryName));
    mAddedNames.insert(entryName);
    ++mAddedCount;
    return true;
}

bool ZZipArchive::AddEntryFrom(ZZipArchive& source, const QString& entryName)
{
    if (!mArchive || mTemporaryPath.isEmpty() || !source.mArchive)
        return Fail(FileError::FromErrno(EBADF, QStringLiteral("no archive being written or read")));
    // As in AddFile the first entry wins, and the source archive is not even searched for a
    // repeated name.
    if (mAddedNames.contains(entryName))
        return true;
    if (InjectedFault(ArchiveStep::AddEntry, mAddedCount))
        return false;
    const QByteArray name = entryName.toUtf8();
    const zip_int64_t from = zip_name_locate(source.mArchive, name.constData(), ZIP_FL_ENC_UTF_8);
    if (from < 0)
        return Fail(FileError::FromErrno(ENOENT, entryName));
    // The whole entry from its start: libzip copies its stored bytes without inflating them.
    zip_source_t* stored = zip_source_zip(mArchive, source.mArchive, zip_uint64_t(from), 0, 0, -1);
    if (!stored)
        return Fail(ZipFailure(entryName));
    const zip_int64_t added = zip_file_add(mArchive, name.constData(), stored, ZIP_FL_ENC_UTF_8);
    if (added < 0) {
        zip_source_free(stored);
        return Fail(ZipFailure(entryName));
    }
    // The entry keeps the method it is stored with: a stored one (a movie, a fold's value file) left to
    // the default would be compressed on every copy that takes it.
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(source.mArchive, zip_uint64_t(from), 0, &stat) == 0
        && (stat.valid & ZIP_STAT_COMP_METHOD)
        && zip_set_file_compression(mArchive, zip_uint64_t(added), zip_int32_t(stat.comp_method), 0) != 0)
        return Fail(ZipFailure(entryName));
    mAddedNames.insert(entryName);
    ++mAddedCount;
    return true;
}

bool ZZipArchive::Close()
{
    if (!mArchive || mTemporaryPath.isEmpty())
        return Fail(FileError::FromErrno(EBADF, QStringLiteral("no archive being written")));
    if (InjectedFault(ArchiveStep::Close, mAddedCount))
        return false;
    // libzip takes plain function pointers, so the lambdas capture nothing and receive mWatch as
    // their state. The null argument is the state's clean-up function: the watch is a member and
    // is not libzip's to free.
    if (mWatch.mCancelled)
        zip_register_cancel_callback_with_state(
            mArchive,
            [](zip_t*, void* watch) { return static_cast<CloseWatch*>(watch)->mCancelled() ? 1 : 0; },
            nullptr, &mWatch);
    if (mWatch.mProgress)
        zip_register_progress_callback_with_state(
            mArchive, 0.001,
            [](zip_t*, double share, void* watch) { static_cast<CloseWatch*>(watch)->mProgress(share); },
            nullptr, &mWatch);
    // After a failure libzip leaves the archive open, so mArchive stays set and Discard can free
    // it; after success the handle is gone and must not be used again.
    if (zip_close(mArchive) != 0) {
        if (zip_error_code_zip(zip_get_error(mArchive)) == ZIP_ER_CANCELLED)
            return Fail(FileError::FromErrno(ECANCELED, mTemporaryPath));
        return Fail(ZipFailure(mTemporaryPath));
    }
    mArchive = nullptr;
    mWritten = true;
    return true;
}

// Rights and content are settled on the temporary file first, so the target's name never shows a
// file with the wrong permissions or unflushed data. The rename then replaces an existing target
// in one step.
bool ZZipArchive::Commit()
{
    if (!mWritten || mTemporaryPath.isEmpty())
        return Fail(FileError::FromErrno(EBADF, QStringLiteral("no archive written")));
    if (InjectedFault(ArchiveStep::Commit, mAddedCount))
        return false;
    const QByteArray temporary = QFile::encodeName(mTemporaryPath);
    struct stat status;
    // An existing target passes on its permission bits, with set-id and sticky bits; a new one
    // gets the umask's default.
    const mode_t mode = ::stat(QFile::encodeName(mTargetPath).constData(), &status) == 0
        ? (status.st_mode & 07777)
        : DefaultFileMode();
    if (::chmod(temporary.constData(), mode) != 0)
        return Fail(FileError::FromErrno(errno, mTemporaryPath));
    int code = 0;
    if (!SyncFile(mTemporaryPath, code))
        return Fail(FileError::FromErrno(code, mTemporaryPath));
    if (::rename(temporary.constData(), QFile::encodeName(mTargetPath).constData()) != 0)
        return Fail(FileError::FromErrno(errno, mTargetPath));
    // The temporary name no longer exists, and an empty path keeps a later Discard from trying to
    // remove it.
    mTemporaryPath.clear();
    mWritten = false;
    mAddedNames.clear();
    mAddedCount = 0;
    return true;
}

void ZZipArchive::Discard()
{
    // The archive goes before mBytes is cleared below, because an archive opened from memory still
    // refers to that buffer. zip_discard drops pending changes without writing them.
    if (mArchive) {
        zip_discard(mArchive);
        mArchive = nullptr;
    }
    if (!mTemporaryPath.isEmpty()) {
        QFile::remove(mTemporaryPath);
        mTemporaryPath.clear();
    }
    mBytes.clear();
    mWritten = false;
    mAddedNames.clear();
    mAddedCount = 0;
    mFolder.clear();
    mBudget = 0;
    mBytesWritten = 0;
    mCheckedFolders.clear();
}
