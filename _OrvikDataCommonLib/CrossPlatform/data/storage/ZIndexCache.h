#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"

// The computed storage of the values 0, 1, 2, ...: the independent column of index measurements.
// No lock of its own: the owning data set serialises every call.
class ZIndexCache : public IDataStorage
{
public:
    ZIndexCache() = default;
    explicit ZIndexCache(uint32_t count)
        : mCount(count)
    {
    }

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    int GetStorageType() const override { return IndexCache; }
    bool IsComputed() const override { return true; }
    bool IsText() const override { return false; }
    bool IsEquallySpaced() const override { return true; }
    double GetInterval() const override { return 1.0; }
    bool IsIncreasing() override { return true; }
    void CommitPreview(uint32_t& first, uint32_t& last) override;
    void DropPreview(uint32_t& first, uint32_t& last) override;
    double GetEpsilon() const override { return 1.0; }
    void SetEpsilon(double) override { }
    std::unique_ptr<IDataStorage> Clone() const override;
    void Clear() override { mCount = 0; }
    void SetCount(uint32_t count) override;
    uint32_t GetCount() const override { return mCount; }
    uint32_t GetCommittedCount() const override { return mCount; }
    uint32_t GetValueAt(uint32_t index, ZDataValue& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t FindText(const ZTextValue&) override { return ZData::NoIndex; }
    uint32_t FindValue(const ZDataValue& value) override;
    uint32_t FindTextUnbounded(const ZTextValue&) override { return ZData::NoIndex; }
    uint32_t FindValueUnbounded(const ZDataValue& value) override;
    uint32_t FindNearestIndex(const ZDataValue& value, bool roundUp, bool mustBeInRange) override;
    uint32_t FindSortedPosition(const ZDataValue&, bool& exact) override;
    uint32_t AppendText(const ZTextValue&) override { return ZData::InvalidOperation; }
    uint32_t AppendValue(const ZDataValue& value) override;
    uint32_t AppendTexts(const QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t AppendValues(const QVector<ZDataValue>& values) override;
    uint32_t AppendDoubles(
        const double* first, const double* end, uint32_t count, int stride, uint32_t flags) override;
    uint32_t InsertText(uint32_t, const ZTextValue&) override { return ZData::InvalidOperation; }
    uint32_t InsertValue(uint32_t index, const ZDataValue& value) override;
    uint32_t InsertTexts(uint32_t, const QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t InsertValues(uint32_t, const QVector<ZDataValue>&) override { return ZData::InvalidOperation; }
    uint32_t ExtendToValue(const ZDataValue& value, bool markAdded) override;
    uint32_t SetTextAt(uint32_t, const ZTextValue&) override { return ZData::InvalidOperation; }
    uint32_t SetValueAt(uint32_t index, const ZDataValue& value) override;
    uint32_t SetTexts(uint32_t, const QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t SetValues(uint32_t index, const QVector<ZDataValue>& values) override;
    void SetOffset(double) override { }
    bool SupportsOffset() const override { return false; }
    double GetOffset() const override { return 0.0; }
    uint32_t DeleteAt(uint32_t index) override;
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

private:
    uint32_t Grow(uint64_t newCount);

    uint32_t mCount = 0;
};
