/*
 * Unpacks single entries of an open archive into a folder under a byte budget. BeginExtraction
 * fixes the folder and the budget, and ExtractEntry fails while no folder is set. An entry is
 * judged by its name, recorded file type and resolved path, then by encryption and declared size,
 * before a target file is opened and the bytes are streamed. Skipped entries leave LastError() as
 * it was, while failed ones set it. mBytesWritten adds up over the calls, so each file written
 * leaves less for the next.
 */
#include "framework/core/files/PosixFileWriting.h"
#include "framework/core/paths/ZPathConfinement.h"
#include "framework/core/platform/ZZipArchive.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>

namespace {

constexpr int ExtractBufferSize = 64 * 1024;

// Counts the blocks open to unprivileged users, not the reserved ones. On -1 errno still tells the
// caller why.
qint64 FreeBytes(const QString& folder)
{
    struct statvfs status;
    if (::statvfs(QFile::encodeName(folder).constData(), &status) != 0)
        return -1;
    return qint64(status.f_bavail) * qint64(status.f_frsize);
}

ZZipArchive::EntryResult SkipEntry(const QString& name, const char* reason)
{
    qWarning().noquote()
        << QStringLiteral("ZZipArchive : skipped entry \"%1\" (%2)").arg(name, QLatin1String(reason));
    return ZZipArchive::EntryResult::Skipped;
}

// The kind of file the entry's host recorded, for archives made on Unix-like systems; 0 when unknown.
unsigned EntryFileType(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return 0;
    if (system != ZIP_OPSYS_UNIX)
        return 0;
    // Unix hosts keep st_mode in the upper 16 bits: 0xA1FF0000 shifts to 0xA1FF, and masking
    // leaves 0xA000, a symbolic link.
    return (attributes >> 16) & S_IFMT;
}

struct ZipFileCloser
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Owns the target's descriptor, so an early return closes it, while Close() lets the normal path
// see the result.
class WrittenFile
{
public:
    explicit WrittenFile(int fd)
        : mFd(fd)
    {
    }
    ~WrittenFile()
    {
        if (mFd >= 0)
            ::close(mFd);
    }
    WrittenFile(const WrittenFile&) = delete;
    WrittenFile& operator=(const WrittenFile&) = delete;
    int Fd() const { return mFd; }
    int Close()
    {
        const int result = ::close(mFd);
        // Forgotten even when close failed: the number may already belong to another file, and the
        // destructor must not close that one.
        mFd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int mFd;
};

} // namespace

bool ZZipArchive::BeginExtraction(const QString& folder, const ZArchiveLimits& limits)
{
    mError = FileError();
    if (!mArchive)
        return Fail(FileError::FromErrno(EBADF, QStringLiteral("no archive open")));
    const qint64 count = EntryCount();
    if (count > limits.mMaximumEntries) {
        return Fail(FileError::FromOwn(FileError::LimitExceeded,
            QStringLiteral("%1 entries, at most %2").arg(count).arg(limits.mMaximumEntries)));
    }
    const qint64 free = FreeBytes(folder);
    if (free < 0)
        return Fail(FileError::FromErrno(errno, folder));
    mFolder = QDir::cleanPath(QDir(folder).absolutePath());
    // With 100 MB free and a margin of 64 MB the budget is 36 MB; with 50 MB free it is 0, not
    // negative, and just empty files can be written.
    mBudget = std::min(limits.mMaximumTotalBytes, std::max<qint64>(0, free - limits.mFreeSpaceMargin));
    mBytesWritten = 0;
    mCheckedFolders.clear();
    return true;
}

ZZipArchive::EntryResult ZZipArchive::ExtractEntry(qint64 index, qint64 maximumBytes, QString* unpackedPath)
{
    if (!mArchive || mFolder.isEmpty() || index < 0 || index >= EntryCount()) {
        Fail(FileError::FromErrno(EINVAL, QStringLiteral("entry %1 cannot be unpacked").arg(index)));
        return EntryResult::Failed;
    }
    if (InjectedFault(ArchiveStep::ExtractEntry, index))
        return EntryResult::Failed;
    const zip_uint64_t entry = zip_uint64_t(index);
    const QString name = EntryName(index);
    if (name.isEmpty())
        return SkipEntry(name, "no name");
    // Both separators count, as archives made on Windows may use the backslash.
    if (name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\')))
        return SkipEntry(name, "folder");
    const unsigned type = EntryFileType(mArchive, entry);
    if (type == S_IFLNK)
        return SkipEntry(name, "link");
    if (type == S_IFDIR)
        return SkipEntry(name, "folder");
    // Type 0 means the host recorded none, and such an entry is treated as an ordinary file.
    if (type != 0 && type != S_IFREG)
        return SkipEntry(name, "special file");
    const QString path = ZPathConfinement::Resolve(mFolder, name);
    if (path.isEmpty())
        return SkipEntry(name, "outside the folder");

    zip_stat_t status;
    zip_stat_init(&status);
    if (zip_stat_index(mArchive, entry, 0, &status) != 0) {
        Fail(ZipFailure(name));
        return EntryResult::Failed;
    }
    if ((status.valid & ZIP_STAT_ENCRYPTION_METHOD) && status.encryption_method != ZIP_EM_NONE) {
        Fail(FileError::FromOwn(FileError::EncryptedEntry, name));
        return EntryResult::Failed;
    }
    // With a budget of 100 bytes, 70 already written and a maximum of 50, this entry may take 30.
    const qint64 allowed = std::min(maximumBytes, mBudget - mBytesWritten);
    // A declared size is a claim only, but one beyond the limit need not be read to be refused.
    if ((status.valid & ZIP_STAT_SIZE) && status.size > zip_uint64_t(std::max<qint64>(0, allowed))) {
        Fail(FileError::FromOwn(FileError::LimitExceeded, name));
        return EntryResult::Failed;
    }
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(mArchive, entry, 0));
    if (!file) {
        const int code = zip_error_code_zip(zip_get_error(mArchive));
        // libzip reports encryption it cannot open in several ways; they are joined into the same
        // error as the check above.
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP)
            Fail(FileError::FromOwn(FileError::EncryptedEntry, name));
        else
            Fail(ZipFailure(name));
        return EntryResult::Failed;
    }

