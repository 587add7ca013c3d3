#include "_OrvikGUILib/CrossPlatform/table/ZMergeableTableSection.h"

#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>

using ZTableSupport::Cell;
using ZTableSupport::CellFormat;
using ZTableSupport::CellRange;

void ZMergeableTableSection::PaintMergedBlockBackground(
    QPainter* painter, const CellRange& block, const QRectF& rect, const CellFormat& format)
{
    PaintRowBackground(painter, block.GetRowSpan().first, block.GetColumnSpan().first, rect, format);
}

void ZMergeableTableSection::PaintCells(QPainter* painter)
{
    if (mMergedBlocks.isEmpty()) {
        ZTableSection::PaintCells(painter);
        return;
    }
    if (!HasOnlyRowMerges())
        return;
    painter->setFont(GetFont());
    painter->setPen(Qt::black);
    painter->setBrush(Qt::NoBrush);
    const QRectF visible = rect();
    const int a0 = std::max(GetFirstVisibleRow(true), 0);
    const int b = GetLastVisibleRow(true);
    const int columns = GetColumnCount();
    for (int column = 0; column < columns; ++column) {
        int first = -1;
        int last = -1;
        if (FindMergedBlocksInColumn(column, a0, b, first, last)) {
            PaintColumnWithBlocks(painter, column, a0, b, first, visible);
            continue;
        }
        const CellFormat format = GetColumnFormat(column);
        for (int row = a0; row <= b; ++row) {
            if (PaintCellAt(painter, row, column, format, visible))
                break;
        }
    }
}

void ZMergeableTableSection::PaintColumnWithBlocks(
    QPainter* painter, int column, int a0, int b, int firstBlock, const QRectF& visible)
{
    const CellFormat format = GetColumnFormat(column);
    int j = firstBlock;
    for (int row = a0; row <= b;) {
        // The next block of the list that starts in this column and has not ended above the row.
        while (j < mMergedBlocks.size()
            && (mMergedBlocks[j].GetColumnSpan().first != column
                || mMergedBlocks[j].GetRowSpan().second < row))
            ++j;
        if (j < mMergedBlocks.size() && mMergedBlocks[j].GetRowSpan().first <= row) {
            const CellRange& block = mMergedBlocks[j];
            const CellRange clipped = block.ClipRows(a0, b);
            const QRectF area = BlockRect(clipped);
            if (!area.isEmpty() && area.bottom() >= visible.top()) {
                PaintMergedBlockBackground(painter, block, area, format);
                painter->setPen(Qt::black);
                painter->setBrush(Qt::NoBrush);
                PaintCell(painter, clipped.anchor.row, column, area.adjusted(5.0, 5.0, -5.0, -5.0), format);
            }
            if (area.top() > visible.bottom())
                return;
            row = block.GetRowSpan().second + 1;
            ++j;
            continue;
        }
        if (PaintCellAt(painter, row, column, format, visible))
            return;
        ++row;
    }
}

void ZMergeableTableSection::PaintGridLines(QPainter* painter)
{
    if (!IsGridShown())
        return;
    if (mMergedBlocks.isEmpty()) {
        ZTableSection::PaintGridLines(painter);
        return;
    }
    if (!HasOnlyRowMerges())
        return;
    ApplyGridPen(painter);
    const int a0 = std::max(GetFirstVisibleRow(true), 0);
    const int b = GetLastVisibleRow(true);
    const QRectF grid = GetGridRect();
    if (a0 == 0 && grid.top() >= rect().top())
        painter->drawLine(QPointF(grid.left(), grid.top()), QPointF(grid.right(), grid.top()));
    const int columns = GetColumnCount();
    for (int column = 0; column < columns; ++column)
        PaintColumnRowLines(painter, column, a0, b);
    PaintColumnLines(painter, grid, rect());
}

void ZMergeableTableSection::PaintColumnRowLines(QPainter* painter, int column, int a0, int b)
{
    int first = -1;
    int last = -1;
    const bool blocks = FindMergedBlocksInColumn(column, a0, b, first, last);
    if (blocks && first == last) {
        const QPair<int, int> rows = mMergedBlocks[first].GetRowSpan();
        if (rows.first <= a0 && rows.second >= b)
            return;
    }
    const QRectF columnRect = GetColumnRect(column);
    const double left = std::trunc(columnRect.left());
    const double right = std::trunc(columnRect.right());
    for (int row = a0; row <= b; ++row) {
        if (blocks) {
            const int block = FindMergedBlock(Cell(row, column));
            if (block >= 0 && row < mMergedBlocks[block].GetRowSpan().second)
                continue;
        }
        const double y = std::trunc(ComputeCellRect(row, column).bottom());
        painter->drawLine(QPointF(left, y), QPointF(right, y));
    }
}

void ZMergeableTableSection::PaintCurrentCell(
    QPainter* painter, int firstRow, int lastRow, bool draw, QRectF& outline)
{
    const int block = FindMergedBlock(mCurrentCell);
    if (block < 0) {
        ZTableSection::PaintCurrentCell(painter, firstRow, lastRow, draw, outline);
        return;
    }
    const QPair<int, int> rows = mMergedBlocks[block].GetRowSpan();
    if (rows.second < firstRow || rows.first > lastRow)
        return;
    // The block shows, whichever of its rows is current: the frame takes the block's rectangle.
    ZTableSection::PaintCurrentCell(
        painter, std::min(firstRow, mCurrentCell.row), std::max(lastRow, mCurrentCell.row), draw, outline);
}

void ZMergeableTableSection::PaintSelectedCells(
    QPainter* painter, int firstRow, int lastRow, bool draw, QRectF& outline)
{
    const int currentBlock = FindMergedBlock(mCurrentCell);
    const int rows = GetRowCount();
    const int columns = GetColumnCount();
    // A block is one cell: framed once, however many of its cells are selected.
    QSet<int> framed;
    for (const CellRange& selected : mSelectionRanges) {
        for (const Cell& cell : selected.Resolved(rows, columns).GetCellsInRows(firstRow, lastRow)) {
            const QRectF cellRect = GetCellRect(cell);
            if (cellRect.isNull())
                continue;
            outline = outline.isNull() ? cellRect : outline.united(cellRect);
            const int block = FindMergedBlock(cell);
            if (!draw || (block >= 0 && (block == currentBlock || framed.contains(block))))
                continue;
            if (block < 0 && currentBlock < 0 && IsCurrentCell(cell.row, cell.column))
                continue;
            if (block >= 0)
                framed.insert(block);
            painter->drawRect(cellRect);
        }
    }
}
