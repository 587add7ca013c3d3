/*
 * Keeps the newest points in a ring whose storage can be smaller than its capacity. Until the
 * capacity is reached, a push goes through Append, which calls Grow when no slot is free; after
 * that Push reuses slots. Positions are turned into slots by Slot, so callers count from the
 * oldest point wherever the ring wraps.
 */
#include "calculator/kernels/ZCalcPointHistory.h"

#include <algorithm>

void ZCalcPointHistory::SetCapacity(quint32 capacity)
{
    Clear();
    mCapacity = capacity;
}

void ZCalcPointHistory::Clear()
{
    mStart = 0;
    mCount = 0;
}

void ZCalcPointHistory::Grow()
{
    // Doubling keeps the cost of growth linear in the points pushed; the capacity bounds it.
    const size_t wanted = std::max<size_t>(4, mSlots.size() * 2);
    const size_t size = std::min<size_t>(wanted, std::max<quint32>(mCapacity, 1u));
    std::vector<Record> grown(size);
    // Copying by position straightens a wrapped ring, which is why the start can return to slot 0
    // afterwards.
    for (int i = 0; i < mCount; ++i)
        grown[i] = At(i);
    mSlots.swap(grown);
    mStart = 0;
}

void ZCalcPointHistory::Append(const Record& record)
{
    if (mCount == static_cast<int>(mSlots.size()))
        Grow();
    mSlots[Slot(mCount)] = record;
    ++mCount;
}

bool ZCalcPointHistory::Push(const ZDataValue& x, const ZDataValue& y, const ZDataValue& t)
{
    if (mCapacity == 0)
        return true;
    if (static_cast<quint32>(mCount) >= mCapacity) {
        // Full: the oldest drops and the newest takes the slot after the last.
        mStart = Slot(1);
        mSlots[Slot(mCount - 1)] = Record { x, y, t };
        return true;
    }
    Append(Record { x, y, t });
    return static_cast<quint32>(mCount) == mCapacity;
}

bool ZCalcPointHistory::PushGrowing(const ZDataValue& x, const ZDataValue& y)
{
    // Raised before Append because Grow limits the storage to the capacity: with 4 points in 4
    // slots and the capacity still 4, no slot would be added and the new point would overwrite the
    // oldest.
    if (static_cast<quint32>(mCount) == mCapacity)
        ++mCapacity;
    Append(Record { x, y, x });
    return true;
}

bool ZCalcPointHistory::Get(int i, Record& out) const
{
    if (i < 0 || static_cast<quint32>(i) >= mCapacity || i >= mCount)
        return false;
    out = At(mCount - 1 - i);
    return true;
}

quint32 ZCalcPointHistory::CombinedFlags() const
{
    quint32 flags = 0;
    for (int i = 0; i < mCount; ++i)
        flags = At(i).y.MergeFlags(flags);
    return flags;
}

int ZCalcPointHistory::RemoveBefore(int position)
{
    const int dropped = std::clamp(position, 0, mCount);
    mStart = mCount == dropped ? 0 : Slot(dropped);
    mCount -= dropped;
    return 0;
}
