#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageCacheBase.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

// The plainest fast way to put records at the end of a new value file: the file grows by
// posix_fallocate in the steps a value cache takes (so a full disk would fail there, as it does for the
// cache), its shared mapping follows by mremap, zeros written ahead of the records in steps of 256 KiB
// bring the new pages into the page cache (the cheapest way there is: a fault of the mapping would
// zero-fill them by reading around it, at twice the cost), and the records are copied in, each new
// page mapped by its first touch. What a cache does beyond this is its own cost.
class FreshFileMapping
{
public:
    explicit FreshFileMapping(const QString& path)
        : mPath(QFile::encodeName(path))
    {
        mDescriptor = ::open(mPath.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (mDescriptor < 0)
            Fail("open");
    }
    ~FreshFileMapping()
    {
        if (mBase)
            ::munmap(mBase, mCapacity);
        ::close(mDescriptor);
        ::unlink(mPath.constData());
    }
    FreshFileMapping(const FreshFileMapping&) = delete;
    FreshFileMapping& operator=(const FreshFileMapping&) = delete;

    // Room for bytes more at the end; the caller writes them.
    unsigned char* Append(uint64_t bytes)
    {
        const uint64_t needed = mUsed + bytes;
        if (needed > mCapacity)
            Grow(ZStorageCacheBase::GrownCapacity(mCapacity, needed, ZDataValue::StoredSize));
        if (needed > mZeroed)
            WriteZeros(std::min(mCapacity, std::max(needed, mZeroed + ZeroStep)));
        unsigned char* end = mBase + mUsed;
        mUsed = needed;
        return end;
    }
    uint64_t Used() const { return mUsed; }

private:
    static void Fail(const char* what)
    {
        std::perror(what);
        std::abort();
    }
    void WriteZeros(uint64_t end)
    {
        static const char zeros[ZeroStep] = {};
        for (uint64_t at = mZeroed; at < end; at += ZeroStep) {
            const size_t bytes = size_t(std::min<uint64_t>(ZeroStep, end - at));
            if (::pwrite(mDescriptor, zeros, bytes, off_t(at)) != ssize_t(bytes))
                Fail("pwrite");
        }
        mZeroed = end;
    }

    void Grow(uint64_t capacity)
    {
        if (::posix_fallocate(mDescriptor, off_t(mCapacity), off_t(capacity - mCapacity)) != 0)
            Fail("posix_fallocate");
        void* mapping = mBase ? ::mremap(mBase, mCapacity, capacity, MREMAP_MAYMOVE)
                              : ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_SHARED, mDescriptor, 0);
        if (mapping == MAP_FAILED)
            Fail("mmap");
        mBase = static_cast<unsigned char*>(mapping);
        mCapacity = capacity;
    }

    static constexpr uint64_t ZeroStep = 256 << 10;

    QByteArray mPath;
    int mDescriptor = -1;
    unsigned char* mBase = nullptr;
    uint64_t mCapacity = 0;
    uint64_t mUsed = 0;
    uint64_t mZeroed = 0;
};
