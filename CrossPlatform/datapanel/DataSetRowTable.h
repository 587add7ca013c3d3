#pragma once
#include <cstdint>
#include <memory>

class QTreeWidgetItem;
namespace ZData {
class IDataInfo;
} // namespace ZData

// The run rows of a data page and the data sets they show, found both ways; the page owns it. A page
// holds one entry per run row, thousands of them, and lists them all again on every reset, so the
// entries live in two open-addressed tables (linear probing, backward-shift removal) that keep their
// room when emptied: a listing allocates nothing per row and a clearing frees nothing. Each direction
// is kept as written, as two maps would be. Main thread only.
class DataSetRowTable
{
public:
    // Enters the row's data set and the data set's row, each replacing what it had.
    void Insert(QTreeWidgetItem* row, ZData::IDataInfo* dataSet);
    ZData::IDataInfo* DataSetOf(const QTreeWidgetItem* row) const noexcept;
    QTreeWidgetItem* RowOf(const ZData::IDataInfo* dataSet) const noexcept;
    bool HasRow(const QTreeWidgetItem* row) const noexcept { return DataSetOf(row) != nullptr; }
    // Removes the row's entry and the entry of the data set it showed; returns that data set, or null.
    ZData::IDataInfo* TakeRow(const QTreeWidgetItem* row) noexcept;
    // Removes the data set's entry and the entry of its row; returns that row, or null.
    QTreeWidgetItem* TakeDataSet(const ZData::IDataInfo* dataSet) noexcept;
    void Clear() noexcept;
    int Count() const noexcept { return static_cast<int>(mByRow.mCount); }

    // Visits every row with its data set, in no particular order; the visit must not change the table.
    template <typename Visit> void ForEach(Visit&& visit) const
    {
        for (std::uint32_t i = 0; i < mByRow.mCapacity; ++i) {
            const Table::Slot& slot = mByRow.mSlots[i];
            if (slot.mKey)
                visit(static_cast<QTreeWidgetItem*>(const_cast<void*>(slot.mKey)),
                    static_cast<ZData::IDataInfo*>(slot.mValue));
        }
    }

private:
    // One direction: pointer keys to pointer values.
    struct Table
    {
        struct Slot
        {
            const void* mKey;
            void* mValue;
        };
        std::unique_ptr<Slot[]> mSlots;
        std::uint32_t mCapacity = 0; // zero or a power of two
        std::uint32_t mCount = 0;

        std::uint32_t SlotOf(const void* key) const noexcept;
        void* Find(const void* key) const noexcept;
        void Put(const void* key, void* value);
        void* Take(const void* key) noexcept;
        void Clear() noexcept;
        // Grows the table when one more entry would fill it beyond three quarters.
        void MakeRoom();
        void Grow();
    };

    Table mByRow;
    Table mByDataSet;
};
