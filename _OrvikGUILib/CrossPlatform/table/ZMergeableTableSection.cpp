#include "_OrvikGUILib/CrossPlatform/table/ZMergeableTableSection.h"

#include <algorithm>

using ZTableSupport::Cell;
using ZTableSupport::CellRange;

namespace {
int RowsOf(const CellRange& block)
{
    const QPair<int, int> rows = block.GetRowSpan();
    return rows.second - rows.first + 1;
}

int ColumnsOf(const CellRange& block)
{
    const QPair<int, int> columns = block.GetColumnSpan();
    return columns.second - columns.first + 1;
}
} // namespace

ZMergeableTableSection::ZMergeableTableSection(
    QGraphicsItem* parent, bool fitHeightToRows, bool fitWidthToColumns)
    : ZTableSection(parent, fitHeightToRows, fitWidthToColumns)
{
}

void ZMergeableTableSection::AddMergedBlock(const CellRange& block)
{
    mMergedBlocks.append(block);
}

void ZMergeableTableSection::ClearMergedBlocks()
{
    mMergedBlocks.clear();
}

int ZMergeableTableSection::FindMergedBlock(const Cell& cell) const
{
    for (int i = 0; i < mMergedBlocks.size(); ++i) {
        if (mMergedBlocks[i].Contains(cell))
            return i;
    }
    return -1;
}

bool ZMergeableTableSection::FindMergedBlocksInColumn(
    int column, int firstRow, int lastRow, int& first, int& last) const
{
    bool found = false;
    for (int i = 0; i < mMergedBlocks.size(); ++i) {
        const CellRange& block = mMergedBlocks[i];
        if (block.GetColumnSpan().first != column)
            continue;
        const QPair<int, int> rows = block.GetRowSpan();
        const bool overlaps = rows.first < firstRow ? rows.second >= firstRow : rows.first <= lastRow;
        if (!overlaps)
            continue;
        if (!found)
            first = i;
        last = i;
        found = true;
    }
    return found;
}

bool ZMergeableTableSection::HasOnlyRowMerges() const
{
    return MergesOnlyAlong(true);
}

bool ZMergeableTableSection::HasOnlyColumnMerges() const
{
    return MergesOnlyAlong(false);
}

bool ZMergeableTableSection::MergesOnlyAlong(bool rows) const
{
    bool merged = false;
    for (const CellRange& block : mMergedBlocks) {
        const int along = rows ? RowsOf(block) : ColumnsOf(block);
        const int across = rows ? ColumnsOf(block) : RowsOf(block);
        if (across > 1)
            return false;
        merged = merged || along > 1;
    }
    return merged;
}

bool ZMergeableTableSection::HasTwoWayMerge() const
{
    return std::any_of(mMergedBlocks.cbegin(), mMergedBlocks.cend(),
        [](const CellRange& block) { return RowsOf(block) > 1 && ColumnsOf(block) > 1; });
}

bool ZMergeableTableSection::ExpandToMergedBlocks(CellRange& range) const
{
    const QPair<int, int> rows = range.GetRowSpan();
    const QPair<int, int> columns = range.GetColumnSpan();
    bool changed = false;
    const ZTableSection* companion = GetCompanionSection();
    if (companion && companion->GetSelectionMode() != 0 && !companion->GetSelectionRanges().isEmpty()) {
        const CellRange& other = companion->GetSelectionRanges().first();
        const QPair<int, int> otherRows = other.GetRowSpan();
        if (otherRows.first < rows.first || otherRows.second > rows.second)
            changed = range.Unite(other) || changed;
    }
    // Each union grows the range, so the scan ends once every block on its edge rows is inside.
    for (int column = columns.first; column <= columns.second;) {
        bool grew = false;
        for (int row : { rows.first, rows.second }) {
            const int block = FindMergedBlock(Cell(row, column));
            if (block >= 0 && range.Unite(mMergedBlocks[block]))
                grew = true;
        }
        if (grew) {
            changed = true;
            column = columns.first;
        } else {
            ++column;
        }
    }
    return changed;
}

// ---- selection ----

void ZMergeableTableSection::AddSelectionRange(const Cell& cell, bool noMerge)
{
    const int block = noMerge ? -1 : FindMergedBlock(cell);
    if (block >= 0)
        mSelectionRanges.append(mMergedBlocks[block]);
    else
        ZTableSection::AddSelectionRange(cell, noMerge);
}

void ZMergeableTableSection::AddSelectionCell(const Cell& cell, bool noMerge)
{
    if (noMerge || mMergedBlocks.isEmpty()) {
        ZTableSection::AddSelectionCell(cell, noMerge);
        return;
    }
    const int startBlock = FindMergedBlock(mCurrentCell);
    const int endBlock = FindMergedBlock(cell);
    CellRange range = startBlock >= 0 ? mMergedBlocks[startBlock] : CellRange(mCurrentCell, mCurrentCell);
    range.Unite(endBlock >= 0 ? mMergedBlocks[endBlock] : CellRange(cell, cell));
    ExpandToMergedBlocks(range);
    if (mSelectionRanges.isEmpty())
        mSelectionRanges.append(range);
    else
        mSelectionRanges.first() = range;
}

bool ZMergeableTableSection::IsCurrentCell(int row, int column) const
{
    const int block = FindMergedBlock(Cell(row, column));
    if (block >= 0)
        return mMergedBlocks[block].Contains(mCurrentCell);
    return ZTableSection::IsCurrentCell(row, column);
}

QRectF ZMergeableTableSection::GetCellRect(const Cell& cell) const
{
    const int block = FindMergedBlock(cell);
    if (block < 0)
        return ZTableSection::GetCellRect(cell);
    return BlockRect(mMergedBlocks[block]);
}

QRectF ZMergeableTableSection::BlockRect(const CellRange& block) const
{
    const QPair<int, int> rows = block.GetRowSpan();
    const QPair<int, int> columns = block.GetColumnSpan();
    const QRectF first = ComputeCellRect(rows.first, columns.first);
    const QRectF last = ComputeCellRect(rows.second, columns.second);
    if (first.isNull() || last.isNull())
        return first.isNull() ? last : first;
    return QRectF(first.topLeft(), last.bottomRight());
}
