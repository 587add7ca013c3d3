/*
 * Records a finished drag of a box handle as an undo command and announces the new rectangle.
 */
#include "CrossPlatform/graphtools/VNBoxControlPointWidget.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ResizeUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QGraphicsSceneMouseEvent>

namespace {

bool ControlPointSameRect(const QRectF& first, const QRectF& second)
{
    // qFuzzyCompare scales its tolerance by the smaller value, so 0 and 1e-15 would differ;
    // shifted by 1 they compare equal.
    return qFuzzyCompare(first.x() + 1.0, second.x() + 1.0)
        && qFuzzyCompare(first.y() + 1.0, second.y() + 1.0)
        && qFuzzyCompare(first.width() + 1.0, second.width() + 1.0)
        && qFuzzyCompare(first.height() + 1.0, second.height() + 1.0);
}

} // namespace

void VNBoxControlPointWidget::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (IsPressed() && event->button() == Qt::LeftButton && GetOwner())
        FinishResize(GetStartGeometry(), OwnerGeometry());
    // Cleared after the test above has read it, and for other mouse buttons too.
    SetPressed(false);
    event->accept();
}

void VNBoxControlPointWidget::FinishResize(const QRectF& startGeometry, const QRectF& newGeometry)
{
    QGraphicsWidget* owner = GetOwner();
    if (!owner || ControlPointSameRect(startGeometry, newGeometry))
        return;
    // The drag gave the box its new geometry already: the command's first redo does nothing.
    auto* command = new ResizeUndoCommand(owner, startGeometry, newGeometry);
    // Without a stack the step is dropped, but the box keeps its size and the signal still goes
    // out.
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->Push(command);
    else
        delete command;
    emit ResizedSignal(newGeometry);
}
