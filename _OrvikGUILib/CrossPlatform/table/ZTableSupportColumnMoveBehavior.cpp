/*
 * Makes a press select a column and a long enough move start a drag of it. The press stores the
 * column and the position that OnMouseMove measures from; the move builds the payload, runs the
 * drag and then clears the state, so one press starts at most one drag.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnMoveBehavior.h"

#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnMoveData.h"
#include "framework/core/ui/IUserAsker.h"

#include <QApplication>
#include <QDrag>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QWidget>

namespace ZTableSupport {
ColumnMoveBehavior::ColumnMoveBehavior(ZTableSection* section)
    : mSection(section)
{
}

bool ColumnMoveBehavior::IsActiveAt(const QPointF& position)
{
    int border = -1;
    return !mSection->HitColumnBorder(position, border);
}

void ColumnMoveBehavior::OnMousePress(QGraphicsSceneMouseEvent* event)
{
    int border = -1;
    if (mSection->HitColumnBorder(event->pos(), border))
        return;
    const Cell cell = mSection->GetCellAt(event->pos());
    if (!cell.IsValid())
        return;
    mSection->SelectColumn(cell.column, false);
    mColumn = cell.column;
    mLastColumn = cell.column;
    mPressPosition = event->pos();
}

void ColumnMoveBehavior::OnMouseMove(QGraphicsSceneMouseEvent* event)
{
    // The Manhattan length adds both axes: with a start distance of 10, a move by 6 and 4 starts
    // the drag.
    if (mColumn == -1
        || int((event->pos() - mPressPosition).manhattanLength()) < QApplication::startDragDistance())
        return;
    auto* drag = new QDrag(event->widget());
    drag->setMimeData(CreateColumnMoveMimeData(*mSection, mColumn));
    // Set only around ExecDrag, so that a drop during it can tell whether the column comes from
    // its own table.
    SetColumnDragSource(mSection);
    IUserAsker::Instance().ExecDrag(drag, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    SetColumnDragSource(nullptr);
    // The drag consumed the release.
    mSection->ClearActiveBehavior();
    mColumn = -1;
    mLastColumn = -1;
    delete drag;
}

void ColumnMoveBehavior::OnMouseRelease(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}
} // namespace ZTableSupport
