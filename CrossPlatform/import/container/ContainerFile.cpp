#include "CrossPlatform/import/container/ContainerFile.h"

#include "framework/core/paths/ProgramPaths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr size_t ReadAheadSize = 64 * 1024;

QString SystemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

// What the descriptors of one open file share: the logical position, and the bytes read ahead of it,
// which every seek, write and attachment gives back to the system first.
struct ContainerFile::ReadAhead
{
    std::vector<char> mBytes;
    size_t mUsed = 0;
    size_t mFilled = 0;
    // A read came last: the next small one fills the buffer. The first read after a seek is read
    // straight, so that a lookup of one value reads only that value.
    bool mSequential = false;
    int64_t mPosition = 0;
};

ContainerFile::ContainerFile()
    : mReadAhead(std::make_shared<ReadAhead>())
{
}

ContainerFile::~ContainerFile()
{
    Close();
}

int32_t ContainerFile::StatusFromSystemError(int error)
{
    switch (error) {
    case 0:
        return StatusOk;
    case ENOENT:
    case ENOTDIR:
        return StatusNotFound;
    case EACCES:
    case EPERM:
        return StatusAccessDenied;
    case EROFS:
        return StatusWriteProtected;
    case EEXIST:
        return StatusExisted;
    default:
        return StatusFailed;
    }
}

int32_t ContainerFile::SetStatusFromSystemError(int error)
{
    mStatus = StatusFromSystemError(error);
    return mStatus;
}

int32_t ContainerFile::Open(const QString& path, bool create, bool withMark, bool writable, int32_t markKind,
    const QString& temporaryPrefix)
{
    Close();
    mWritable = writable;
    *mReadAhead = ReadAhead();
    if (path.isEmpty()) {
        mHasBom = withMark;
        if (OpenTemporary(temporaryPrefix) == StatusOk && mHasBom) {
            mEncoding = markKind;
            WriteMarkBytes();
        }
        return mStatus;
    }
    mIsTemporary = false;
    mPath = path;
    mHasBom = withMark;
    const QByteArray native = QFile::encodeName(path);
    if (!create && !writable) {
        // Non-blocking only while opening, so that a named pipe in place of a file cannot hang the open.
        mHandle = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (mHandle < 0) {
            const int error = errno;
            if (SetStatusFromSystemError(error) == StatusExisted)
                mStatus = StatusOk;
            qWarning().noquote() << "ContainerFile::Open : cannot open" << path << ":" << SystemText(error);
            return mStatus;
        }
        struct stat info;
        if (::fstat(mHandle, &info) != 0 || !S_ISREG(info.st_mode)) {
            qWarning().noquote() << "ContainerFile::Open : not a plain file:" << path;
            ::close(mHandle);
            mHandle = -1;
            mStatus = StatusFailed;
            return mStatus;
        }
        ::fcntl(mHandle, F_SETFL, ::fcntl(mHandle, F_GETFL) & ~O_NONBLOCK);
        RecogniseMark();
        return mStatus;
    }
    const int flags = (writable ? O_RDWR : O_RDONLY) | O_CREAT | (create ? O_TRUNC : 0) | O_CLOEXEC;
    mHandle = ::open(native.constData(), flags, 0666);
    if (mHandle < 0) {
        const int error = errno;
        if (SetStatusFromSystemError(error) == StatusExisted)
            mStatus = StatusOk;
        qWarning().noquote() << "ContainerFile::Open : cannot create" << path << ":" << SystemText(error);
        return mStatus;
    }
    mStatus = StatusOk;
    if (mHasBom) {
        mEncoding = markKind;
        WriteMarkBytes();
    }
    return mStatus;
}

