#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRecords.h"

#include <QHash>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace ZTableSupport {
// The row records of a table section, keyed (row, -2). Heights and marks lie in pages of
// neighbouring rows, each row at its own place, so that resizing every row one by one writes
// little more than an array; only pages that hold a record exist. Data references are few and lie
// in a hash by row. A missing record reads as the defaults; a record of a row below 0 keeps only
// its data reference (no such row is ever sized). Structural changes rebuild the table. Values;
// GUI thread.
class RowRecordTable
{
public:
    // Pages are made only for records with a height, and no record is dropped alone.
    bool IsEmpty() const { return mPages.empty() && mInfos.isEmpty(); }
    bool Contains(int row) const;
    // A copy of the record, or the defaults.
    RowRecord Get(int row) const;
    CellInfo GetInfo(int row) const { return mInfos.value(row); }

    // The stored height of the row's record; NaN without one.
    double GetHeight(int row) const
    {
        const Page* page = PageOf(row);
        return page ? page->heights[Slot(row)] : std::numeric_limits<double>::quiet_NaN();
    }

    // Height and mark of the record of a row from 0 on, which is created when missing; returns the
    // height it had, NaN when it had no record.
    double SetSize(int row, double height, bool userSized)
    {
        // Rows resized one after the other mostly lie in the page of the one before: one
        // subtraction gives the place in it and tells whether the row is there.
        std::size_t slot = uint32_t(row) - mLastFirstRow;
        Page* page = mLastPage;
        if (slot >= PageRows) {
            page = LastPage(row);
            slot = Slot(row);
        }
        const double old = page->heights[slot];
        page->heights[slot] = height;
        page->userSized[slot] = userSized;
        return old;
    }

    // SetSize for a row of the page SetSize used last, which rows resized one after the other
    // mostly lie in: false, and nothing stored, for any other row.
    bool SetSizeInLastPage(int row, double height, bool userSized, double& old)
    {
        const std::size_t slot = uint32_t(row) - mLastFirstRow;
        if (slot >= PageRows)
            return false;
        old = mLastPage->heights[slot];
        mLastPage->heights[slot] = height;
        mLastPage->userSized[slot] = userSized;
        return true;
    }

    // Replaces the data reference; a new record starts with the default height and mark.
    void SetInfo(int row, const CellInfo& info);
    void Clear();
    // Rows from `position` on move by `count` (on removal the removed rows' records go).
    void InsertRows(int position, int count);
    void RemoveRows(int position, int count);

    // Calls visit(row, stored height) for every record of a row from 0 on, rows ascending.
    template <typename Visit> void ForEachHeight(Visit visit) const
    {
        for (std::size_t p = 0; p < mPages.size(); ++p) {
            const Page* page = mPages[p].get();
            if (!page)
                continue;
            for (std::size_t slot = 0; slot < PageRows; ++slot) {
                const double height = page->heights[slot];
                if (height == height)
                    visit(int(p * PageRows + slot), height);
            }
        }
    }

    // Calls visit(first row, stored heights, how many) for runs of rows from 0 on that cover every
    // record, rows ascending; NaN where a row of a run has no record.
    template <typename Visit> void ForEachHeightRun(Visit visit) const
    {
        for (std::size_t p = 0; p < mPages.size(); ++p) {
            if (const Page* page = mPages[p].get())
                visit(int(p * PageRows), page->heights, PageRows);
        }
    }

private:
    static constexpr int PageBits = 10;
    static constexpr std::size_t PageRows = std::size_t(1) << PageBits;

    struct Page
    {
        Page();
        double heights[PageRows]; // NaN: the row has no record
        bool userSized[PageRows];
    };

    static std::size_t Slot(int row) { return std::size_t(row) & (PageRows - 1); }
    const Page* PageOf(int row) const
    {
        const std::size_t p = std::size_t(uint32_t(row)) >> PageBits;
        return row >= 0 && p < mPages.size() ? mPages[p].get() : nullptr;
    }
    // The page of a row from 0 on, made when missing, as the last page set.
    Page* LastPage(int row);
    bool IsUserSized(int row) const;
    // The table rebuilt with each row's record under newRow(row), dropped where that is below 0.
    template <typename NewRow> void Remap(NewRow newRow);

    // The page SetSize used last and its first row; without one a first row that no row from 0
    // on lies within a page of.
    uint32_t mLastFirstRow = uint32_t(3) << 30;
    Page* mLastPage = nullptr;
    std::vector<std::unique_ptr<Page>> mPages;
    QHash<int, CellInfo> mInfos;
};
} // namespace ZTableSupport
