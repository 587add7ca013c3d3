#pragma once
#include "CrossPlatform/import/container/ContainerFile.h"
#include "CrossPlatform/import/container/RecordEntry.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class ZImage;
class ZString;
struct ZFlaggedValue;
struct CompartmentRectangle;

// One compartment of an older program's experiment file: a length field, a kind byte and typed records
// tagged with 16-bit ids, read by id and occurrence, and built record by record for test fixtures.
// Every byte comes from outside: lengths are checked against the compartment, its parent and the file
// before anything is read or allocated. Owned by whoever opened it; a child is owned by the caller of
// GetChild and keeps its own descriptor of the file. One thread at a time.
//
// Results: 0; sticky (block every later read until SetStatus(0)): 1 could not be read, 2 a child could
// not be made, 3 type or size do not fit; per call: 101 no such id, 102 no such occurrence, 104 the
// destination is smaller than the record.
class Compartment
{
public:
    enum Result {
        Ok = 0,
        ReadFailed = 1,
        ChildNotConstructed = 2,
        TypeMismatch = 3,
        NoSuchId = 101,
        NoSuchOccurrence = 102,
        BufferTooSmall = 104
    };
    enum Type : uint16_t {
        TypeBool = 0,
        TypeInt16 = 1,
        TypeInt32 = 2,
        TypeUInt32 = 3,
        TypeUInt16 = 4,
        TypeInt32Second = 5,
        TypeUInt32Second = 6,
        TypeDouble = 7,
        TypeBytes = 9,
        TypeText = 10,
        TypeInt16Array = 11,
        TypeInt32Array = 12,
        TypeUInt32Array = 13,
        TypeInt32ArraySecond = 15,
        TypeUInt32ArraySecond = 16,
        TypeDoubleArray = 17,
        TypeChild = 18,
        TypeBlob = 19,
        TypeFloat = 20,
        TypeFloatArray = 21,
        TypeFlaggedValue = 22,
        TypePicture = 23,
        TypeColour = 24,
        TypeRectangle = 25,
        TypeVariableBlob = 26
    };
    static constexpr uint32_t HeaderLength = 5;
    static constexpr uint32_t RecordHeaderLength = 8;
    // Children below this depth are refused, so that walking a file never recurses without bound.
    static constexpr int MaximumDepth = 64;
    // The largest text record GetText reads whole.
    static constexpr uint32_t MaximumTextLength = 16u << 20;
    // The largest picture GetPicture takes out.
    static constexpr uint32_t MaximumPictureLength = 64u << 20;

    Compartment();
    virtual ~Compartment();
    Compartment(Compartment&& other) noexcept;
    Compartment& operator=(Compartment&& other) noexcept;
    Compartment(const Compartment&) = delete;
    Compartment& operator=(const Compartment&) = delete;

    // Reading (the file is positioned at the compartment, its mark included).
    int32_t OpenOnFile(ContainerFile& file);
    int32_t CreateScratch(uint8_t kind);
    int32_t BuildIndex();
    int32_t FindRecord(uint16_t id, int32_t n, RecordEntry& entry);
    int32_t GetValue(uint32_t capacity, uint16_t type, uint16_t id, void* destination, int32_t n,
        uint32_t* length = nullptr);
    int32_t GetChild(uint16_t id, std::unique_ptr<Compartment>& child, int32_t n = 1);

