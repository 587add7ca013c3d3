/*
 * Gives a diagram node its outline, colours, children and context menu. A node starts as a white
 * polygon without points; the scene later calls BuildShape with a size and then CreateLines, and
 * adds the resulting lines itself. The outline is centred on the node's origin, so the node's
 * position is also its centre, which the scene relies on when it places nodes and labels.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZDiagramItem.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDiagramLine.h"
#include "framework/core/ui/IUserAsker.h"

#include <QBrush>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace {
// Red is in the top byte and alpha in the lowest: 0xFF000080 gives red 255, green 0, blue 0, alpha
// 128.
QColor FromPacked(uint32_t rgba)
{
    return QColor(int(rgba >> 24 & 0xFF), int(rgba >> 16 & 0xFF), int(rgba >> 8 & 0xFF), int(rgba & 0xFF));
}
} // namespace

ZDiagramItem::ZDiagramItem(
    int level, int shape, const QString& text, QMenu* contextMenu, QGraphicsItem* parent)
    : QGraphicsPolygonItem(parent)
    , mLevel(level)
    , mShape(shape)
    , mText(text)
    , mContextMenu(contextMenu)
{
    setBrush(QBrush(Qt::white, Qt::SolidPattern));
}

void ZDiagramItem::BuildShape(const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    const int w2 = w / 2;
    int h2 = h / 2;
    const int q = w2 / 2;
    const int m = 3 * h2 / 4;
    QPolygonF outline;
    QPainterPath path;
    switch (mShape) {
    case 1:
        // A square node would make this the same as shape 0, so the half height drops to three
        // quarters: for 80 by 80, h2 goes from 40 to 30 and the outline is 80 by 60.
        if (w2 == h2)
            h2 = m;
        Q_FALLTHROUGH();
    case 0:
        outline << QPointF(-w2, -h2) << QPointF(w2, -h2) << QPointF(w2, h2) << QPointF(-w2, h2)
                << QPointF(-w2, -h2);
        break;
    case 2:
        path.moveTo(w2, 0);
        // arcTo joins each arc to the previous point by a straight line, so the four corner arcs
        // form a rounded rectangle 2 * m high; toFillPolygon flattens the curves, since the item
        // holds a polygon.
        path.arcTo(QRectF(q, -m, q, m), 0, 90);
        path.arcTo(QRectF(-w2, -m, q, m), 90, 90);
        path.arcTo(QRectF(-w2, 0, q, m), 180, 90);
        path.arcTo(QRectF(q, 0, q, m), 270, 90);
        path.lineTo(w2, 0);
        outline = path.toFillPolygon();
        break;
    case 3:
        outline << QPointF(-w2, 0) << QPointF(0, h2) << QPointF(w2, 0) << QPointF(0, -h2) << QPointF(-w2, 0);
        break;
    case 4:
        outline << QPointF(-w2, -h2) << QPointF(-w2 + q, h2) << QPointF(w2, h2) << QPointF(w2 - q, -h2)
                << QPointF(-w2, -h2);
        break;
    case 5:
        outline << QPointF(-q, -h2) << QPointF(-w2, h2) << QPointF(w2, h2) << QPointF(q, -h2)
                << QPointF(-q, -h2);
        break;
    case 6: {
        const int r = std::min(w2, h2);
        path.addEllipse(QPointF(0, 0), r, r);
        outline = path.toFillPolygon();
        break;
    }
    default:
        if (w2 == h2)
            h2 = m;
        path.addEllipse(QRectF(-w2, -h2, w, 2 * h2));
        outline = path.toFillPolygon();
        break;
    }
    setPolygon(outline);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
}

void ZDiagramItem::AddChild(ZDiagramItem* child)
{
    if (child)
        mChildren.append(child);
}

ZDiagramItem* ZDiagramItem::GetChild(int index) const
{
    return index >= 0 && index < mChildren.size() ? mChildren.at(index) : nullptr;
}

ZDiagramLine* ZDiagramItem::GetLine(int index) const
{
    return index >= 0 && index < mLines.size() ? mLines.at(index) : nullptr;
}

// Appends without clearing mLines, so it is to run once per node, after its children are added.
void ZDiagramItem::CreateLines()
{
    for (ZDiagramItem* child : qAsConst(mChildren))
        mLines.append(new ZDiagramLine(1, this, child));
}

void ZDiagramItem::SetFillColor(uint32_t rgba)
{
    setBrush(QBrush(FromPacked(rgba), Qt::SolidPattern));
}

void ZDiagramItem::SetFillColor(int red, int green, int blue, int alpha)
{
    setBrush(QBrush(QColor(red, green, blue, alpha), Qt::SolidPattern));
}

void ZDiagramItem::SetLineColor(uint32_t rgba)
{
    setPen(QPen(FromPacked(rgba)));
}

void ZDiagramItem::SetLineColor(int red, int green, int blue, int alpha)
{
    setPen(QPen(QColor(red, green, blue, alpha)));
}

void ZDiagramItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (scene())
        scene()->clearSelection();
    if (!mContextMenu)
        return;
    // The menu's colour slots act on the scene's selection, so this node must be the selected one
    // before the menu runs.
    setSelected(true);
    IUserAsker::Instance().ExecMenu(mContextMenu, event->screenPos());
}