int32_t ContainerFile::OpenTemporary(const QString& prefix)
{
    if (prefix.contains(QLatin1Char('/')) || prefix.size() > 32) {
        qWarning().noquote() << "ContainerFile::Open : refused temporary prefix" << prefix;
        mStatus = StatusFailed;
        return mStatus;
    }
    // The private staging folder where there is one; the name is never predictable and is removed at
    // once, so the file vanishes with its last descriptor and nothing can be planted or left behind.
    QString folder;
    if (HasStagingDir())
        folder = GetContentFolder(ContentRoot).absolutePath();
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    QByteArray name = QFile::encodeName(folder + QStringLiteral("/Orvik_") + prefix) + "XXXXXX.tmp";
    mHandle = ::mkostemps(name.data(), 4, O_CLOEXEC);
    if (mHandle < 0) {
        const int error = errno;
        SetStatusFromSystemError(error);
        if (mStatus == StatusExisted)
            mStatus = StatusOk;
        qWarning().noquote() << "ContainerFile::Open : cannot create a temporary file in" << folder << ":"
                             << SystemText(error);
        return mStatus == StatusOk ? StatusFailed : mStatus;
    }
    ::unlink(name.constData());
    mIsTemporary = true;
    mPath = QFile::decodeName(name);
    mStatus = StatusOk;
    return mStatus;
}

int32_t ContainerFile::Attach(ContainerFile& other)
{
    Close();
    mWritable = other.mWritable;
    other.DropReadAhead();
    mHandle = other.mHandle >= 0 ? ::fcntl(other.mHandle, F_DUPFD_CLOEXEC, 0) : -1;
    if (mHandle < 0) {
        qWarning().noquote() << "ContainerFile::Attach : cannot duplicate the file of" << other.mPath;
        mStatus = StatusFailed;
        return StatusFailed;
    }
    mPath = other.mPath;
    mReadAhead = other.mReadAhead;
    RecogniseMark();
    return StatusOk;
}

int32_t ContainerFile::Close()
{
    if (mHandle < 0)
        return StatusOk;
    int32_t result = StatusOk;
    if (mWritable) {
        struct stat info;
        // A file without a name vanishes with its last descriptor: nothing of it needs to reach the disk.
        const bool named = ::fstat(mHandle, &info) != 0 || info.st_nlink > 0;
        if (named && ::fsync(mHandle) != 0 && errno != EINVAL)
            result = SetStatusFromSystemError(errno);
    }
    if (::close(mHandle) != 0)
        result = SetStatusFromSystemError(errno);
    mHandle = -1;
    // The position stays with the files still attached; this one starts afresh.
    mReadAhead = std::make_shared<ReadAhead>();
    return result;
}

int32_t ContainerFile::Flush()
{
    if (mStatus != StatusOk)
        return mStatus;
    if (mWritable && mHandle >= 0) {
        struct stat info;
        if (::fstat(mHandle, &info) != 0 || info.st_nlink > 0)
            ::fsync(mHandle);
    }
    return StatusOk;
}

int32_t ContainerFile::GetBomLength() const
{
    if (!mHasBom)
        return 0;
    switch (mEncoding) {
    case Utf16LittleEndianMark:
    case Utf16BigEndianMark:
        return 2;
    case Utf8Mark:
        return 3;
    default:
        return 0;
    }
}

int64_t ContainerFile::GetFullSize() const
{
    struct stat info;
    if (mHandle < 0 || ::fstat(mHandle, &info) != 0)
        return 0;
    return int64_t(info.st_size);
}

uint32_t ContainerFile::GetSize() const
{
    return uint32_t(uint64_t(GetFullSize()) & 0xFFFFFFFFu);
}

int64_t ContainerFile::Seek(int64_t distance, SeekMethod method)
{
    if (mStatus != StatusOk)
        return mStatus;
    DropReadAhead();
    const int whence = method == FromStart ? SEEK_SET : method == FromCurrent ? SEEK_CUR : SEEK_END;
    const off_t position = ::lseek(mHandle, off_t(distance), whence);
    if (position < 0) {
        const int error = errno;
        qWarning().noquote() << "ContainerFile::Seek : cannot move in" << mPath << ":" << SystemText(error);
        SetStatusFromSystemError(error);
        if (mStatus == StatusOk)
            mStatus = StatusFailed;
        return mStatus;
    }
    mReadAhead->mPosition = int64_t(position);
    return int64_t(position);
}

