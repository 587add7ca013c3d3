/*
 * Draws a black line between the centres of two nodes, working out both ends afresh at each paint.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZDiagramLine.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDiagramItem.h"

#include <QPainter>
#include <QPen>

namespace {
QPointF CentreOf(const QGraphicsItem* item)
{
    // The sum is a scene position because the nodes have no parent item and are neither rotated
    // nor scaled.
    return item->boundingRect().center() + item->pos();
}
} // namespace

ZDiagramLine::ZDiagramLine(int lineType, ZDiagramItem* start, ZDiagramItem* end)
    : mType(lineType)
    , mStart(start)
    , mEnd(end)
{
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void ZDiagramLine::UpdatePosition()
{
    if (mStart && mEnd)
        setLine(QLineF(CentreOf(mStart), CentreOf(mEnd)));
}

void ZDiagramLine::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Nodes can be dragged without the line being told, so it catches up with them here.
    UpdatePosition();
    QPen linePen = pen();
    linePen.setColor(Qt::black);
    painter->setPen(linePen);
    painter->setBrush(QBrush(Qt::black, Qt::SolidPattern));
    painter->drawLine(line());
}
