#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRowResizeBehavior.h"

#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

#include <QGraphicsSceneMouseEvent>

#include <cmath>

namespace ZTableSupport {
RowResizeBehavior::RowResizeBehavior(ZTableSection* section, const QString& undoText)
    : mSection(section)
    , mUndoText(undoText)
{
}

int RowResizeBehavior::InnerBorderAt(const QPointF& position) const
{
    int border = -1;
    if (!mSection->HitRowBorder(position, 2.0, border))
        return -1;
    return border > 0 && border < mSection->GetRowCount() ? border : -1;
}

bool RowResizeBehavior::IsActiveAt(const QPointF& position)
{
    return InnerBorderAt(position) != -1;
}

void RowResizeBehavior::OnMousePress(QGraphicsSceneMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    mRow = -1;
    const int border = InnerBorderAt(event->pos());
    if (border != -1)
        mRow = border - 1;
}

void RowResizeBehavior::OnMouseMove(QGraphicsSceneMouseEvent* event)
{
    if (mRow == -1 || !(event->buttons() & Qt::LeftButton))
        return;
    const double height = std::trunc(event->pos().y() - mSection->ComputeCellRect(mRow, 0).top());
    mSection->SetRowHeight(mRow, height, true);
}

void RowResizeBehavior::OnMouseRelease(QGraphicsSceneMouseEvent*)
{
    mRow = -1;
}
} // namespace ZTableSupport
