#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRowSelectionBehavior.h"

#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportPictureCursor.h"

#include <QGraphicsSceneMouseEvent>

namespace ZTableSupport {
RowSelectionBehavior::RowSelectionBehavior(ZTableSection* section)
    : mSection(section)
    , mCursor(PictureCursor(QStringLiteral("CursorSelectRow.png")))
{
}

bool RowSelectionBehavior::IsActiveAt(const QPointF& position)
{
    const Cell cell = mSection->GetCellAt(position);
    return cell.row != -1 && cell.column != -1;
}

void RowSelectionBehavior::OnMousePress(QGraphicsSceneMouseEvent* event)
{
    mPressedCell = mSection->GetCellAt(event->pos());
    if (mPressedCell.row != -1 && mPressedCell.column != -1)
        mSection->SelectRow(mPressedCell.row, false);
}

void RowSelectionBehavior::OnMouseMove(QGraphicsSceneMouseEvent* event)
{
    if (mPressedCell.row == -1 || mPressedCell.column == -1)
        return;
    const Cell cell = mSection->GetCellAt(event->pos());
    if (cell.row != -1 && cell.column != -1)
        mSection->SelectRow(cell.row, true);
}

void RowSelectionBehavior::OnMouseRelease(QGraphicsSceneMouseEvent*)
{
}
} // namespace ZTableSupport
