/*
 * Turns the drag of an inner column border into live width changes and one undo step. The press
 * picks the column and makes the command before any width changes, the moves set the width, and
 * the release hands the command to the undo stack.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnResizeBehavior.h"

#include "_OrvikGUILib/CrossPlatform/table/ZResizeColumnCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QGraphicsSceneMouseEvent>

namespace ZTableSupport {
ColumnResizeBehavior::ColumnResizeBehavior(ZTableSection* section, const QString& undoText)
    : mSection(section)
    , mUndoText(undoText)
{
}

// Defined here, where ZResizeColumnCommand is complete, because the unique_ptr must be able to
// delete it.
ColumnResizeBehavior::~ColumnResizeBehavior() = default;

int ColumnResizeBehavior::InnerBorderAt(const QPointF& position) const
{
    int border = -1;
    if (!mSection->HitColumnBorder(position, border))
        return -1;
    // With 4 columns, borders 1 to 3 pass; the outer edges 0 and 4 do not.
    return border > 0 && border < mSection->GetColumnCount() ? border : -1;
}

bool ColumnResizeBehavior::IsActiveAt(const QPointF& position)
{
    return InnerBorderAt(position) != -1;
}

void ColumnResizeBehavior::OnMousePress(QGraphicsSceneMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const int border = InnerBorderAt(event->pos());
    if (border == -1)
        return;
    // A border resizes the column on its left: border 2 gives column 1.
    mColumn = border - 1;
    mCommand = std::make_unique<ZResizeColumnCommand>(mSection, mColumn, mUndoText);
    event->accept();
}

void ColumnResizeBehavior::OnMouseMove(QGraphicsSceneMouseEvent* event)
{
    if (mColumn == -1 || !(event->buttons() & Qt::LeftButton))
        return;
    // Measured from the column's left edge: left 120 and mouse 200 give 80.
    const double width = event->pos().x() - mSection->ComputeCellRect(0, mColumn).left();
    mSection->SetColumnWidth(mColumn, width, true);
    event->accept();
}

void ColumnResizeBehavior::OnMouseRelease(QGraphicsSceneMouseEvent* event)
{
    // After release() the unique_ptr is empty, so the reset below deletes nothing.
    if (mColumn != -1 && mCommand)
        ZUndoStack::Instance()->Push(mCommand.release());
    mCommand.reset();
    mColumn = -1;
    event->accept();
}
} // namespace ZTableSupport
