#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZSelectionChangeRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZIndexRange.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "framework/core/xml/ISavable.h"

#include <QVector>
#include <memory>

class ZPackedTexts;
class ZValueSteps;

// The values of one side of a data segment, stored in a value file or computed from a rule. Results are
// data error codes (0 success); the index 0xFFFFFFFF means none. No lock of its own: the owning data set
// serialises every call under its read-write lock.
class IDataStorage : public ISavable
{
public:
    enum StorageType {
        NumberCache = 0,
        IntervalCache = 1,
        ModelRangeCache = 2,
        IndexCache = 4,
        EvaluationCache = 5,
        ReferenceCache = 6,
        TextCache = 7,
        RunParameterReferenceCache = 8
    };

    ~IDataStorage() override = default;

    virtual int GetStorageType() const = 0;
    virtual bool IsComputed() const = 0;
    virtual bool IsText() const = 0;
    virtual bool IsEquallySpaced() const = 0;
    virtual double GetInterval() const = 0;
    virtual bool IsIncreasing() = 0;
    virtual void CommitPreview(uint32_t& first, uint32_t& last) = 0;
    virtual void DropPreview(uint32_t& first, uint32_t& last) = 0;
    virtual double GetEpsilon() const = 0;
    virtual void SetEpsilon(double epsilon) = 0;
    // A storage of the same kind holding the same values; null when it could not be made.
    virtual std::unique_ptr<IDataStorage> Clone() const = 0;
    virtual void Clear() = 0;
    virtual void SetCount(uint32_t count) = 0;
    virtual uint32_t GetCount() const = 0;
    virtual uint32_t GetCommittedCount() const = 0;
    // Numeric storages show their values as texts; storages of texts or references override these.
    virtual uint32_t GetTextAt(uint32_t index, ZTextValue& out);
    virtual uint32_t GetValueAt(uint32_t index, ZDataValue& out) = 0;
    virtual uint32_t GetTexts(uint32_t first, uint32_t& count, QVector<ZTextValue>& out);
    virtual uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) = 0;
    // GetValues with the steps made on the block; a storage that reads its records directly makes them
    // as it reads.
    virtual uint32_t GetSteppedValues(
        uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& steps);
    virtual uint32_t FindText(const ZTextValue& text) = 0;
    virtual uint32_t FindValue(const ZDataValue& value) = 0;
    virtual uint32_t FindTextUnbounded(const ZTextValue& text) = 0;
    virtual uint32_t FindValueUnbounded(const ZDataValue& value) = 0;
    virtual uint32_t FindNearestIndex(const ZDataValue& value, bool roundUp, bool mustBeInRange) = 0;
    virtual uint32_t FindSortedPosition(const ZDataValue& value, bool& exact) = 0;
    virtual uint32_t AppendText(const ZTextValue& text) = 0;
    virtual uint32_t AppendValue(const ZDataValue& value) = 0;
    virtual uint32_t AppendTexts(const QVector<ZTextValue>& texts) = 0;
    // Texts of a block of rows (an empty one unset); storages that keep texts take them without a
    // string per text.
    virtual uint32_t AppendPackedTexts(const ZPackedTexts& texts);
    virtual uint32_t AppendValues(const QVector<ZDataValue>& values) = 0;
    // Appends the doubles first, first + stride, ... before end (count of them), each a set value with flags.
    virtual uint32_t AppendDoubles(
        const double* first, const double* end, uint32_t count, int stride, uint32_t flags)
        = 0;
    virtual uint32_t InsertText(uint32_t index, const ZTextValue& text) = 0;
    virtual uint32_t InsertValue(uint32_t index, const ZDataValue& value) = 0;
    virtual uint32_t InsertTexts(uint32_t index, const QVector<ZTextValue>& texts) = 0;
    virtual uint32_t InsertValues(uint32_t index, const QVector<ZDataValue>& values) = 0;
    virtual uint32_t ExtendToValue(const ZDataValue& value, bool markAdded) = 0;
    virtual uint32_t SetTextAt(uint32_t index, const ZTextValue& text) = 0;
    virtual uint32_t SetValueAt(uint32_t index, const ZDataValue& value) = 0;
    virtual uint32_t SetTexts(uint32_t index, const QVector<ZTextValue>& texts) = 0;
    virtual uint32_t SetValues(uint32_t index, const QVector<ZDataValue>& values) = 0;
    virtual void SetOffset(double offset) = 0;
    virtual bool SupportsOffset() const = 0;
    virtual double GetOffset() const = 0;
    virtual uint32_t DeleteAt(uint32_t index) = 0;
    virtual uint32_t DeleteRange(uint32_t first, uint32_t last) = 0;
    // Several ranges of positions (ascending, apart, inside the values) at once; the base deletes them
    // one by one from the last, a storage that can compacts once. Nothing is deleted on a refusal of
    // the first range; a later refusal leaves the ranges after it deleted.
    virtual uint32_t DeleteRanges(const ZIndexRanges& ranges);
    virtual uint32_t Evaluate(const ZDataValue& input, ZDataValue& output) = 0;
    virtual uint32_t ExcludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes)
        = 0;
    virtual uint32_t IncludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes)
        = 0;
    virtual bool HasExclusions() = 0;
    virtual bool HasExclusionsIn(uint32_t first, uint32_t last) = 0;
    virtual bool HasInclusionsIn(uint32_t first, uint32_t last) = 0;
};