    // A folder made here is checked once more (a link could not have been made by an entry);
    // the folders already checked are not made or checked again.
    const QString parent = QFileInfo(path).absolutePath();
    if (!mCheckedFolders.contains(parent)) {
        if (!QDir().mkpath(parent) || ZPathConfinement::Resolve(mFolder, name).isEmpty())
            return SkipEntry(name, "its folder cannot be made");
        // Entered after both checks have passed, so a folder that was refused is tried again for
        // the next entry.
        mCheckedFolders.insert(parent);
    }
    const QByteArray nativePath = QFile::encodeName(path);
    // Never through a link, and never a link made: the name was confined above.
    WrittenFile target(
        ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (target.Fd() < 0) {
        const int code = errno;
        // These errors concern the disk and would hit later entries too, so they fail; others
        // concern this one path and skip it.
        if (code == ENOSPC || code == EDQUOT || code == EIO || code == EROFS) {
            Fail(FileError::FromErrno(code, path));
            return EntryResult::Failed;
        }
        return SkipEntry(name, "it cannot be written there");
    }
    auto failAndRemove = [&](const FileError& error) {
        Fail(error);
        // Closed before removal; the destructor then finds no descriptor left and does nothing.
        target.Close();
        QFile::remove(path);
        return EntryResult::Failed;
    };
    std::unique_ptr<char[]> buffer(new char[ExtractBufferSize]);
    qint64 written = 0;
    for (;;) {
        const zip_int64_t read = zip_fread(file.get(), buffer.get(), ExtractBufferSize);
        // A checksum mismatch shows up when the end of the data is reached, so a damaged entry can
        // fail after its bytes were written; the file is then removed.
        if (read < 0)
            return failAndRemove(ErrorOf(zip_file_get_error(file.get()), name));
        if (read == 0)
            break;
        // Checked before writing, so the file never grows beyond the allowance, even if the entry
        // declared a smaller size or none.
        if (written + read > allowed)
            return failAndRemove(FileError::FromOwn(FileError::LimitExceeded, name));
        int code = 0;
        if (!WriteAll(target.Fd(), buffer.get(), read, code))
            return failAndRemove(FileError::FromErrno(code, path));
        written += read;
    }
    mBytesWritten += written;
    // Some file systems report a failed write as late as close, so the result counts: on an error
    // the bytes are taken off the total again and the file is removed.
    const int closeError = target.Close();
    if (closeError != 0) {
        mBytesWritten -= written;
        Fail(FileError::FromErrno(closeError, path));
        QFile::remove(path);
        return EntryResult::Failed;
    }
    if (unpackedPath)
        *unpackedPath = path;
    return EntryResult::Written;
}
