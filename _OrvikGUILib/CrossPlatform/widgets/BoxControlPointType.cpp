#include "_OrvikGUILib/CrossPlatform/widgets/BoxControlPointType.h"

namespace BoxControlPointKinds {

QPointF Anchor(int kind, const QRectF& r)
{
    if (!IsKind(kind))
        return QPointF();
    const double x = MovesLeft(kind) ? r.left() : MovesRight(kind) ? r.right() : r.center().x();
    const double y = MovesTop(kind) ? r.top() : MovesBottom(kind) ? r.bottom() : r.center().y();
    return QPointF(x, y);
}

Qt::CursorShape Cursor(int kind)
{
    switch (kind) {
    case ControlPointTopLeft:
    case ControlPointBottomRight:
        return Qt::SizeFDiagCursor;
    case ControlPointTopRight:
    case ControlPointBottomLeft:
        return Qt::SizeBDiagCursor;
    case ControlPointTop:
    case ControlPointBottom:
        return Qt::SizeVerCursor;
    case ControlPointLeft:
    case ControlPointRight:
        return Qt::SizeHorCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace BoxControlPointKinds
