#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageCacheBase.h"

// The stored number storage: ZDataValues in a value file, with an offset added to every value read, a
// kept judgement whether the values increase, and the preview and exclusion flags of the values.
// No lock of its own: the owning data set serialises every call under its read-write lock.
class ZDataCache : public ZStorageCacheBase
{
public:
    enum Monotony : int32_t {
        MonotonyUnknown = 0,
        MonotonyNone = 1,
        MonotonyIncreasing = 2,
        MonotonyDecreasing = 3
    };

    ZDataCache();
    explicit ZDataCache(bool keepTrailingUnset);

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    // The bytes at the start of its value file that a saved number storage's values take (the element
    // as its segment saved it); -1 for an element of another storage. Values only ever follow each
    // other there, so what a recording added since an earlier save is the bytes past that save's.
    static qint64 SavedValueBytes(const QDomElement& element);

    int GetStorageType() const override { return NumberCache; }
    bool IsIncreasing() override;
    void CommitPreview(uint32_t& first, uint32_t& last) override;
    void DropPreview(uint32_t& first, uint32_t& last) override;
    std::unique_ptr<IDataStorage> Clone() const override;
    void Clear() override;
    void Close(bool deleteFile) override;
    uint32_t GetCommittedCount() const override { return mCommittedCount; }
    // Final: the cache's own paths (every append of a block among them) count without a call.
    uint32_t GetCount() const final { return DataSize(); }
    // Final and inline: a caller that holds a number cache reads a value without a call.
    uint32_t GetValueAt(uint32_t index, ZDataValue& out) final
    {
        if (index >= DataSize()) {
            out.Clear();
            return ZData::InvalidIndex;
        }
        ZDataValue::ReadRecordWithOffset(Record(index), out, mOffset);
        return Checked(ZData::NoError);
    }
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t GetSteppedValues(
        uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& steps) override;
    uint32_t FindText(const ZTextValue&) override { return ZData::NoIndex; }
    uint32_t FindValue(const ZDataValue& value) override;
    uint32_t FindTextUnbounded(const ZTextValue&) override { return ZData::NoIndex; }
    uint32_t FindValueUnbounded(const ZDataValue& value) override { return FindValue(value); }
    uint32_t FindNearestIndex(const ZDataValue& value, bool roundUp, bool mustBeInRange) override;
    uint32_t FindSortedPosition(const ZDataValue& value, bool& exact) override;
    uint32_t AppendText(const ZTextValue& text) override;
    uint32_t AppendValue(const ZDataValue& value) override;
    uint32_t AppendTexts(const QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t AppendValues(const QVector<ZDataValue>& values) override;
    uint32_t AppendDoubles(
        const double* first, const double* end, uint32_t count, int stride, uint32_t flags) override;
    uint32_t InsertText(uint32_t index, const ZTextValue& text) override;
    uint32_t InsertValue(uint32_t index, const ZDataValue& value) override;
    uint32_t InsertTexts(uint32_t, const QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t InsertValues(uint32_t index, const QVector<ZDataValue>& values) override;
    uint32_t ExtendToValue(const ZDataValue&, bool) override { return ZData::InvalidOperation; }
    uint32_t SetTextAt(uint32_t index, const ZTextValue& text) override;
    uint32_t SetValueAt(uint32_t index, const ZDataValue& value) override;
    uint32_t SetTexts(uint32_t, const QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t SetValues(uint32_t index, const QVector<ZDataValue>& values) override;
    void SetOffset(double offset) override { mOffset = offset; }
    bool SupportsOffset() const override { return true; }
    double GetOffset() const override { return mOffset; }
    uint32_t DeleteAt(uint32_t index) override;
    uint32_t DeleteRange(uint32_t first, uint32_t last) override;
    // Moves every kept value once.
    uint32_t DeleteRanges(const ZIndexRanges& ranges) override;
    // The stored values of kept, one after another, back into the ranges (positions after the
    // insertion, ascending and apart, adding up to kept's count), moving every value once.
    uint32_t InsertRanges(const ZIndexRanges& ranges, const ZDataCache& kept);
    // The stored values of from's ranges (ascending and apart), one after another, at the end: the
    // stored bits as they are, without from's offset.
    uint32_t AppendRangesOf(const ZDataCache& from, const ZIndexRanges& ranges);
    uint32_t Evaluate(const ZDataValue&, ZDataValue&) override { return ZData::InvalidOperation; }
    uint32_t ExcludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes) override;
    uint32_t IncludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes) override;
    bool HasExclusions() override;
    bool HasExclusionsIn(uint32_t first, uint32_t last) override;
    bool HasInclusionsIn(uint32_t first, uint32_t last) override;
    std::unique_ptr<ZStorageCacheBase> CreateEmpty() const override;
    void TrimTrailingUnset() override;

    // The values as stored, without the offset: what copies, undo buffers and recovery keep, so that
    // writing them back never adds the offset twice.
    uint32_t GetStoredValueAt(uint32_t index, ZDataValue& out) const;
    uint32_t GetStoredValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) const;
    // The stored records of count values, one after another from slot, as the cache writes them.
    static void WriteRecords(unsigned char* slot, const ZDataValue* values, uint64_t count);
    // Whether the count records stored from first on are these, byte for byte: the values read from
    // them are the same, attribute and number bit for bit. False where fewer are stored.
    bool HoldsRecords(uint32_t first, const unsigned char* records, uint32_t count) const;
    // Appends count stored records (another number cache's, or WriteRecords') after the last value,
    // as InsertValues would append the values they hold: a copy between caches neither reads nor
    // encodes a value.
    uint32_t AppendStoredRecords(const unsigned char* records, uint32_t count);

