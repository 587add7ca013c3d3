/*
 * Turns presses and drags in the grid into cell selections on the section. A press sets or extends
 * the selection, and a move inside the section extends it to the cell under the mouse. With
 * auto-scroll on, a move above or below the section arms the timer instead, and each tick scrolls
 * and moves the selection by one row until the mouse comes back or the button is released.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCellSelectionBehavior.h"

#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportPictureCursor.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QGraphicsSceneMouseEvent>

namespace ZTableSupport {
CellSelectionBehavior::CellSelectionBehavior(ZTableSection* section)
    : mSection(section)
{
    ResetCursor();
    mTimer.SetInterval(100);
    mTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &CellSelectionBehavior::OnAutoScrollTimer));
}

CellSelectionBehavior::~CellSelectionBehavior()
{
    // Stops the ticks and takes the handler off before the object goes, since the handler points
    // at it.
    mTimer.Stop();
    mTimer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &CellSelectionBehavior::OnAutoScrollTimer));
}

void CellSelectionBehavior::ResetCursor()
{
    bool loaded = false;
    const QCursor cursor = PictureCursor(QStringLiteral("CursorSelectCell.png"), &loaded);
    if (loaded)
        mCursor = cursor;
}

bool CellSelectionBehavior::IsActiveAt(const QPointF& position)
{
    return mSection->GetGridRect().contains(position);
}

void CellSelectionBehavior::OnMousePress(QGraphicsSceneMouseEvent* event)
{
    const Qt::MouseButtons buttons = event->buttons();
    if (!(buttons & (Qt::LeftButton | Qt::RightButton)))
        return;
    const Cell cell = mSection->GetCellAt(event->pos());
    // Shift extends only from an existing current cell, and a held right button turns extending
    // off.
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && mSection->GetCurrentCell().row != -1
        && mSection->GetCurrentCell().column != -1 && !(buttons & Qt::RightButton);
    mSection->SelectCell(cell.row, cell.column, extend, false);
}

int CellSelectionBehavior::AutoScrollInterval(int distance)
{
    if (distance <= 20)
        return 200;
    if (distance <= 40)
        return 100;
    return 25;
}

void CellSelectionBehavior::StartAutoScroll(bool down, int distance)
{
    // Stored before the early return, so a change of direction at an unchanged interval takes
    // effect at the next tick without re-arming.
    mDown = down;
    const int interval = AutoScrollInterval(distance);
    // Re-arming at every move would hold the timer off while the mouse trembles.
    if (mTimer.IsActive() && mTimer.GetInterval() == interval)
        return;
    mTimer.SetInterval(interval);
    mTimer.Start();
}

void CellSelectionBehavior::OnMouseMove(QGraphicsSceneMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QRectF bounds = mSection->rect();
    const double y = event->pos().y();
    if (mAutoScroll && y < bounds.top()) {
        // The cast drops the fraction: 20.7 px above counts as 20 and gives 200 ms.
        StartAutoScroll(false, int(bounds.top() - y));
        return;
    }
    if (mAutoScroll && y > bounds.bottom()) {
        StartAutoScroll(true, int(y - bounds.bottom()));
        return;
    }
    // Reached within the section's height, or at any height with auto-scroll off; a timer left
    // running would go on scrolling.
    mTimer.Stop();
    const Cell cell = mSection->GetCellAt(event->pos());
    if (cell.row != -1 && cell.column != -1)
        mSection->SelectCell(cell.row, cell.column, true, false);
}

void CellSelectionBehavior::OnMouseRelease(QGraphicsSceneMouseEvent*)
{
    mTimer.Stop();
}

void CellSelectionBehavior::OnAutoScrollTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    // The row just beyond the visible ones: when GetLastVisibleRow gives 12, row 13 is brought
    // into view.
    const int row = mDown ? mSection->GetLastVisibleRow(false) + 1 : mSection->GetFirstVisibleRow(true) - 1;
    mSection->EnsureCellVisible(row, 0);
    mSection->MoveSelectionBy(mDown ? 1 : -1, 0);
}
} // namespace ZTableSupport
