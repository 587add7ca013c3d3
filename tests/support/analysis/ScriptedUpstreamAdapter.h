/*
 * Stands in for a data set at the head of an adapter chain, so a test controls which rows are
 * there and when a change is announced. Two parallel columns hold values and times, and the
 * single, block and display reads are bounds-checked copies from them. Lookups by key search the
 * time column and note the key. Filling or editing the columns announces nothing, so a test sets
 * the rows first and then raises the change itself.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QVector>

#include <algorithm>
#include <atomic>
#include <cmath>

// The source end of a chain under test: rows of values and times that a test sets, answered as a data
// set answers them, and changes raised when the test says. Keys searched for are kept.
class ScriptedUpstreamAdapter : public ZDataAdapter
{
public:
    // Block reads so far, from any thread: a test can wait until a scan has begun.
    std::atomic<int> mBlockReads { 0 };

    ScriptedUpstreamAdapter()
        : ZDataAdapter(0)
    {
    }

    // Rows of value i * step at time i * timeStep.
    void Fill(uint32_t rows, double step, double timeStep)
    {
        // Both columns start afresh, but the noted keys and the block read count carry over.
        // Fill(3, 2, 0.5) gives the values 0, 2, 4 at the times 0, 0.5, 1.
        mValues.clear();
        mTimes.clear();
        for (uint32_t i = 0; i < rows; ++i) {
            mValues.append(ZDataValue::MakeSet(i * step));
            mTimes.append(ZDataValue::MakeSet(i * timeStep));
        }
    }
    // The row numbers go out as given, neither checked against the columns nor applied to them.
    void Change(int32_t first, int32_t last, int32_t type = ZData::ChangeAppended, bool wholeData = false)
    {
        ZData::ZDataChangedEventArgs args(first, last, type, false, wholeData);
        if (DataChanged.HandlerCount() > 0)
            DataChanged.Raise(*this, args);
    }

    ZDataAdapter* Clone() override { return nullptr; }
    int32_t GetAdapterType() override { return TypeDataSet; }
    void GetAdapterToken(ZAdapterToken&) override { }
    bool IsOwnedByChain() override { return false; }
    int GetParameterCount() override { return 0; }
    bool PreservesUnits() override { return true; }
    void RemoveFromChain() override { DetachDownstream(); }

    uint32_t GetCount() override { return uint32_t(mValues.size()); }
    void GetCounts(uint32_t& count, uint32_t& usable) override
    {
        count = GetCount();
        // Preview rows are left out wherever they stand: five rows with two previews give count 5
        // and usable 3.
        usable = uint32_t(std::count_if(mValues.begin(), mValues.end(),
            [](const ZDataValue& v) { return (v.GetAttribute() & ZData::AttributePreview) == 0; }));
    }
    uint32_t GetUsableCount() override
    {
        uint32_t count = 0;
        uint32_t usable = 0;
        GetCounts(count, usable);
        return usable;
    }
    uint32_t GetValue(uint32_t index, ZDataValue& out) override { return Row(mValues, index, out); }
    uint32_t GetIndependentValue(uint32_t index, ZDataValue& out) override { return Row(mTimes, index, out); }
    uint32_t GetDisplayValue(uint32_t index, ZTextValue& out) override
    {
        ZDataValue value;
        const uint32_t result = GetValue(index, value);
        if (result == ZData::NoError)
            out = ZTextValue(value);
        return result;
    }
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override
    {
        // Counted before the rows are copied, so a waiting test can see a read that is still under
        // way. Reads that fail count too.
        ++mBlockReads;
        return Rows(mValues, first, count, out);
    }
    uint32_t GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override
    {
        ++mBlockReads;
        return Rows(mTimes, first, count, out);
    }
    uint32_t GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out) override
    {
        QVector<ZDataValue> values;
        // Goes through GetValues, so a display read counts as one block read and has its count
        // clipped the same way. On failure the list ends up empty.
        const uint32_t result = GetValues(first, count, values);
        out.clear();
        for (const ZDataValue& value : values)
            out.append(ZTextValue(value));
        return result;
    }
    uint32_t GetLastValue(ZDataValue& out) override
    {
        // An empty column is answered first, as GetCount() - 1 would wrap around.
        return mValues.isEmpty() ? uint32_t(ZData::InvalidIndex) : Row(mValues, GetCount() - 1, out);
    }
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override
    {
        mKeys.append(x.GetValue());
        // GetIndexOf notes the key again, so one call here leaves two equal entries in mKeys.
        index = GetIndexOf(x);
        if (index == ZData::NoIndex)
            return ZData::ValueNotFound;
        return Row(mValues, index, out);
    }
    uint32_t GetIndexOf(const ZDataValue& x) override
    {
        mKeys.append(x.GetValue());
        // Takes the first time within tolerance. Unlike FindIndex, it doesn't need the times to
        // increase.
        for (int i = 0; i < mTimes.size(); ++i) {
            if (mTimes.at(i).EqualsWithTolerance(x))
                return uint32_t(i);
        }
        return ZData::NoIndex;
    }
    // As a data set: -1 unless the times increase; else the exact row, or the next or previous one.
    uint32_t FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange) override
    {
        mKeys.append(x.GetValue());
        for (int i = 1; i < mTimes.size(); ++i) {
            // The negated comparison also turns away equal neighbours and NaN, which a plain <=
            // would let through.
            if (!(mTimes.at(i).GetValue() > mTimes.at(i - 1).GetValue()))
                return ZData::NoIndex;
        }
        const double key = x.GetValue();
        // Signed and wide, so that -1 can mean that no time lies before the key.
        int64_t row = -1;
        for (int i = 0; i < mTimes.size(); ++i) {
            const double t = mTimes.at(i).GetValue();
            if (std::abs(t - key) <= 1e-9)
                return uint32_t(i);
            if (t < key)
                row = i;
        }
        // At the times 0, 0.5, 1, the key 0.7 stops at row 1, and rounding up gives 2. The key -1
        // gives row 0 rounded up and NoIndex otherwise.
        if (roundUp)
            ++row;
        // Rounding up past the last time gives the row count itself, which passes only when the
        // caller doesn't ask for a row in range.
        if (row < 0 || (mustBeInRange && row >= mTimes.size()))
            return ZData::NoIndex;
        return uint32_t(row);
    }
    uint32_t MapValue(const ZDataValue& in, ZDataValue& out) override
    {
        mKeys.append(in.GetValue());
        out = in;
        return ZData::NoError;
    }

    QVector<ZDataValue> mValues;
    QVector<ZDataValue> mTimes;
    // Keys in the order of the calls, from GetValueAt, GetIndexOf, FindIndex and MapValue, whether
    // or not a row was found.
    QVector<double> mKeys;

private:
    static uint32_t Row(const QVector<ZDataValue>& column, uint32_t index, ZDataValue& out)
    {
        if (index >= uint32_t(column.size()))
            return ZData::InvalidIndex;
        out = column.at(int(index));
        return ZData::NoError;
    }
    static uint32_t Rows(
        const QVector<ZDataValue>& column, uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
    {
        // A failed read leaves count and out as they were.
        if (first >= uint32_t(column.size()))
            return ZData::InvalidIndex;
        // The check above keeps the subtraction from wrapping. With 5 rows, first 3 and count 10,
        // count becomes 2, which tells the caller how many rows came back.
        count = std::min<uint32_t>(count, uint32_t(column.size()) - first);
        out = column.mid(int(first), int(count));
        return ZData::NoError;
    }
};
