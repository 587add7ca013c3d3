#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QVector>

// The values of consecutive rows of one series kept between calls, so that smoothing one row after
// another loads only the rows that are new. Holds rows GetFirstRow() to GetFirstRow() + count - 1 without
// gaps, at most the capacity; the storage grows with the values appended, not with the capacity. Owned
// by one smooth transform or smoothing adapter; no locks (the adapter guards it with its own mutex).
class ZCalcValueWindow
{
public:
    int GetFirstRow() const { return mFirstRow; }
    int GetCapacity() const { return mCapacity; }
    int GetCount() const { return mValues.size(); }
    // Implicitly shared: a reader may keep a cheap copy.
    const QVector<ZDataValue>& GetValues() const { return mValues; }

    // Drops the values; the first row stays.
    void Clear() { mValues.resize(0); }
    // Clears and sets the capacity.
    void SetCapacity(int capacity);
    // Narrows [first, last] to the rows still to load (load false when none); the window drops what the
    // range no longer needs. False when the range is reversed or longer than the capacity.
    bool PrepareRange(int& first, int& last, bool& load);
    // Appends the value of the row right after the last one (any row when empty); the oldest drops when
    // the window is full. False for any other row.
    bool Append(int row, const ZDataValue& value);
    // Appends values from the row right after the last one, dropping as many old values as the capacity
    // needs; false when they are more than the capacity or do not follow on.
    bool AppendRange(int firstRow, const QVector<ZDataValue>& values);

private:
    int NextRow() const { return mFirstRow + mValues.size(); }
    void DropFront(int count);

    int mFirstRow = -1;
    int mCapacity = 0;
    QVector<ZDataValue> mValues;
};
