#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <vector>

// The last points of a series, for the series functions that look back: a ring of at most the capacity's
// points, oldest first. Its storage grows with the points pushed, never with the capacity asked for, so a
// large capacity costs nothing until the rows are there. Owned by one transform; no locks.
class ZCalcPointHistory
{
public:
    // One point: x, y and a third value t (x itself, or the independent value of the row).
    struct Record
    {
        ZDataValue x;
        ZDataValue y;
        ZDataValue t;
    };

    quint32 GetCapacity() const { return mCapacity; }
    int Size() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }
    // Drops every point and sets the capacity.
    void SetCapacity(quint32 capacity);
    // Drops every point; the capacity stays.
    void Clear();
    // Appends (x, y, t); the oldest point drops once more than the capacity are held. True when exactly
    // the capacity is held.
    bool Push(const ZDataValue& x, const ZDataValue& y, const ZDataValue& t);
    bool Push(const ZDataValue& x, const ZDataValue& y) { return Push(x, y, x); }
    // Appends (x, y, x), raising the capacity to the count when it is exceeded; true.
    bool PushGrowing(const ZDataValue& x, const ZDataValue& y);
    // The i-th newest point (0 the newest); false when i reaches the capacity or the count.
    bool Get(int i, Record& out) const;
    // The point at a position counted from the oldest (0).
    const Record& At(int position) const { return mSlots[Slot(position)]; }
    // The flag bits above the state byte of every held y.
    quint32 CombinedFlags() const;
    // Drops the points before the position; the point there becomes the oldest (position 0).
    int RemoveBefore(int position);

private:
    // Inline: every read of a point goes through it.
    int Slot(int position) const
    {
        const int slot = mStart + position;
        const int size = static_cast<int>(mSlots.size());
        return slot >= size ? slot - size : slot;
    }
    void Append(const Record& record);
    void Grow();

    quint32 mCapacity = 0;
    // A ring: mCount points from mStart on, wrapping at the end of the storage.
    std::vector<Record> mSlots;
    int mStart = 0;
    int mCount = 0;
};