int64_t ContainerFile::SeekToContent()
{
    return Seek(GetBomLength(), FromStart);
}

int64_t ContainerFile::GetPosition()
{
    return mReadAhead->mPosition;
}

void ContainerFile::DropReadAhead()
{
    ReadAhead& ahead = *mReadAhead;
    const size_t unread = ahead.mFilled - ahead.mUsed;
    if (unread > 0 && mHandle >= 0)
        ::lseek(mHandle, -off_t(unread), SEEK_CUR);
    ahead.mUsed = 0;
    ahead.mFilled = 0;
    ahead.mSequential = false;
}

int64_t ContainerFile::RawRead(char* buffer, uint32_t count)
{
    ReadAhead& ahead = *mReadAhead;
    size_t total = std::min<size_t>(ahead.mFilled - ahead.mUsed, count);
    if (total > 0) {
        std::memcpy(buffer, ahead.mBytes.data() + ahead.mUsed, total);
        ahead.mUsed += total;
    }
    while (total < count) {
        const size_t remaining = count - total;
        if (!ahead.mSequential || remaining >= ReadAheadSize / 2) {
            const ssize_t got = ::read(mHandle, buffer + total, remaining);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return -1;
            ahead.mSequential = true;
            if (got == 0)
                break;
            total += size_t(got);
            continue;
        }
        if (ahead.mBytes.size() < ReadAheadSize)
            ahead.mBytes.resize(ReadAheadSize);
        const ssize_t got = ::read(mHandle, ahead.mBytes.data(), ReadAheadSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        ahead.mUsed = 0;
        ahead.mFilled = size_t(got);
        if (got == 0)
            break;
        const size_t taken = std::min(remaining, size_t(got));
        std::memcpy(buffer + total, ahead.mBytes.data(), taken);
        ahead.mUsed = taken;
        total += taken;
    }
    ahead.mPosition += int64_t(total);
    return int64_t(total);
}

int32_t ContainerFile::CheckedRead(void* buffer, uint32_t count, uint32_t* bytesRead)
{
    if (bytesRead)
        *bytesRead = 0;
    if (mStatus != StatusOk)
        return mStatus;
    if (count == 0)
        return StatusFailed;
    const int64_t got = RawRead(static_cast<char*>(buffer), count);
    if (got < 0) {
        qWarning().noquote() << "ContainerFile : cannot read" << mPath << ":" << SystemText(errno);
        mStatus = StatusFailed;
        return mStatus;
    }
    if (got == 0) {
        mStatus = StatusEndOfFile;
        return mStatus;
    }
    if (bytesRead)
        *bytesRead = uint32_t(got);
    return StatusOk;
}

int32_t ContainerFile::ReadBytes(void* buffer, uint32_t count, uint32_t* bytesRead)
{
    return CheckedRead(buffer, count, bytesRead);
}

int32_t ContainerFile::ReadUInt16(uint16_t& value)
{
    uchar bytes[2];
    uint32_t got = 0;
    const int32_t result = CheckedRead(bytes, sizeof bytes, &got);
    if (result != StatusOk)
        return result;
    // A value cut by the end of the file is no value.
    if (got < sizeof bytes) {
        mStatus = StatusEndOfFile;
        return mStatus;
    }
    value = qFromLittleEndian<quint16>(bytes);
    return StatusOk;
}

int32_t ContainerFile::ReadUInt32(uint32_t& value)
{
    uchar bytes[4];
    uint32_t got = 0;
    const int32_t result = CheckedRead(bytes, sizeof bytes, &got);
    if (result != StatusOk)
        return result;
    if (got < sizeof bytes) {
        mStatus = StatusEndOfFile;
        return mStatus;
    }
    value = qFromLittleEndian<quint32>(bytes);
    return StatusOk;
}

int32_t ContainerFile::CheckedWrite(const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    if (bytesWritten)
        *bytesWritten = 0;
    if (mStatus != StatusOk)
        return mStatus;
    if (count == 0)
        return StatusFailed;
    DropReadAhead();
    const char* data = static_cast<const char*>(buffer);
    uint32_t total = 0;
    int32_t result = StatusOk;
    while (total < count) {
        const ssize_t written = ::write(mHandle, data + total, count - total);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0) {
            const int error = errno;
            if (error == ENOSPC || error == EDQUOT) {
                result = StatusDiskFull;
            } else {
                qWarning().noquote() << "ContainerFile : cannot write" << mPath << ":" << SystemText(error);
                mStatus = StatusFailed;
                result = StatusFailed;
            }
            break;
        }
        if (written == 0) {
            result = StatusDiskFull;
            break;
        }
        total += uint32_t(written);
    }
    mReadAhead->mPosition += total;
    if (bytesWritten)
        *bytesWritten = total;
    if (result == StatusDiskFull)
        qWarning().noquote() << "ContainerFile : the disk took" << total << "of" << count << "bytes for"
                             << mPath;
    return result;
}

