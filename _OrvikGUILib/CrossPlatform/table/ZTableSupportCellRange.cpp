/*
 * Does the interval arithmetic of cell ranges. The corners are kept as given and sorted at each
 * call, so the methods that compare positions start from GetRowSpan and GetColumnSpan. The
 * covering checks test the bound -2 separately, and Resolved turns it into a real index for a
 * known table size.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCellRange.h"

#include <algorithm>

namespace ZTableSupport {
QPair<int, int> CellRange::GetRowSpan() const
{
    // Here -2 counts as a plain number: rows -2 and 5 give (-2, 5), so Contains and CoversRow also
    // test the corners themselves.
    return { std::min(anchor.row, far.row), std::max(anchor.row, far.row) };
}

QPair<int, int> CellRange::GetColumnSpan() const
{
    return { std::min(anchor.column, far.column), std::max(anchor.column, far.column) };
}

QVector<Cell> CellRange::GetCellsInRows(int firstRow, int lastRow) const
{
    const QPair<int, int> rows = GetRowSpan();
    const QPair<int, int> columns = GetColumnSpan();
    // Rows 5 and 2 asked for 3..9 give top 3 and bottom 5; asked for 7..9 they give 7 and 5, hence
    // the empty list.
    const int top = std::max(rows.first, firstRow);
    const int bottom = std::min(rows.second, lastRow);
    QVector<Cell> cells;
    if (top > bottom)
        return cells;
    for (int column = columns.first; column <= columns.second; ++column) {
        for (int row = top; row <= bottom; ++row)
            cells.append(Cell(row, column));
    }
    return cells;
}

QVector<Cell> CellRange::GetCells() const
{
    const QPair<int, int> rows = GetRowSpan();
    return GetCellsInRows(rows.first, rows.second);
}

bool CellRange::Contains(const Cell& cell) const
{
    const QPair<int, int> rows = GetRowSpan();
    // A whole-row bound lets any row pass, so the column check alone decides.
    const bool allRows = anchor.row == -2 || far.row == -2;
    if (!allRows && (cell.row < rows.first || cell.row > rows.second))
        return false;
    return CoversColumn(cell.column);
}

bool CellRange::CoversRow(int row) const
{
    const QPair<int, int> rows = GetRowSpan();
    return (row >= rows.first && row <= rows.second) || anchor.row == -2 || far.row == -2;
}

bool CellRange::CoversColumn(int column) const
{
    const QPair<int, int> columns = GetColumnSpan();
    return (column >= columns.first && column <= columns.second) || anchor.column == -2 || far.column == -2;
}

CellRange CellRange::ClipRows(int firstRow, int lastRow) const
{
    const QPair<int, int> rows = GetRowSpan();
    const QPair<int, int> columns = GetColumnSpan();
    return CellRange(Cell(std::max(rows.first, firstRow), columns.first),
        Cell(std::min(rows.second, lastRow), columns.second));
}

CellRange CellRange::Resolved(int rows, int columns) const
{
    // Works on a copy, so this range keeps its -2 bounds and can be resolved again for another
    // table size. With 10 rows, -2 becomes row 9.
    CellRange range = *this;
    for (Cell* cell : { &range.anchor, &range.far }) {
        if (cell->row == -2)
            cell->row = rows - 1;
        if (cell->column == -2)
            cell->column = columns - 1;
    }
    return range;
}

bool CellRange::Unite(const CellRange& other)
{
    const QPair<int, int> rows = GetRowSpan();
    const QPair<int, int> columns = GetColumnSpan();
    const QPair<int, int> otherRows = other.GetRowSpan();
    const QPair<int, int> otherColumns = other.GetColumnSpan();
    const Cell low(std::min(rows.first, otherRows.first), std::min(columns.first, otherColumns.first));
    const Cell high(std::max(rows.second, otherRows.second), std::max(columns.second, otherColumns.second));
    // Compared with the sorted corners: rows 5 and 2 united with 3..4 still span 2..5, so nothing
    // is written and the corners keep their order.
    if (low == Cell(rows.first, columns.first) && high == Cell(rows.second, columns.second))
        return false;
    anchor = low;
    far = high;
    return true;
}
} // namespace ZTableSupport
