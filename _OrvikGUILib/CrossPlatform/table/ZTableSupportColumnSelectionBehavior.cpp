/*
 * Selects the column under a press and carries the selection along as the mouse moves over other
 * columns. mActive links the two: a press that hits a cell sets it and the release clears it.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnSelectionBehavior.h"

#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportPictureCursor.h"

#include <QGraphicsSceneMouseEvent>

namespace ZTableSupport {
ColumnSelectionBehavior::ColumnSelectionBehavior(ZTableSection* section)
    : mSection(section)
    , mCursor(PictureCursor(QStringLiteral("CursorSelectColumn.png")))
{
}

bool ColumnSelectionBehavior::IsActiveAt(const QPointF& position)
{
    if (!mBottomEdgeOnly)
        return true;
    int border = -1;
    // With 8 rows only border 8, the bottom edge of the last row, counts, taken with a tolerance
    // of 12.
    return mSection->HitRowBorder(position, 12.0, border) && border == mSection->GetRowCount();
}

void ColumnSelectionBehavior::OnMousePress(QGraphicsSceneMouseEvent* event)
{
    mPressedCell = mSection->GetCellAt(event->pos());
    if (mPressedCell.row != -1 && mPressedCell.column != -1) {
        mSection->SelectColumn(mPressedCell.column, false);
        mActive = true;
    }
}

void ColumnSelectionBehavior::OnMouseMove(QGraphicsSceneMouseEvent* event)
{
    if (!mActive || mPressedCell.row == -1 || mPressedCell.column == -1)
        return;
    const Cell cell = mSection->GetCellAt(event->pos());
    // While the mouse is off the cells, the last selection stays.
    if (cell.row != -1 && cell.column != -1)
        mSection->SelectColumn(cell.column, true);
}

void ColumnSelectionBehavior::OnMouseRelease(QGraphicsSceneMouseEvent*)
{
    mActive = false;
}
} // namespace ZTableSupport
