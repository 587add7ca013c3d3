/*
 * Keeps a run of consecutive rows for a sliding window. PrepareRange trims the run and names the
 * rows to fetch, which the caller then passes to Append.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZValueWindowCache.h"

void ZValueWindowCache::Reset(int capacity)
{
    Clear();
    mCapacity = capacity;
}

void ZValueWindowCache::Clear()
{
    mFirstRow = -1;
    mValues.clear();
}

bool ZValueWindowCache::PrepareRange(int& first, int& last, bool& needFetch)
{
    // The length is computed in 64 bits, so extreme row numbers cannot overflow it.
    if (last < first || int64_t(last) - first + 1 > mCapacity)
        return false;
    needFetch = true;
    if (mValues.isEmpty())
        return true;
    const int held = mValues.size();
    const int heldLast = mFirstRow + held - 1;
    if (held == mCapacity) {
        if (mFirstRow == first && heldLast == last) {
            needFetch = false;
            return true;
        }
        // A full cache moved down one row: with capacity 5 and rows 10 to 14 held, asking for 11
        // to 15 fetches only 15, and Append then drops row 10.
        if (mFirstRow == first - 1 && heldLast == last - 1) {
            first = last;
            return true;
        }
    } else if (mFirstRow == first && heldLast <= last) {
        needFetch = heldLast < last;
        first = heldLast + 1;
        return true;
    } else if (first > mFirstRow && first <= heldLast && heldLast <= last) {
        mValues.remove(0, first - mFirstRow);
        mFirstRow = first;
        needFetch = heldLast < last;
        first = heldLast + 1;
        return true;
    }
    // Ranges that jump, or move up, start again from an empty cache.
    Clear();
    return true;
}

bool ZValueWindowCache::Append(int firstRow, const QVector<ZDataValue>& values)
{
    if (values.size() > mCapacity)
        return false;
    if (mValues.isEmpty())
        mFirstRow = firstRow;
    else if (firstRow != mFirstRow + mValues.size())
        return false;
    mValues += values;
    const int excess = mValues.size() - mCapacity;
    if (excess > 0) {
        mValues.remove(0, excess);
        mFirstRow += excess;
    }
    return true;
}
