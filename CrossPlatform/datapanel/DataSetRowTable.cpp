/*
 * Pairs tree rows with data sets through two hash tables, one per direction. Insert writes both,
 * and a removal takes the entry from one side and uses the value found to clear the other. In each
 * table a null key marks an empty slot, and a lookup probes forward from the key's home slot until
 * it meets the key or an empty slot; growth and removal both keep that path unbroken.
 */
#include "CrossPlatform/datapanel/DataSetRowTable.h"

#include <algorithm>
#include <utility>

// A replaced partner keeps its own entry: after (r, a) and then (r, b), row r gives b, while a and
// b both still give r.
void DataSetRowTable::Insert(QTreeWidgetItem* row, ZData::IDataInfo* dataSet)
{
    // Room in both first, so that a failed allocation leaves the table as it was.
    mByRow.MakeRoom();
    mByDataSet.MakeRoom();
    mByRow.Put(row, dataSet);
    mByDataSet.Put(dataSet, row);
}

ZData::IDataInfo* DataSetRowTable::DataSetOf(const QTreeWidgetItem* row) const noexcept
{
    return static_cast<ZData::IDataInfo*>(mByRow.Find(row));
}

QTreeWidgetItem* DataSetRowTable::RowOf(const ZData::IDataInfo* dataSet) const noexcept
{
    return static_cast<QTreeWidgetItem*>(mByDataSet.Find(dataSet));
}

ZData::IDataInfo* DataSetRowTable::TakeRow(const QTreeWidgetItem* row) noexcept
{
    auto* dataSet = static_cast<ZData::IDataInfo*>(mByRow.Take(row));
    if (dataSet)
        mByDataSet.Take(dataSet);
    return dataSet;
}

QTreeWidgetItem* DataSetRowTable::TakeDataSet(const ZData::IDataInfo* dataSet) noexcept
{
    auto* row = static_cast<QTreeWidgetItem*>(mByDataSet.Take(dataSet));
    if (row)
        mByRow.Take(row);
    return row;
}

void DataSetRowTable::Clear() noexcept
{
    mByRow.Clear();
    mByDataSet.Clear();
}

// Needs a capacity above zero; the callers check the count or make room first. With 16 slots the
// mask is 15.
std::uint32_t DataSetRowTable::Table::SlotOf(const void* key) const noexcept
{
    // Addresses share their low bits; the multiply spreads them over the bits the mask keeps.
    const std::uint64_t mixed = std::uint64_t(reinterpret_cast<std::uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
    return std::uint32_t(mixed >> 32) & (mCapacity - 1);
}

void* DataSetRowTable::Table::Find(const void* key) const noexcept
{
    if (mCount == 0 || !key)
        return nullptr;
    for (std::uint32_t slot = SlotOf(key); mSlots[slot].mKey; slot = (slot + 1) & (mCapacity - 1)) {
        if (mSlots[slot].mKey == key)
            return mSlots[slot].mValue;
    }
    return nullptr;
}

void DataSetRowTable::Table::Put(const void* key, void* value)
{
    if (!key)
        return;
    MakeRoom();
    std::uint32_t slot = SlotOf(key);
    while (mSlots[slot].mKey && mSlots[slot].mKey != key)
        slot = (slot + 1) & (mCapacity - 1);
    if (!mSlots[slot].mKey) {
        mSlots[slot].mKey = key;
        ++mCount;
    }
    mSlots[slot].mValue = value;
}

void* DataSetRowTable::Table::Take(const void* key) noexcept
{
    if (mCount == 0 || !key)
        return nullptr;
    const std::uint32_t mask = mCapacity - 1;
    std::uint32_t hole = SlotOf(key);
    while (mSlots[hole].mKey != key) {
        if (!mSlots[hole].mKey)
            return nullptr;
        hole = (hole + 1) & mask;
    }
    void* value = mSlots[hole].mValue;
    // Shift back each later entry of the run that the hole would cut off from its home slot.
    for (std::uint32_t next = (hole + 1) & mask; mSlots[next].mKey; next = (next + 1) & mask) {
        const std::uint32_t home = SlotOf(mSlots[next].mKey);
        // Moves the entry when its home is at or before the hole, counted around the end. With
        // mask 15, hole 15 and next 1, home 14 gives 3 >= 2 and moves; home 0 gives 1 >= 2 and
        // stays.
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            mSlots[hole] = mSlots[next];
            hole = next;
        }
    }
    mSlots[hole] = Slot { nullptr, nullptr };
    --mCount;
    return value;
}

void DataSetRowTable::Table::Clear() noexcept
{
    if (mCount != 0)
        std::fill(mSlots.get(), mSlots.get() + mCapacity, Slot { nullptr, nullptr });
    mCount = 0;
}

// With 16 slots the twelfth entry fits (48 > 48 is false) and the thirteenth doubles the table (52
// > 48). Zero capacity grows at once.
void DataSetRowTable::Table::MakeRoom()
{
    // At most three quarters full, so a probe always ends on an empty slot.
    if (4 * (std::uint64_t(mCount) + 1) > 3 * std::uint64_t(mCapacity))
        Grow();
}

void DataSetRowTable::Table::Grow()
{
    const std::uint32_t oldCapacity = mCapacity;
    const std::uint32_t capacity = oldCapacity ? 2 * oldCapacity : 16;
    // Allocated before a member changes, so a throw leaves the table intact.
    std::unique_ptr<Slot[]> grown(new Slot[capacity]());
    std::unique_ptr<Slot[]> oldSlots = std::move(mSlots);
    mSlots = std::move(grown);
    // SlotOf reads mCapacity, so it must be set before the entries are placed again.
    mCapacity = capacity;
    for (std::uint32_t i = 0; i < oldCapacity; ++i) {
        if (const void* key = oldSlots[i].mKey) {
            std::uint32_t slot = SlotOf(key);
            while (mSlots[slot].mKey)
                slot = (slot + 1) & (mCapacity - 1);
            mSlots[slot] = oldSlots[i];
        }
    }
}
