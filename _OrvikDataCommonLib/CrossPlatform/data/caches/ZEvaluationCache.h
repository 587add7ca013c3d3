/*
 * Answers the whole storage interface for a column without rows. Counts are 0, searches answer
 * NoIndex, and reads and writes by index answer InvalidOperation, so a caller that walks the rows
 * finds none. Data comes out through Evaluate, which passes its input to the expression given at
 * construction. Save and Load carry the epsilon alone; the expression is not saved, so a loaded
 * cache goes on with the one it was constructed with.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"

// A column that stores nothing: its one answer is a value computed by a calculation expression for a
// given input. No lock of its own: the owning data set serialises every call.
class ZEvaluationCache : public IDataStorage
{
public:
    // Holds until SetEpsilon or Load replaces it.
    static constexpr double ConstructedEpsilon = 1e-7;
    // Load falls back to this, so loading an element without an epsilon moves a new cache from
    // 1e-7 to 1e-8.
    static constexpr double LoadedDefaultEpsilon = 1e-8;

    // The expression is not owned; the owner keeps it alive while the cache lives.
    explicit ZEvaluationCache(ZCalculationSupport::ICalculationExpression* expression)
        : mExpression(expression)
    {
    }

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    int GetStorageType() const override { return EvaluationCache; }
    // True although GetCount is 0: the values come from Evaluate, not from rows.
    bool IsComputed() const override { return true; }
    bool IsText() const override { return false; }
    bool IsEquallySpaced() const override { return false; }
    double GetInterval() const override { return 0.0; }
    bool IsIncreasing() override { return false; }
    // There are no preview rows to commit or drop, so both arguments stay as the caller set them.
    void CommitPreview(uint32_t&, uint32_t&) override { }
    void DropPreview(uint32_t&, uint32_t&) override { }
    double GetEpsilon() const override { return mCacheEpsilon; }
    void SetEpsilon(double epsilon) override { mCacheEpsilon = epsilon; }
    std::unique_ptr<IDataStorage> Clone() const override;
    // Clear and SetCount have no rows to act on; the epsilon and the expression survive both.
    void Clear() override { }
    void SetCount(uint32_t) override { }
    uint32_t GetCount() const override { return 0; }
    uint32_t GetCommittedCount() const override { return 0; }
    uint32_t GetTextAt(uint32_t, ZTextValue&) override { return ZData::InvalidOperation; }
    uint32_t GetValueAt(uint32_t, ZDataValue&) override { return ZData::InvalidOperation; }
    // Neither the count nor the vector is written, so a caller must look at the result before
    // using either.
    uint32_t GetTexts(uint32_t, uint32_t&, QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t GetValues(uint32_t, uint32_t&, QVector<ZDataValue>&) override { return ZData::InvalidOperation; }
    uint32_t FindText(const ZTextValue&) override { return ZData::NoIndex; }
    uint32_t FindValue(const ZDataValue&) override { return ZData::NoIndex; }
    uint32_t FindTextUnbounded(const ZTextValue&) override { return ZData::NoIndex; }
    uint32_t FindValueUnbounded(const ZDataValue&) override { return ZData::NoIndex; }
    uint32_t FindNearestIndex(const ZDataValue&, bool, bool) override { return ZData::NoIndex; }
    uint32_t FindSortedPosition(const ZDataValue&, bool& exact) override
    {
        // Written although nothing is found, so the caller does not read a flag that was never
        // set.
        exact = false;
        return ZData::NoIndex;
    }
    uint32_t AppendText(const ZTextValue&) override { return ZData::InvalidOperation; }
    uint32_t AppendValue(const ZDataValue&) override { return ZData::InvalidOperation; }
    uint32_t AppendTexts(const QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t AppendValues(const QVector<ZDataValue>&) override { return ZData::InvalidOperation; }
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
    // Ignored, and GetOffset stays 0.0; SupportsOffset tells a caller so beforehand.
    void SetOffset(double) override { }
    bool SupportsOffset() const override { return false; }
    double GetOffset() const override { return 0.0; }
    uint32_t DeleteAt(uint32_t) override { return ZData::InvalidOperation; }
    uint32_t DeleteRange(uint32_t, uint32_t) override { return ZData::InvalidOperation; }
    // Takes the point to evaluate at instead of a row index. Output is cleared before the
    // expression is asked, so a failed call does not leave an earlier result there.
    uint32_t Evaluate(const ZDataValue& input, ZDataValue& output) override;
    uint32_t ExcludeRange(uint32_t, uint32_t, QVector<ZSelectionChangeRecord>&) override
    {
        return ZData::InvalidOperation;
    }
    uint32_t IncludeRange(uint32_t, uint32_t, QVector<ZSelectionChangeRecord>&) override
    {
        return ZData::InvalidOperation;
    }
    // All three answer false for the same reason: with no rows, a range holds neither excluded nor
    // included ones.
    bool HasExclusions() override { return false; }
    bool HasExclusionsIn(uint32_t, uint32_t) override { return false; }
    bool HasInclusionsIn(uint32_t, uint32_t) override { return false; }

private:
    // Evaluate does not use it; it is kept for GetEpsilon and Save.
    double mCacheEpsilon = ConstructedEpsilon;
    // Null in a clone. It is set at construction and not replaced afterwards, so Evaluate tests it
    // on each call.
    ZCalculationSupport::ICalculationExpression* mExpression = nullptr;
};
