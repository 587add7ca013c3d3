#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageCacheBase.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

// The plainest way to put records at the end of a new value file: the file grows by posix_fallocate in
// the steps a value cache takes (so a full disk would fail there, as it does for the cache), its shared
// mapping follows by mremap, and the records are copied in, touching every new page for the first
// time. What a cache does beyond this is its own cost.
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

    QByteArray mPath;
    int mDescriptor = -1;
    unsigned char* mBase = nullptr;
    uint64_t mCapacity = 0;
    uint64_t mUsed = 0;
};
