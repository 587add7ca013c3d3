/*
 * Draws an SVG picture stretched into a render rectangle held apart from the item's bounds:
 * SetSize changes both, SetRenderRect only the drawing.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsSvgItem.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtDebug>

ZGraphicsSvgItem::ZGraphicsSvgItem(const QString& fileName, QGraphicsItem* parent)
    : QGraphicsSvgItem(fileName, parent)
    , mFileName(fileName)
{
    if (!renderer()->isValid())
        qWarning() << "ZGraphicsSvgItem: cannot read the picture" << fileName;
    setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsGeometryChanges);
}

void ZGraphicsSvgItem::SetSize(const QSizeF& size)
{
    // Must come before mSize changes, since the scene has to drop the area of the old bounding
    // rectangle.
    prepareGeometryChange();
    mSize = size;
    mRenderRect = QRectF(QPointF(0, 0), size);
    update();
}

QRectF ZGraphicsSvgItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), mSize);
}

void ZGraphicsSvgItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    QSvgRenderer* picture = renderer();
    if (picture && picture->isValid())
        picture->render(painter, mRenderRect);
}
