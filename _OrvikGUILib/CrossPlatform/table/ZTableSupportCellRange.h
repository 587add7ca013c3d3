#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCell.h"

#include <QPair>
#include <QVector>

namespace ZTableSupport {
// A rectangle of cells from an anchor cell to a far cell; either corner may be the smaller one.
// Selection ranges are values of it. A plain value; GUI thread.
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

    Cell anchor;
    Cell far;
};
} // namespace ZTableSupport
