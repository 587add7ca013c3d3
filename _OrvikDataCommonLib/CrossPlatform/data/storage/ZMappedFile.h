#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IMappedFile.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZMappedRangeGuard.h"

#include <cstddef>

// The POSIX mapped file of the value caches: open, posix_fallocate, mmap. The mapping is guarded
// against the file being cut short by another process. Used by one cache at a time, on its owner's
// thread.
class ZMappedFile : public IMappedFile
{
public:
    ZMappedFile() = default;
    ~ZMappedFile() override;
    ZMappedFile(const ZMappedFile&) = delete;
    ZMappedFile& operator=(const ZMappedFile&) = delete;

    bool Open(const QString& path) override;
    bool IsOpen() const override { return mDescriptor >= 0; }
    void Close() override;
    int64_t Size() const override;
    bool Resize(int64_t bytes) override;
    unsigned char* Map(int64_t bytes) override;
    bool Unmap() override;
    bool PrepareWrite(int64_t offset, int64_t bytes) override;
    bool WriteThrough(int64_t offset, const unsigned char* data, int64_t bytes) override;
    const std::atomic<bool>* CutShortFlag() const override;
    int Error() const override { return mError; }
    QString ErrorString() const override;

private:
    // The addresses a new mapping of a small file takes: the span of its first growth.
    static constexpr int64_t kSmallFileAddresses = int64_t(256) << 10;

    bool Fail(int error);
    bool FillWithZeros(int64_t from, int64_t to);

    int mDescriptor = -1;
    unsigned char* mMapping = nullptr;
    int64_t mMappedBytes = 0;
    // Length of the addresses the mapping holds: at least the mapped bytes of the file.
    int64_t mReservedBytes = 0;
    int mGuardSlot = ZMappedRangeGuard::NoSlot;
    int mError = 0;
};