    // The stored records read in place by a reader that holds the owning data set's lock for as long
    // as it reads them. A record's value plus the offset is what GetValueAt gives; afterwards the
    // reader asks CheckViewed whether the value file was cut short meanwhile (the values read then
    // are lost).
    struct RecordView
    {
        const unsigned char* mRecords = nullptr;
        uint32_t mCount = 0;
        double mOffset = 0.0;

        const unsigned char* At(uint32_t position) const
        {
            return mRecords + size_t(position) * ZDataValue::StoredSize;
        }
        // position < mCount.
        void Read(uint32_t position, ZDataValue& out) const
        {
            ZDataValue::ReadRecordWithOffset(At(position), out, mOffset);
        }
    };
    RecordView ViewRecords() const { return RecordView { GetBasePointer(), DataSize(), mOffset }; }
    // NoError, or FileSystemError when the value file was cut short.
    uint32_t CheckViewed() const { return Checked(ZData::NoError); }

    // For a data set that wrote stored elements directly into the mapping.
    void RecountFirst(uint32_t count);
    void AdoptRawValues(const unsigned char* from, const unsigned char* to);

    int32_t GetMonotony() const { return mMonotony; }
    // True when the cache knows without a look at its records that none carries the exclusion mark:
    // it was empty and every value since came in unmarked. A reader of the long run then skips them.
    bool KnowsNoExclusions() const { return mExclusions == Exclusions::None; }

private:
    // What the cache knows of its exclusion marks. Some turns Unknown when a marked value may have
    // gone, None turns Some when a marked one comes in; HasExclusions settles Unknown by a look.
    enum class Exclusions : uint8_t { None, Some, Unknown };
    void NoteAdded(bool anyExcluded)
    {
        if (anyExcluded)
            mExclusions = Exclusions::Some;
    }
    void NoteRemoved()
    {
        if (mExclusions == Exclusions::Some)
            mExclusions = Exclusions::Unknown;
    }
    static bool AnyExcluded(const ZDataValue* values, uint64_t count);
    static bool AnyExcludedRecords(const unsigned char* records, uint64_t count);

    // Every element of a number cache has the stored size: no virtual call finds a record.
    unsigned char* Record(uint64_t index) const { return GetBasePointer() + index * ZDataValue::StoredSize; }
    ZDataValue StoredAt(uint64_t index) const;
    void WriteAt(uint64_t index, const ZDataValue& value);
    void AppendUnchecked(const ZDataValue& value);
    // The values from first on after the last one, in room made before; the count set once.
    void AppendUnchecked(const QVector<ZDataValue>& values, int first);
    // The values after the last one, in room made by EnsureRoom: written through the file in chunks,
    // or through the mapping from where that is refused.
    void AppendThroughFile(const QVector<ZDataValue>& values);
    void MoveElements(uint64_t from, uint64_t to, uint64_t count);
    void UpdateMonotony();
    uint32_t BinarySearch(double value, bool& found) const;
    uint32_t ChangeExclusion(
        uint32_t first, uint32_t count, bool exclude, QVector<ZSelectionChangeRecord>& changes);
    uint32_t CountPreviews(uint64_t first, uint64_t end) const;

    double mOffset = 0.0;
    int32_t mMonotony = MonotonyUnknown;
    bool mTrimming = false;
    Exclusions mExclusions = Exclusions::None;
    uint32_t mCommittedCount = 0;
};
