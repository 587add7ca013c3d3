#pragma once
#include <QGraphicsItem>
#include <Qt>

// The eight resize handles of a box, one per corner and per edge middle; the value is also the
// handle's graphics item type.
enum BoxControlPointType : int {
    ControlPointTopLeft = QGraphicsItem::UserType + 1000,
    ControlPointTop,
    ControlPointTopRight,
    ControlPointLeft,
    ControlPointRight,
    ControlPointBottomLeft,
    ControlPointBottom,
    ControlPointBottomRight
};

// What each kind moves and where it sits; shared by the box widgets' and the page items' handles.
namespace BoxControlPointKinds {

inline bool MovesLeft(int kind)
{
    return kind == ControlPointTopLeft || kind == ControlPointLeft || kind == ControlPointBottomLeft;
}
inline bool MovesRight(int kind)
{
    return kind == ControlPointTopRight || kind == ControlPointRight || kind == ControlPointBottomRight;
}
inline bool MovesTop(int kind)
{
    return kind == ControlPointTopLeft || kind == ControlPointTop || kind == ControlPointTopRight;
}
inline bool MovesBottom(int kind)
{
    return kind == ControlPointBottomLeft || kind == ControlPointBottom || kind == ControlPointBottomRight;
}
inline bool IsKind(int kind)
{
    return kind >= ControlPointTopLeft && kind <= ControlPointBottomRight;
}
// The corner or edge middle of r; the origin for any other value.
QPointF Anchor(int kind, const QRectF& r);
Qt::CursorShape Cursor(int kind);

} // namespace BoxControlPointKinds
