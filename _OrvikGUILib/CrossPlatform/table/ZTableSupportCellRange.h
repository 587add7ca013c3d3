#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCell.h"

#include <QPair>
#include <QVector>

namespace ZTableSupport {
// A rectangle of cells from an anchor cell to a far cell; either corner may be the smaller one, and a
// bound of -2 means every row or every column. Selection ranges and merged blocks are values of it.
// A plain value; GUI thread.
class CellRange
{
public:
    CellRange() = default;
    CellRange(const Cell& anchorCell, const Cell& farCell)
        : anchor(anchorCell)
        , far(farCell)
    {
    }

    // (smaller, larger) of the two rows, and of the two columns.
    QPair<int, int> GetRowSpan() const;
    QPair<int, int> GetColumnSpan() const;
    // The cells of the range column by column from the smallest column, rows ascending within a
    // column, restricted to the rows firstRow..lastRow.
    QVector<Cell> GetCellsInRows(int firstRow, int lastRow) const;
    QVector<Cell> GetCells() const;
    bool Contains(const Cell& cell) const;
    bool CoversRow(int row) const;
    bool CoversColumn(int column) const;
    // Normalised, the rows clipped to firstRow..lastRow, the whole column span.
    CellRange ClipRows(int firstRow, int lastRow) const;
    // The same range with -2 bounds standing for the last row (rows - 1) or column.
    CellRange Resolved(int rows, int columns) const;
    // Grows to the bounding range of both, normalised; false (unchanged) when other lies inside.
    bool Unite(const CellRange& other);

    bool operator==(const CellRange& other) const { return anchor == other.anchor && far == other.far; }
    bool operator!=(const CellRange& other) const { return !(*this == other); }

    Cell anchor;
    Cell far;
};
} // namespace ZTableSupport
