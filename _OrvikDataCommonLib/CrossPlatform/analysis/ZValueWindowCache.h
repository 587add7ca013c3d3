#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QVector>
#include <cstdint>

// Up to a capacity of consecutive values of one column with the row of the first, so that a window
// sliding down the rows reads one new value per row. Threading: its owner serialises every call.
class ZValueWindowCache
{
public:
    // Empties the cache and sets its capacity.
    void Reset(int capacity);
    // Decides what rows first..last still need: needFetch tells whether anything does, and first moves
    // to the first row to fetch, which is always fetched up to last. Keeps what it holds of the range
    // and drops the rest. False for a malformed range or one longer than the capacity.
    bool PrepareRange(int& first, int& last, bool& needFetch);
    // Values that follow right after the held rows (from any row when empty); the oldest go beyond
    // the capacity. False, with nothing changed, when they are more than the capacity or do not follow.
    bool Append(int firstRow, const QVector<ZDataValue>& values);

    int GetFirstRow() const { return mFirstRow; }
    int GetCapacity() const { return mCapacity; }
    int GetSize() const { return mValues.size(); }
    // The held values of rows first..last (which must be held).
    QVector<ZDataValue> Slice(int first, int last) const
    {
        return mValues.mid(first - mFirstRow, last - first + 1);
    }

private:
    void Clear();

    int mFirstRow = -1;
    int mCapacity = 0;
    QVector<ZDataValue> mValues;
};
