#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IMappedFile.h"

#include <QString>
#include <memory>

// Base of the stored caches: a value file in the staging folder's "data" folder, memory-mapped, grown on
// demand, saved by its relative name and reopened from it. Sizes and offsets are 64-bit. No lock of its
// own: the owning data set serialises every call; the file-name counter and the table of open files are
// guarded for use from any thread.
class ZStorageCacheBase : public IDataStorage
{
public:
    static constexpr uint32_t DefaultElementSize = ZDataValue::StoredSize;
    static constexpr uint32_t MinimumReservation = 1000;
    static constexpr uint32_t MaximumReservation = 50000000;
    // Indexes are 32-bit and 0xFFFFFFFF means "none": the largest count a cache can hold.
    static constexpr uint64_t MaximumCount = 0xFFFFFFFEu;

    ZStorageCacheBase();
    explicit ZStorageCacheBase(bool keepTrailingUnset);
    ~ZStorageCacheBase() override;
    ZStorageCacheBase(const ZStorageCacheBase&) = delete;
    ZStorageCacheBase& operator=(const ZStorageCacheBase&) = delete;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    bool IsComputed() const override { return false; }
    bool IsText() const override { return false; }
    bool IsEquallySpaced() const override { return false; }
    double GetInterval() const override { return 0.0; }
    bool IsIncreasing() override { return false; }
    double GetEpsilon() const override { return mEpsilon; }
    void SetEpsilon(double epsilon) override { mEpsilon = epsilon; }
    void Clear() override;
    void SetCount(uint32_t) override { }
    uint32_t GetCount() const override { return mDataSize; }
    uint32_t GetCommittedCount() const override { return mDataSize; }
    double GetOffset() const override { return 0.0; }

    // Reserves room for n elements (clamped to 1,000 ... 50,000,000).
    virtual bool Reserve(uint32_t count);
    // The count last asked of Reserve, clamped; 0 before any.
    uint32_t GetReservedCount() const { return mReservedCount; }
    virtual void SetOwnsFile(bool ownsFile) { mOwnsFile = ownsFile; }
    virtual void SetDeleteOnClose(bool deleteOnClose) { mDeleteOnClose = deleteOnClose; }
    virtual bool GetDeleteOnClose() const { return mDeleteOnClose; }
    virtual bool HasFixedElementSize() const { return true; }
    virtual uint64_t ByteOffsetOf(uint64_t index) const;
    virtual int64_t IndexOfByteOffset(uint64_t bytes) const;
    virtual unsigned char* GetEndPointer() const;
    virtual uint64_t CountFromBytes() const;
    virtual int64_t LastIndexFor(uint64_t bytes) const;
    virtual bool GrowForIndex(uint64_t index);
    // The capacity a value file of elements of the given size, holding capacityBytes, grows to when it
    // must hold neededBytes.
    static uint64_t GrownCapacity(uint64_t capacityBytes, uint64_t neededBytes, uint32_t elementSize);
    // Grows the file and its mapping to newSize bytes, retrying with half the increase down to mustHaveSize.
    virtual bool IncreaseStorageBytes(uint64_t newSize, uint64_t mustHaveSize);
    virtual void Close(bool deleteFile);
    // NoError when the element at index fits, FileSystemError when the file cannot grow,
    // StorageBufferOverflow when the index lies beyond the largest a cache can hold. The pages up to
    // the element are brought into the page cache ahead of the writes.
    uint32_t EnsureCapacity(uint64_t index)
    {
        // Most appends land in room grown and prepared before: no call at all.
        if (int64_t(index) <= mLastFittingIndex && (index + 1) * mElementSize <= mPreparedEnd
            && index < MaximumCount && !BackingLost())
            return ZData::NoError;
        return MakeRoomFor(index, true);
    }
    virtual std::unique_ptr<ZStorageCacheBase> CreateEmpty() const = 0;
    virtual void TrimTrailingUnset() = 0;

    // Puts another file layer in place before the cache first opens its file (tests use one that
    // refuses to grow).
    void SetMappedFile(std::unique_ptr<IMappedFile> file);
    // Set when a growth or an open gave up; growth fails at once until Clear or Close.
    bool IsFailed() const { return mFailed; }
    bool HasStorage() const { return mBase != nullptr; }
    uint64_t GetCapacityBytes() const { return mCapacity; }
    uint64_t GetUsedBytes() const { return mUsed; }
    unsigned char* GetBasePointer() const { return mBase; }
    const QString& GetFileName() const { return mFileName; }
    const QString& GetSavedName() const { return mSavedName; }
    const QString& GetFullPath() const { return mFullPath; }
    bool GetKeepTrailingUnset() const { return mKeepTrailingUnset; }