    int32_t GetBool(uint16_t id, bool& value, int32_t n = 1);
    int32_t GetInt16(uint16_t id, int16_t& value, int32_t n = 1);
    int32_t GetUInt16(uint16_t id, uint16_t& value, int32_t n = 1);
    int32_t GetInt32(uint16_t id, int32_t& value, int32_t n = 1);
    int32_t GetUInt32(uint16_t id, uint32_t& value, int32_t n = 1);
    int32_t GetDouble(uint16_t id, double& value, int32_t n = 1);
    int32_t GetBytes(uint16_t id, uint32_t capacity, void* buffer, int32_t n = 1);
    // Variable size with the length reported when length is given, else exactly capacity bytes.
    int32_t GetBlob(uint16_t id, uint32_t capacity, void* buffer, int32_t n = 1, uint32_t* length = nullptr);
    int32_t GetInt32Array(uint16_t id, uint32_t count, int32_t* values, int32_t n = 1);
    int32_t GetFloatArray(uint16_t id, uint32_t count, float* values, int32_t n = 1);
    int32_t GetDoubleArray(uint16_t id, uint32_t count, double* values, int32_t n = 1);
    int32_t GetTextFixed(uint16_t id, uint32_t count, char16_t* buffer, int32_t n = 1);
    // The whole text; with no destination only the result.
    int32_t GetText(uint16_t id, ZString* destination, int32_t n = 1);

    int32_t GetFloat(uint16_t id, float& value, int32_t n = 1);
    int32_t GetInt16Array(uint16_t id, uint32_t count, int16_t* values, int32_t n = 1);
    int32_t GetUInt32ArraySecond(uint16_t id, uint32_t count, uint32_t* values, int32_t n = 1);
    int32_t GetColour(uint16_t id, uint32_t& colour, int32_t n = 1);
    int32_t GetFlaggedValue(uint16_t id, ZFlaggedValue& value, int32_t n = 1);
    int32_t GetRectangle(uint16_t id, CompartmentRectangle& rectangle, int32_t n = 1);
    // The picture child (extension id 1, byte count id 2, bytes id 3) saved as a file; the image stays
    // handed out when only its saving failed (result 1).
    int32_t GetPicture(uint16_t id, std::unique_ptr<ZImage>& image, int32_t n = 1);

    // Writing: each record goes after the last one.
    int32_t PutRecord(uint32_t length, uint16_t type, uint16_t id, const void* data);
    int32_t PutBool(uint16_t id, bool value);
    int32_t PutInt16(uint16_t id, int16_t value);
    int32_t PutUInt16(uint16_t id, uint16_t value);
    int32_t PutInt32(uint16_t id, int32_t value);
    int32_t PutInt32Second(uint16_t id, int32_t value);
    int32_t PutFloat(uint16_t id, float value);
    int32_t PutDouble(uint16_t id, double value);
    int32_t PutBytes(uint16_t id, uint32_t count, const void* data);
    int32_t PutBlob(uint16_t id, uint32_t count, const void* data, bool variable);
    int32_t PutText(uint16_t id, const QString& text);
    int32_t PutText(uint16_t id, const ZString& text);
    int32_t PutInt16Array(uint16_t id, uint32_t count, const int16_t* values);
    int32_t PutInt32Array(uint16_t id, uint32_t count, const int32_t* values);
    int32_t PutFloatArray(uint16_t id, uint32_t count, const float* values);
    int32_t PutDoubleArray(uint16_t id, uint32_t count, const double* values);
    int32_t PutColour(uint16_t id, uint32_t colour);
    int32_t PutFlaggedValue(uint16_t id, const ZFlaggedValue& value);
    int32_t PutRectangle(uint16_t id, const CompartmentRectangle& rectangle);
    // Pictures are not written: result 1, nothing appended.
    int32_t PutPicture(uint16_t id, const ZImage* picture);
    // Finalises the child (a scratch compartment) and copies it in as one record.
    int32_t PutChild(uint16_t id, Compartment* child);

    int32_t OpenPath(const QString& path, bool create);
    int32_t OpenFromMemory(const void* bytes, uint32_t count);
    int32_t CopyFrom(Compartment& other);
    // The file after its mark, with the length field set to that size; empty on failure.
    QByteArray ReadAllBytes(uint32_t& size);
    int32_t WriteTo(ContainerFile& target);
    void Finalise();
    int32_t Clear();
    uint32_t GetStartPosition() const;

