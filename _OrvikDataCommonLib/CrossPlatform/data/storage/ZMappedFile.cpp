#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZMappedFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

ZMappedFile::~ZMappedFile()
{
    Close();
}

bool ZMappedFile::Fail(int error)
{
    mError = error;
    return false;
}

bool ZMappedFile::Open(const QString& path)
{
    Close();
    const QByteArray native = QFile::encodeName(path);
    int descriptor;
    do
        descriptor = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return Fail(errno);
    struct stat status;
    const int error = ::fstat(descriptor, &status) != 0 ? errno : (S_ISREG(status.st_mode) ? 0 : EINVAL);
    if (error != 0) {
        ::close(descriptor);
        return Fail(error);
    }
    mDescriptor = descriptor;
    mError = 0;
    return true;
}

void ZMappedFile::Close()
{
    Unmap();
    if (mDescriptor >= 0)
        ::close(mDescriptor);
    mDescriptor = -1;
}

int64_t ZMappedFile::Size() const
{
    struct stat status;
    if (mDescriptor < 0 || ::fstat(mDescriptor, &status) != 0)
        return -1;
    return int64_t(status.st_size);
}

namespace {
// 0, or the errno of the write that failed.
int WriteZeros(int descriptor, int64_t from, int64_t to)
{
    static const char kZeros[256 << 10] = {};
    while (from < to) {
        const size_t chunk = size_t(std::min<int64_t>(to - from, int64_t(sizeof(kZeros))));
        const ssize_t written = ::pwrite(descriptor, kZeros, chunk, off_t(from));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        from += written;
    }
    return 0;
}
} // namespace

bool ZMappedFile::FillWithZeros(int64_t from, int64_t to)
{
    // For file systems without fallocate: writing the zeros allocates the blocks just the same.
    const int error = WriteZeros(mDescriptor, from, to);
    return error == 0 || Fail(error);
}

bool ZMappedFile::Resize(int64_t bytes)
{
    if (mDescriptor < 0)
        return Fail(EBADF);
    if (bytes < 0)
        return Fail(EINVAL);
    const int64_t current = Size();
    if (current < 0)
        return Fail(errno);
    if (bytes <= current)
        return ::ftruncate(mDescriptor, off_t(bytes)) == 0 || Fail(errno);
    // Another process cut the file short under the mapping: growing it again would fill the lost
    // pages with zeros that read back without an error.
    if (mMapping && current < mMappedBytes)
        return Fail(ESTALE);

    int result = ::posix_fallocate(mDescriptor, off_t(current), off_t(bytes - current));
    if (result == EOPNOTSUPP || result == EINVAL)
        result = FillWithZeros(current, bytes) ? 0 : mError;
    if (result != 0) {
        // A refused growth leaves the file as it was.
        if (::ftruncate(mDescriptor, off_t(current)) != 0)
            qWarning("ZMappedFile::Resize : could not restore the file length");
        return Fail(result);
    }
    return true;
}

unsigned char* ZMappedFile::Map(int64_t bytes)
{
    if (mDescriptor < 0) {
        Fail(EBADF);
        return nullptr;
    }
    if (bytes <= 0) {
        Fail(EINVAL);
        return nullptr;
    }
    // Within the addresses taken before, the file's new pages are mapped already: nothing moves.
    if (mMapping && bytes <= mReservedBytes) {
        mMappedBytes = bytes;
        ZMappedRangeGuard::Move(mGuardSlot, mMapping, size_t(bytes));
        return mMapping;
    }
    // The old range may be handed to another mapping the moment it moves: it is no longer guarded.
    if (mMapping)
        ZMappedRangeGuard::Move(mGuardSlot, nullptr, 0);
    // A small file takes the addresses of its first growth at once, so that the growth moves no
    // mapping (a move copies the page tables and flushes the other processors' address caches). The
    // pages past the file's end are never touched before the file reaches them.
    const int64_t reserved = mMapping ? bytes : std::max(bytes, kSmallFileAddresses);
    void* mapping = mMapping
        ? ::mremap(mMapping, size_t(mReservedBytes), size_t(reserved), MREMAP_MAYMOVE)
        : ::mmap(nullptr, size_t(reserved), PROT_READ | PROT_WRITE, MAP_SHARED, mDescriptor, 0);
    if (mapping == MAP_FAILED) {
        if (mMapping)
            ZMappedRangeGuard::Move(mGuardSlot, mMapping, size_t(mMappedBytes));
        Fail(errno);
        return nullptr;
    }
    mMapping = static_cast<unsigned char*>(mapping);
    mMappedBytes = bytes;
    mReservedBytes = reserved;
    if (mGuardSlot == ZMappedRangeGuard::NoSlot)
        mGuardSlot = ZMappedRangeGuard::Register(mMapping, size_t(bytes));
    else
        ZMappedRangeGuard::Move(mGuardSlot, mMapping, size_t(bytes));
    return mMapping;
}

bool ZMappedFile::Unmap()
{
    if (!mMapping)
        return true;
    const int result = ::munmap(mMapping, size_t(mReservedBytes));
    ZMappedRangeGuard::Release(mGuardSlot);
    mGuardSlot = ZMappedRangeGuard::NoSlot;
    mMapping = nullptr;
    mMappedBytes = 0;
    mReservedBytes = 0;
    return result == 0 || Fail(errno);
}

bool ZMappedFile::PrepareWrite(int64_t offset, int64_t bytes)
{
    if (!mMapping || offset < 0 || bytes <= 0 || offset >= mMappedBytes)
        return false;
    const int64_t end = std::min(offset + bytes, mMappedBytes);
    // The pages come into the page cache by writing zeros over them, which is far cheaper than the
    // faults of the mapping: those zero-fill a new page of the file by reading around it, as far as
    // the disk's read-ahead (8 MiB on some), a pause of milliseconds for every file that a
    // recording grows in step with the others. The first write of each page then only maps it, which
    // costs less than asking the kernel to populate the pages ahead. Only where the file still
    // reaches: a write past an end that another process cut short would grow the file again and hide
    // the loss from the guard. A failed write leaves the work to the faults.
    return Size() >= end && WriteZeros(mDescriptor, offset, end) == 0;
}

bool ZMappedFile::WriteThrough(int64_t offset, const unsigned char* data, int64_t bytes)
{
    if (!mMapping || offset < 0 || bytes <= 0 || offset + bytes > mMappedBytes)
        return false;
    // As for the zeros: a write past an end that another process cut short would hide the loss.
    if (Size() < offset + bytes)
        return false;
    while (bytes > 0) {
        const ssize_t written = ::pwrite(mDescriptor, data, size_t(bytes), off_t(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        offset += written;
        bytes -= written;
    }
    return true;
}

const std::atomic<bool>* ZMappedFile::CutShortFlag() const
{
    return ZMappedRangeGuard::CutShortFlag(mGuardSlot);
}

QString ZMappedFile::ErrorString() const
{
    return QString::fromLocal8Bit(std::strerror(mError));
}
