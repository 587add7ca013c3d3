#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCellRange.h"

#include <algorithm>

namespace ZTableSupport {
QPair<int, int> CellRange::GetRowSpan() const
{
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
} // namespace ZTableSupport
