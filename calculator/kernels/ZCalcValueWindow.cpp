/*
 * Keeps a gapless run of row values so that a moving range reloads little. A caller first passes
 * its range to PrepareRange, which discards what cannot be reused and narrows the range, and then
 * adds the loaded rows with Append or AppendRange. Both take only rows that follow on from the
 * last one held.
 */
#include "calculator/kernels/ZCalcValueWindow.h"

void ZCalcValueWindow::SetCapacity(int capacity)
{
    Clear();
    mCapacity = capacity;
}

void ZCalcValueWindow::DropFront(int count)
{
    mValues.erase(mValues.begin(), mValues.begin() + count);
    mFirstRow += count;
}

bool ZCalcValueWindow::PrepareRange(int& first, int& last, bool& load)
{
    // Rows compare as unsigned numbers, so a negative row counts as after every other.
    const quint32 from = static_cast<quint32>(first);
    const quint32 to = static_cast<quint32>(last);
    if (from > to || quint64(to) - from + 1 > static_cast<quint32>(mCapacity))
        return false;
    load = true;
    if (mValues.isEmpty())
        return true;
    const quint32 start = static_cast<quint32>(mFirstRow);
    const quint32 end = static_cast<quint32>(NextRow());
    // A full window is reused only for the same range or for one shifted by a row. With capacity 4
    // and rows 10 to 13 held, the range 11 to 14 leaves row 14 to load, and Append then drops row
    // 10.
    if (mValues.size() >= mCapacity) {
        if (from == start && quint64(to) + 1 == end)
            load = false;
        else if (quint64(from) == quint64(start) + 1 && to == end)
            first = last;
        else
            Clear();
        return true;
    }
    if (from == start) {
        if (to >= end)
            first = NextRow();
        else
            Clear();
    } else if (start < from && from < end) {
        // With rows 10 to 13 held and room for 8, the range 12 to 15 drops rows 10 and 11 and
        // starts loading at 14.
        DropFront(first - mFirstRow);
        first = NextRow();
    } else {
        Clear();
    }
    return true;
}

bool ZCalcValueWindow::Append(int row, const ZDataValue& value)
{
    if (mCapacity <= 0)
        return false;
    if (mValues.isEmpty())
        mFirstRow = row;
    else if (row != NextRow())
        return false;
    if (mValues.size() >= mCapacity)
        DropFront(1);
    mValues.append(value);
    return true;
}

bool ZCalcValueWindow::AppendRange(int firstRow, const QVector<ZDataValue>& values)
{
    if (values.size() > mCapacity || (!mValues.isEmpty() && firstRow != NextRow()))
        return false;
    if (mValues.isEmpty())
        mFirstRow = firstRow;
    // The check above bounds the new values by the capacity, so the excess never exceeds the
    // number of values held.
    const int excess = mValues.size() + values.size() - mCapacity;
    if (excess > 0)
        DropFront(excess);
    mValues += values;
    return true;
}
