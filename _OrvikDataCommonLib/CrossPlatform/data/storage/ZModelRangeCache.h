/*
 * Declares a storage whose numbers follow from a few fields, so it needs neither a value file nor
 * room for its values. Reading and searching work on the grid given by mBegin, mIncrement and
 * mSteps, while the exceptions are kept apart by index and applied on reading. The overrides for
 * appending, inserting, setting and deleting change nothing and only answer with a result code.
 * New limits therefore come only through a constructor or Load.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZAttributeExceptionList.h"

// The computed storage of a model range: begin, begin + increment, ... and the end. Writes are ignored.
// No lock of its own: the owning data set serialises every call.
class ZModelRangeCache : public IDataStorage
{
public:
    // Leaves one value, 0, until Load fills the fields.
    ZModelRangeCache() = default;
    // Two values: begin and end.
    ZModelRangeCache(double begin, double end);
    // steps + 1 values, evenly spaced from begin to end.
    ZModelRangeCache(double begin, double end, uint32_t steps);
    // begin, begin + increment, ... as far as the end reaches.
    ZModelRangeCache(double begin, double end, double increment);

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    int GetStorageType() const override { return ModelRangeCache; }
    bool IsComputed() const override { return true; }
    bool IsText() const override { return false; }
    bool IsEquallySpaced() const override { return true; }
    // 0 for a range made of its two ends only, so callers must not divide by it unchecked.
    double GetInterval() const override { return mIncrement; }
    // Equal ends count as not increasing.
    bool IsIncreasing() override { return mEnd > mBegin; }
    void CommitPreview(uint32_t& first, uint32_t& last) override;
    void DropPreview(uint32_t& first, uint32_t& last) override;
    double GetEpsilon() const override { return mEpsilon; }
    // Acts on more than searches: ValueDouble uses the same tolerance to decide whether the last
    // value is the exact end.
    void SetEpsilon(double epsilon) override { mEpsilon = epsilon; }
    std::unique_ptr<IDataStorage> Clone() const override;
    // Drops the exceptions only; the limits and the count stay as they are.
    void Clear() override { mExceptions.Clear(); }
    void SetCount(uint32_t) override { }
    // At least 1. The constructors and Load hold mSteps to MaximumCount - 1, so adding 1 cannot
    // overflow.
    uint32_t GetCount() const override { return mSteps + 1; }
    uint32_t GetCommittedCount() const override { return mSteps + 1; }
    uint32_t GetValueAt(uint32_t index, ZDataValue& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    // The storage holds numbers only, so a search for text finds nothing.
    uint32_t FindText(const ZTextValue&) override { return ZData::NoIndex; }
    uint32_t FindValue(const ZDataValue& value) override;
    uint32_t FindTextUnbounded(const ZTextValue&) override { return ZData::NoIndex; }
    uint32_t FindValueUnbounded(const ZDataValue& value) override;
    uint32_t FindNearestIndex(const ZDataValue& value, bool roundUp, bool mustBeInRange) override;
    uint32_t FindSortedPosition(const ZDataValue&, bool& exact) override;
    uint32_t AppendText(const ZTextValue&) override { return ZData::InvalidOperation; }
    // NoError means that the value was ignored, not stored; the count stays mSteps + 1.
    uint32_t AppendValue(const ZDataValue&) override { return ZData::NoError; }
    uint32_t AppendTexts(const QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t AppendValues(const QVector<ZDataValue>&) override { return ZData::NoError; }
    uint32_t AppendDoubles(const double*, const double*, uint32_t, int, uint32_t) override
    {
        return ZData::NoError;
    }
    uint32_t InsertText(uint32_t, const ZTextValue&) override { return ZData::InvalidOperation; }
    uint32_t InsertValue(uint32_t, const ZDataValue&) override { return ZData::NoError; }
    uint32_t InsertTexts(uint32_t, const QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t InsertValues(uint32_t, const QVector<ZDataValue>&) override { return ZData::InvalidOperation; }
    uint32_t ExtendToValue(const ZDataValue&, bool) override { return ZData::NoError; }
    uint32_t SetTextAt(uint32_t, const ZTextValue&) override { return ZData::InvalidOperation; }
    uint32_t SetValueAt(uint32_t, const ZDataValue&) override { return ZData::NoError; }
    uint32_t SetTexts(uint32_t, const QVector<ZTextValue>&) override { return ZData::NoError; }
    uint32_t SetValues(uint32_t, const QVector<ZDataValue>&) override { return ZData::NoError; }
    void SetOffset(double) override { }
    bool SupportsOffset() const override { return false; }
    double GetOffset() const override { return 0.0; }
    uint32_t DeleteAt(uint32_t) override { return ZData::NoError; }
    uint32_t DeleteRange(uint32_t, uint32_t) override { return ZData::NoError; }
    uint32_t Evaluate(const ZDataValue&, ZDataValue&) override { return ZData::InvalidOperation; }
    uint32_t ExcludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes) override;
    uint32_t IncludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes) override;
    // Asks about the valid indexes only, from the first to the last inclusive.
    bool HasExclusions() override { return mExceptions.HasExclusionsIn(0, mSteps); }
    bool HasExclusionsIn(uint32_t first, uint32_t last) override
    {
        return mExceptions.HasExclusionsIn(first, last);
    }
    bool HasInclusionsIn(uint32_t first, uint32_t last) override
    {
        return mExceptions.HasInclusionsIn(first, last);
    }

    double GetBegin() const { return mBegin; }
    double GetEnd() const { return mEnd; }
    uint32_t GetSteps() const { return mSteps; }
    bool GetEndIsLast() const { return mEndIsLast; }

private:
    // Expects an index that the caller has checked against mSteps.
    double ValueDouble(uint32_t index) const;
    int64_t NearestGridIndex(double value) const;

    double mBegin = 0.0;
    double mEnd = 0.0;
    // 0 means that there is no grid between the ends; NearestGridIndex then compares with the two
    // ends instead of dividing.
    double mIncrement = 0.0;
    // Number of intervals and at the same time the last valid index: 4 steps make 5 values.
    uint32_t mSteps = 0;
    double mEpsilon = 0.0;
    // Makes the last index give mEnd itself, however far it lies from the last grid point.
    bool mEndIsLast = false;
    // Exceptions by index, laid over the computed values on reading; Save, Load and Clone carry
    // them along.
    ZAttributeExceptionList mExceptions;
};
