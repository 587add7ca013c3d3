/*
 * Declares a numeric storage whose values follow from a start, an interval and a count, with an
 * exception list that adds flags to single indexes. An interval comes in through the constructor,
 * SetInterval or Load and has to be there before values can be found; the first value added to an
 * empty cache then sets the start. Operations that this form cannot carry out, such as those on
 * texts, are refused inline.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZAttributeExceptionList.h"
#include "framework/core/numeric/ZGridSteps.h"

class ZDataCache;

// The computed storage of equally spaced values (start + i x interval): the times of a fixed-rate run,
// with the attribute flags of single values in an exception list. No lock of its own: the owning data
// set serialises every call.
class ZIntervalCache : public IDataStorage
{
public:
    ZIntervalCache();
    explicit ZIntervalCache(double interval);

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    int GetStorageType() const override { return IntervalCache; }
    bool IsComputed() const override { return true; }
    bool IsText() const override { return false; }
    bool IsEquallySpaced() const override { return true; }
    double GetInterval() const override { return mInterval; }
    bool IsIncreasing() override { return true; }
    // The run handled comes back in first and last, with first at NoIndex when there was none.
    void CommitPreview(uint32_t& first, uint32_t& last) override;
    void DropPreview(uint32_t& first, uint32_t& last) override;
    double GetEpsilon() const override { return mEpsilon; }
    // Takes effect from the next lookup; nothing stored is recomputed.
    void SetEpsilon(double epsilon) override { mEpsilon = epsilon; }
    std::unique_ptr<IDataStorage> Clone() const override;
    void Clear() override;
    void SetCount(uint32_t count) override;
    uint32_t GetCount() const override { return mCount; }
    uint32_t GetCommittedCount() const override;
    uint32_t GetValueAt(uint32_t index, ZDataValue& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    // Only numbers are held, so a text search finds nothing, and the text writes below return
    // InvalidOperation without changing anything.
    uint32_t FindText(const ZTextValue&) override { return ZData::NoIndex; }
    uint32_t FindValue(const ZDataValue& value) override;
    uint32_t FindTextUnbounded(const ZTextValue&) override { return ZData::NoIndex; }
    uint32_t FindValueUnbounded(const ZDataValue& value) override;
    uint32_t FindNearestIndex(const ZDataValue& value, bool roundUp, bool mustBeInRange) override;
    uint32_t FindSortedPosition(const ZDataValue& value, bool& exact) override;
    uint32_t AppendText(const ZTextValue&) override { return ZData::InvalidOperation; }
    uint32_t AppendValue(const ZDataValue& value) override;
    uint32_t AppendTexts(const QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t AppendValues(const QVector<ZDataValue>& values) override;
    uint32_t AppendDoubles(
        const double* first, const double* end, uint32_t count, int stride, uint32_t flags) override;
    uint32_t InsertText(uint32_t, const ZTextValue&) override { return ZData::InvalidOperation; }
    uint32_t InsertValue(uint32_t index, const ZDataValue& value) override;
    uint32_t InsertTexts(uint32_t, const QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    // Unlike InsertValue, a block is refused outright.
    uint32_t InsertValues(uint32_t, const QVector<ZDataValue>&) override { return ZData::InvalidOperation; }
    // With markAdded, values gained get the preview flag, which CommitPreview and DropPreview
    // later work through one run at a time.
    uint32_t ExtendToValue(const ZDataValue& value, bool markAdded) override;
    uint32_t SetTextAt(uint32_t, const ZTextValue&) override { return ZData::InvalidOperation; }
    uint32_t SetValueAt(uint32_t index, const ZDataValue& value) override;
    uint32_t SetTexts(uint32_t, const QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t SetValues(uint32_t index, const QVector<ZDataValue>& values) override;
    void SetOffset(double offset) override;
    bool SupportsOffset() const override { return true; }
    double GetOffset() const override;
    uint32_t DeleteAt(uint32_t index) override;
    uint32_t DeleteRange(uint32_t first, uint32_t last) override;
    uint32_t Evaluate(const ZDataValue&, ZDataValue&) override { return ZData::InvalidOperation; }
    uint32_t ExcludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes) override;
    uint32_t IncludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes) override;
    bool HasExclusions() override;
    bool HasExclusionsIn(uint32_t first, uint32_t last) override;
    bool HasInclusionsIn(uint32_t first, uint32_t last) override;

    // Clears the values and takes a new spacing.
    void SetInterval(double interval);
    // A number cache holding the same values and flags, for a data set that must edit them one by one;
    // null when its file cannot hold them.
    std::unique_ptr<ZDataCache> MaterializeIntervalCache() const;

    // The references returned here and by GetExceptions last only as long as the cache and show
    // later changes to it.
    const ZDataValue& GetStart() const { return mStart; }
    int32_t GetSignificantDigits() const { return mSignificantDigits; }
    const ZAttributeExceptionList& GetExceptions() const { return mExceptions; }

private:
    double StartDouble() const;
    double ValueDouble(uint64_t index) const;
    int64_t IndexOf(double value) const;
    bool IsOnGrid(double value, int64_t index) const;
    uint32_t SetCountChecked(uint64_t count);

    // The value at index 0. Replacing it moves the whole run.
    ZDataValue mStart;
    // The steps below are built from this number, so code that changes it must rebuild them too,
    // as Load and SetInterval do; otherwise values would be computed on one spacing and looked up
    // on another.
    double mInterval = 0.0;
    // The values at the grid's exact points, so that times read as the decimals they are.
    ZGridSteps mSteps;
    uint32_t mCount = 0;
    // Counted from the interval's decimal places by the constructor; saved and loaded, but not
    // used to compute or find values.
    int32_t mSignificantDigits = 0;
    // Absolute tolerance for comparing a number with a grid value; IndexOf also adds it before
    // dividing.
    double mEpsilon = 0.0;
    // Keyed by value index. A value without an entry reads as plainly set.
    ZAttributeExceptionList mExceptions;
};