int32_t ContainerFile::WriteBytes(const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    return CheckedWrite(buffer, count, bytesWritten);
}

int32_t ContainerFile::WriteUInt16(uint16_t value)
{
    uchar bytes[2];
    qToLittleEndian<quint16>(value, bytes);
    return CheckedWrite(bytes, sizeof bytes, nullptr);
}

int32_t ContainerFile::WriteUInt32(uint32_t value)
{
    uchar bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    return CheckedWrite(bytes, sizeof bytes, nullptr);
}

void ContainerFile::RecogniseMark()
{
    mHasBom = false;
    uchar bytes[3] = { 0, 0, 0 };
    uint32_t got = 0;
    if (CheckedRead(bytes, 2, &got) != StatusOk)
        return;
    uint32_t taken = got;
    if (got == 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        mEncoding = Utf16LittleEndianMark;
        mHasBom = true;
        return;
    }
    if (got == 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        mEncoding = Utf16BigEndianMark;
        mHasBom = true;
        return;
    }
    while (taken < 3) {
        if (CheckedRead(bytes + taken, 3 - taken, &got) != StatusOk)
            return;
        taken += got;
    }
    if (bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        mEncoding = Utf8Mark;
        mHasBom = true;
        return;
    }
    mEncoding = NoMark;
    Seek(-int64_t(taken), FromCurrent);
}

int32_t ContainerFile::WriteMarkBytes()
{
    static const uchar little[] = { 0xFF, 0xFE };
    static const uchar big[] = { 0xFE, 0xFF };
    static const uchar utf8[] = { 0xEF, 0xBB, 0xBF };
    switch (mEncoding) {
    case Utf16LittleEndianMark:
        return CheckedWrite(little, sizeof little, nullptr);
    case Utf16BigEndianMark:
        return CheckedWrite(big, sizeof big, nullptr);
    case Utf8Mark:
        return CheckedWrite(utf8, sizeof utf8, nullptr);
    default:
        return StatusOk;
    }
}

int32_t ContainerFile::WriteMark()
{
    return WriteMarkBytes();
}

int32_t ContainerFile::Truncate(uint32_t position)
{
    if (mHandle < 0)
        return StatusFailed;
    DropReadAhead();
    if (::lseek(mHandle, off_t(position), SEEK_SET) < 0 || ::ftruncate(mHandle, off_t(position)) != 0) {
        qWarning().noquote() << "ContainerFile::Truncate : cannot cut" << mPath << ":" << SystemText(errno);
        return StatusFailed;
    }
    mReadAhead->mPosition = position;
    return StatusOk;
}