    // The steps of BuildIndex and FindRecord on their own.
    // Reads the record header at the current position and keeps or locates its data, moving past it;
    // the record must end by end.
    int32_t ReadRecordHeader(RecordEntry& entry, uint64_t end);
    static bool CanJoinArray(const RecordEntry& last, const RecordEntry& next);
    static void AddArrayElement(RecordEntry& entry, uint64_t positionAfter);
    static bool TakeArrayElement(const RecordEntry& array, int32_t n, RecordEntry& element);
    // Copies at most size bytes of the entry's data, from the index or from the file.
    int32_t CopyEntryData(const RecordEntry& entry, void* buffer, uint32_t size);

    int32_t GetStatus() const { return mStatus; }
    void SetStatus(int32_t status) { mStatus = status; }
    uint32_t GetLength() const { return mLength; }
    uint8_t GetKind() const { return mKind; }
    uint32_t GetDataStart() const { return mDataStart; }
    size_t GetEntryCount() const { return mIndex.size(); }
    RecordEntry GetEntry(size_t index) const { return ToRecord(mIndex[index]); }
    ContainerFile* GetFile() const { return mFile.get(); }
    int GetDepth() const { return mDepth; }

private:
    // An entry of the index: a record's header, and its data's file position or, for a record kept in
    // memory, the offset of its bytes in mKept. Without the 32-byte data area of a RecordEntry, so
    // that a file of millions of records indexes within a few dozen bytes a record.
    struct IndexEntry
    {
        uint32_t mLength;
        uint32_t mWhere;
        uint32_t mExtra;
        uint16_t mType;
        int16_t mId;
    };

    RecordEntry ToRecord(const IndexEntry& entry) const;
    // Refuses a record that passes end or holds nothing.
    int32_t CheckRecord(uint32_t length, uint16_t type, uint16_t id, uint64_t start, uint64_t end);
    // Orders the entries read in file order by id, keeping the file order within an id.
    int32_t ScanIndex();
    void SortIndex(std::vector<IndexEntry>& scanned);
    bool IsSticky() const { return mStatus != 0 && mStatus < 100; }
    // Opens at the file's position within an end that the parent's record sets (-1: the file's end).
    int32_t OpenAt(ContainerFile& file, int64_t limit, int depth);
    // Reads the length field and the kind byte and checks them against limit and the file.
    int32_t ReadHeader(int64_t limit);
    // Steps 1 to 5 of GetValue: the entry whose data fits the request.
    int32_t Locate(
        uint32_t capacity, uint16_t type, uint16_t id, int32_t n, uint32_t* length, RecordEntry& entry);
    int32_t CopyText(const RecordEntry& entry, char16_t* destination, uint32_t capacity);
    template <typename T> int32_t ReadArray(uint16_t type, uint16_t id, uint32_t count, T* values, int32_t n);
    int32_t Fail(int32_t code, const char* where, const QString& why);
    int64_t GetEnd() const { return int64_t(mDataStart) - HeaderLength + mLength; }
    // Writes the record header and the data after the last record.
    int32_t Append(uint32_t length, uint16_t type, uint16_t id, const void* data);
    // Copies count bytes of source from its position to this file's.
    bool CopyBytes(ContainerFile& source, uint64_t count, ContainerFile& target);

    std::unique_ptr<ContainerFile> mFile;
    uint32_t mLength = HeaderLength;
    uint8_t mKind = 0;
    uint32_t mDataStart = 0;
    int32_t mStatus = 0;
    bool mTopLevel = false;
    bool mFinalised = false;
    int mDepth = 0;
    // Sorted by id as signed values; entries of one id in file order.
    std::vector<IndexEntry> mIndex;
    // By entry: the largest element count of the id's arrays up to it, so that an occurrence is found
    // without walking the id's entries.
    std::vector<uint32_t> mMostElements;
    // The entries of the id found last.
    size_t mLastBegin = 0;
    size_t mLastEnd = 0;
    std::vector<uint8_t> mKept;
};
