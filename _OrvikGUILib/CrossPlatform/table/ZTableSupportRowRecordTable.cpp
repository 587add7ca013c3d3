#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRowRecordTable.h"

#include <algorithm>

namespace ZTableSupport {

RowRecordTable::Page::Page()
{
    std::fill(std::begin(heights), std::end(heights), std::numeric_limits<double>::quiet_NaN());
    std::fill(std::begin(userSized), std::end(userSized), false);
}

RowRecordTable::Page* RowRecordTable::LastPage(int row)
{
    const std::size_t p = std::size_t(row) >> PageBits;
    if (p >= mPages.size())
        mPages.resize(p + 1);
    if (!mPages[p])
        mPages[p] = std::make_unique<Page>();
    mLastFirstRow = uint32_t(p << PageBits);
    mLastPage = mPages[p].get();
    return mLastPage;
}

bool RowRecordTable::IsUserSized(int row) const
{
    const Page* page = PageOf(row);
    const std::size_t slot = Slot(row);
    return page && page->userSized[slot];
}

bool RowRecordTable::Contains(int row) const
{
    if (row < 0)
        return mInfos.contains(row);
    const double height = GetHeight(row);
    return height == height;
}

RowRecord RowRecordTable::Get(int row) const
{
    RowRecord record;
    const double height = GetHeight(row);
    if (height == height) {
        record.height = height;
        record.userSized = IsUserSized(row);
    }
    record.info = GetInfo(row);
    return record;
}

void RowRecordTable::SetInfo(int row, const CellInfo& info)
{
    if (row >= 0 && !Contains(row)) {
        const RowRecord defaults;
        SetSize(row, defaults.height, defaults.userSized);
    }
    mInfos.insert(row, info);
}

void RowRecordTable::Clear()
{
    *this = RowRecordTable();
}

template <typename NewRow> void RowRecordTable::Remap(NewRow newRow)
{
    RowRecordTable result;
    ForEachHeight([&](int row, double height) {
        const int64_t to = newRow(row);
        if (to >= 0)
            result.SetSize(int(to), height, IsUserSized(row));
    });
    for (auto it = mInfos.constBegin(); it != mInfos.constEnd(); ++it) {
        // Rows below 0 (the -2 marker among them) never move.
        const int64_t to = it.key() < 0 ? it.key() : newRow(it.key());
        if (it.key() < 0 || to >= 0)
            result.mInfos.insert(int(to), it.value());
    }
    *this = std::move(result);
}

void RowRecordTable::InsertRows(int position, int count)
{
    Remap([=](int row) -> int64_t {
        if (row < position)
            return row;
        // A record that would pass the largest row goes.
        const int64_t to = int64_t(row) + count;
        return to <= std::numeric_limits<int>::max() ? to : -1;
    });
}

void RowRecordTable::RemoveRows(int position, int count)
{
    Remap([=](int row) -> int64_t {
        if (row < position)
            return row;
        if (int64_t(row) < int64_t(position) + count)
            return -1;
        return row - count;
    });
}
} // namespace ZTableSupport