    // The staging folder's "data" folder accepts only plain file names: "data/NAME" (after "\" became "/").
    static bool IsAcceptableSavedName(const QString& savedName);

    // Whether another process cut the value file short under the mapping: the lost values read as
    // unset, and every access reports FileSystemError from then on. Logged once.
    bool BackingLost() const
    {
        return mCutShort && mCutShort->load(std::memory_order_relaxed) && ReportBackingLost();
    }

protected:
    // Makes room for the records after the last one and writes them in their stored form; the count
    // and the bytes in use follow. FileSystemError when the file cannot grow, StorageBufferOverflow
    // past the largest count a cache holds; nothing changes then.
    uint32_t AppendRecords(const ZDataValue* values, uint64_t count);
    // Room for count (at least 1) more elements after the last one, to be written in place and then
    // taken in by TakeAtEnd: the first of them, or null with the error of EnsureCapacity in result.
    unsigned char* RoomAtEnd(uint64_t count, uint32_t& result)
    {
        result = EnsureCapacity(uint64_t(mDataSize) + count - 1);
        return result == ZData::NoError ? mBase + ByteOffsetOf(mDataSize) : nullptr;
    }
    // The count elements written into the room at the end now count; FileSystemError (and they do not)
    // when the value file was cut short meanwhile.
    uint32_t TakeAtEnd(uint64_t count)
    {
        if (BackingLost())
            return ZData::FileSystemError;
        mDataSize = uint32_t(mDataSize + count);
        mUsed = ByteOffsetOf(mDataSize);
        return ZData::NoError;
    }
    // FileSystemError in place of result when the value file was cut short during the access.
    uint32_t Checked(uint32_t result) const
    {
        return BackingLost() ? uint32_t(ZData::FileSystemError) : result;
    }
    // Room as EnsureCapacity makes it, without bringing its pages in: for a block that goes to the file
    // by WriteThrough.
    uint32_t EnsureRoom(uint64_t index) { return MakeRoomFor(index, false); }
    // Writes bytes at a byte offset within the room through the file (IMappedFile::WriteThrough); the
    // pages up to their end count as prepared. False when not done: the caller writes through the
    // mapping after PrepareWriteUpTo.
    bool WriteThrough(uint64_t offset, const unsigned char* data, uint64_t bytes);
    // Brings the pages from the end of the values (or of those prepared before) up to endBytes into
    // the page cache, and at least 256 KiB ahead.
    void PrepareWriteUpTo(uint64_t endBytes);
    // Copies the values into an empty cache made by CreateEmpty; false when the copy cannot hold them.
    bool CopyStorageInto(ZStorageCacheBase& copy) const;
    void SetUsedBytes(uint64_t bytes) { mUsed = bytes; }
    void SetDataSize(uint32_t count) { mDataSize = count; }
    // The count without a virtual call, for the hot paths of the caches.
    uint32_t DataSize() const { return mDataSize; }
    void SetElementSize(uint32_t bytes) { mElementSize = bytes; }
    uint32_t GetElementSize() const { return mElementSize; }
    unsigned char* ElementPointer(uint64_t index) const { return mBase + ByteOffsetOf(index); }

private:
    bool ReportBackingLost() const;
    QString MakeFilePath();
    bool OpenFile();
    bool MapFile(uint64_t bytes, uint64_t usedBytes);
    void FailOpen(const QString& message);
    void ReleaseFile();
    void RemoveFile();
    void ForgetFile();
    uint32_t MakeRoomFor(uint64_t index, bool prepare);
    IMappedFile& File();

    unsigned char* mBase = nullptr;
    uint64_t mCapacity = 0;
    uint64_t mUsed = 0;
    // End of the range whose pages were brought into the page cache ahead of the writes.
    uint64_t mPreparedEnd = 0;
    int64_t mLastFittingIndex = -1;
    uint32_t mDataSize = 0;
    uint32_t mElementSize = 0;
    double mEpsilon;
    bool mOwnsFile = true;
    bool mDeleteOnClose = false;
    bool mFailed = false;
    bool mKeepTrailingUnset = false;
    uint32_t mReservedCount = 0;
    // Set when the cache must never remove its file: it holds a run that could not be opened.
    bool mKeepFile = false;
    mutable bool mReportedCutShort = false;
    // The mapping's cut-short flag, read after every access.
    const std::atomic<bool>* mCutShort = nullptr;
    QString mFileName;
    QString mFullPath;
    QString mSavedName;
    QString mClaimedPath;
    std::unique_ptr<IMappedFile> mFile;
};
