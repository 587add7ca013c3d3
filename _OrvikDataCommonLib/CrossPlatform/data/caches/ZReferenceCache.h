#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageCacheBase.h"

#include <atomic>

namespace ZData {
class IDataRead;
}

// A stored column of row references into another reader (flag 0x200, the reader's index in the value);
// reads return the referenced values at that moment. Never saved: the owner rebuilds it. No lock of its
// own: the owner serialises every call. Leading rows that refer to consecutive rows of the reader (a
// column aligned on the times it holds itself) are kept as their first reference and count, not as
// records: the value file takes them only once a row goes otherwise.
class ZReferenceCache : public ZStorageCacheBase
{
public:
    // Rows resolved per read while the committed rows are counted.
    static constexpr uint32_t CommittedCountBlock = 100000;

    // The reader is not owned; the owner keeps it alive while the cache lives.
    explicit ZReferenceCache(ZData::IDataRead* reader);
    // The rows then refer to the same rows of another reader.
    void SetReferencedReader(ZData::IDataRead* reader) { mReferencedReader = reader; }

    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }

    int GetStorageType() const override { return ReferenceCache; }
    void CommitPreview(uint32_t&, uint32_t&) override { }
    void DropPreview(uint32_t&, uint32_t&) override { }
    std::unique_ptr<IDataStorage> Clone() const override { return nullptr; }
    uint32_t GetCount() const override { return mLeadRows != 0 ? mLeadRows : DataSize(); }
    uint32_t GetCommittedCount() const override;
    uint32_t GetTextAt(uint32_t, ZTextValue&) override { return ZData::InvalidOperation; }
    uint32_t GetValueAt(uint32_t row, ZDataValue& out) override;
    uint32_t GetTexts(uint32_t, uint32_t&, QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t FindText(const ZTextValue&) override { return ZData::NoIndex; }
    uint32_t FindValue(const ZDataValue&) override { return ZData::NoIndex; }
    uint32_t FindTextUnbounded(const ZTextValue&) override { return ZData::NoIndex; }
    uint32_t FindValueUnbounded(const ZDataValue&) override { return ZData::NoIndex; }
    uint32_t FindNearestIndex(const ZDataValue&, bool, bool) override { return ZData::NoIndex; }
    uint32_t FindSortedPosition(const ZDataValue&, bool& exact) override
    {
        exact = false;
        return ZData::NoIndex;
    }
    uint32_t AppendText(const ZTextValue&) override { return ZData::InvalidOperation; }
    uint32_t AppendValue(const ZDataValue& value) override;
    uint32_t AppendTexts(const QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t AppendValues(const QVector<ZDataValue>& values) override;
    uint32_t AppendRows(const ZDataValue* values, uint64_t count);
    uint32_t AppendDoubles(const double*, const double*, uint32_t, int, uint32_t) override
    {
        return ZData::InvalidOperation;
    }
    uint32_t InsertText(uint32_t, const ZTextValue&) override { return ZData::InvalidOperation; }
    uint32_t InsertValue(uint32_t, const ZDataValue&) override { return ZData::InvalidOperation; }
    uint32_t InsertTexts(uint32_t, const QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t InsertValues(uint32_t, const QVector<ZDataValue>&) override { return ZData::InvalidOperation; }
    uint32_t ExtendToValue(const ZDataValue&, bool) override { return ZData::InvalidOperation; }
    uint32_t SetTextAt(uint32_t, const ZTextValue&) override { return ZData::InvalidOperation; }
    uint32_t SetValueAt(uint32_t, const ZDataValue&) override { return ZData::InvalidOperation; }
    uint32_t SetTexts(uint32_t, const QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t SetValues(uint32_t, const QVector<ZDataValue>&) override { return ZData::InvalidOperation; }
    void SetOffset(double) override { }
    bool SupportsOffset() const override { return false; }
    uint32_t DeleteAt(uint32_t) override { return ZData::InvalidOperation; }
    uint32_t DeleteRange(uint32_t first, uint32_t last) override;
    uint32_t Evaluate(const ZDataValue&, ZDataValue&) override { return ZData::InvalidOperation; }
    uint32_t ExcludeRange(uint32_t, uint32_t, QVector<ZSelectionChangeRecord>&) override
    {
        return ZData::InvalidOperation;
    }
    uint32_t IncludeRange(uint32_t, uint32_t, QVector<ZSelectionChangeRecord>&) override
    {
        return ZData::InvalidOperation;
    }
    bool HasExclusions() override { return false; }
    bool HasExclusionsIn(uint32_t, uint32_t) override { return false; }
    bool HasInclusionsIn(uint32_t, uint32_t) override { return false; }
    std::unique_ptr<ZStorageCacheBase> CreateEmpty() const override;
    void TrimTrailingUnset() override { }
    void Clear() override;
    void Close(bool deleteFile) override;

    uint32_t AreRowsUnset(uint32_t first, uint32_t& count, bool& allUnset);
    int32_t FindRowOfReference(const ZDataValue& index) const;
    int32_t FindNearestReference(uint32_t row, bool forward) const;
    int32_t GetReferenceAtOrBefore(uint32_t row) const;
    int32_t GetLastReference() const;

private:
    ZDataValue StoredAt(uint32_t row) const;
    // The rows up to the last one that refers to a row the reader holds, or to none.
    uint32_t RowsBeforeTheReadersEnd() const;
    static bool IsReference(const ZDataValue& row) { return row.HasFlags(ZData::AttributeReferenceRow); }
    static int32_t ReferenceOf(const ZDataValue& row);
    void AppendUnchecked(const ZDataValue& value);
    // Whether the value is the reference of the attribute to the row: the lead's next row.
    static bool GoesOnLead(const ZDataValue& value, uint32_t attribute, int64_t row);
    // The first count of the values that start or go on with the lead; its start and attribute then.
    uint64_t RowsGoingOnLead(
        const ZDataValue* values, uint64_t count, int32_t& start, uint32_t& attribute) const;
    // Writes the first rows of the lead (or one started) into the value file, which holds no row then;
    // the lead is left as it was where the file cannot take them.
    uint32_t WriteOutLead(uint32_t rows, int32_t start, uint32_t attribute);
    // The row that the first of the rows refers to when each of them refers to the row after the one
    // the row before refers to; -1 otherwise.
    int32_t FirstOfConsecutiveReferences(uint32_t first, int rowCount) const;
    // A run that claims more rows than were held before an append is dropped.
    void DropStaleRun(uint32_t countBefore);
    // Whether the record refers to the row: a reference, not imaginary, its number in [row, row + 1).
    static bool FollowsInRun(const unsigned char* record, int64_t expectedRow);
    // Resolves a block; stopRow receives the row at which the mapping ended (the block size when it did not).
    uint32_t ResolveBlock(uint32_t first, uint32_t& count, QVector<ZDataValue>& out, int& stopRow,
        bool* allUnsetBeforeFirstReference);

    ZData::IDataRead* mReferencedReader = nullptr;
    // The leading rows found, by block reads, to refer to consecutive rows (low word), and the row the
    // first refers to (high word): a block among them resolves without reading its rows. Reads under
    // the owner's shared lock extend it, hence one atomic word; a writer holds the lock alone.
    mutable std::atomic<uint64_t> mConsecutiveRun { 0 };
    // While the value file holds no row: the leading rows, each referring to the row after the one
    // before, from mLeadStart on, stored with mLeadAttribute.
    uint32_t mLeadRows = 0;
    int32_t mLeadStart = 0;
    uint32_t mLeadAttribute = 0;
};
