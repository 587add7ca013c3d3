/*
 * Draws one flow mark, either a grey-rimmed dot filled with the given colour or a red shape picked
 * from a table by the direction code. The diagram's animation style is read at each paint, while
 * the direction comes from SetDirection, which stores the code without asking for a repaint.
 */
#include "CrossPlatform/circuit/CircuitAnimatedGraphicsItem.h"

#include "CrossPlatform/circuit/ICircuitDiagram.h"

#include <QPainter>
#include <QPolygonF>

CircuitAnimatedGraphicsItem::CircuitAnimatedGraphicsItem(
    const QColor& color, ICircuitDiagram* diagram, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , mColor(color)
    , mDiagram(diagram)
{
    // Stacks the mark above siblings of a lower value; component labels, for example, use 95.
    setZValue(100);
}

QRectF CircuitAnimatedGraphicsItem::boundingRect() const
{
    return QRectF(0, 0, Extent, Extent);
}

void CircuitAnimatedGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // A code outside 1 to 6 draws the dot, which also keeps the table index below in range. The
    // initial code 0 is such a case.
    const bool dots = (mDiagram && mDiagram->GetAnimationStyle() == 0) || mDirection < 1 || mDirection > 6;
    painter->save();
    if (dots) {
        painter->setPen(QPen(QColor(128, 128, 128), 1));
        painter->setBrush(mColor);
        painter->drawEllipse(boundingRect());
        painter->setPen(QPen(QColor(QStringLiteral("#999")), 3));
        painter->drawLine(QPointF(7, 10), QPointF(13, 10));
        painter->restore();
        return;
    }
    struct Mark
    {
        QLineF mLine;
        QPolygonF mTriangle;
    };
    const Mark marks[] = {
        { QLineF(3, 10, 13, 10), {} },
        { QLineF(10, 7, 10, 17), {} },
        { QLineF(7, 10, 17, 10), QPolygonF({ QPointF(9, 1), QPointF(0, 10), QPointF(9, 19) }) },
        { QLineF(3, 10, 13, 10), QPolygonF({ QPointF(11, 1), QPointF(20, 10), QPointF(11, 19) }) },
        { QLineF(10, 7, 10, 17), QPolygonF({ QPointF(1, 9), QPointF(10, 0), QPointF(19, 9) }) },
        { QLineF(10, 3, 10, 13), QPolygonF({ QPointF(1, 11), QPointF(10, 20), QPointF(19, 11) }) },
    };
    // Codes count from 1: code 3 takes marks[2], the arrow with its tip at x = 0. Codes 1 and 2
    // have no triangle and stay plain bars.
    const Mark& mark = marks[mDirection - 1];
    painter->setPen(QPen(Qt::red, 7));
    painter->drawLine(mark.mLine);
    if (!mark.mTriangle.isEmpty()) {
        painter->setPen(QPen(Qt::red, 1));
        painter->setBrush(Qt::red);
        painter->drawPolygon(mark.mTriangle);
    }
    painter->restore();
}
