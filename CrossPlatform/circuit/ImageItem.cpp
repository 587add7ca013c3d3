/*
 * Draws an SVG picture at one fixed size and turns the mouse moves of a press into a drag signal
 * that carries its kind; the receiver does the rest. The cursor shows the stage: open hand over
 * the picture, closed hand while pressed.
 */
#include "CrossPlatform/circuit/ImageItem.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

ImageItem::ImageItem(const QString& imagePath, int kind, QGraphicsItem* parent)
    : QGraphicsSvgItem(imagePath, parent)
    , mImagePath(imagePath)
    , mKind(kind)
{
    // A layout reaches the scene item behind a layout item only through this link.
    setGraphicsItem(this);
    setAcceptHoverEvents(true);
}

QRectF ImageItem::boundingRect() const
{
    return QRectF(0, 0, Width, Height);
}

void ImageItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!renderer() || !renderer()->isValid())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    renderer()->render(painter, boundingRect());
    painter->restore();
}

void ImageItem::setGeometry(const QRectF& rect)
{
    prepareGeometryChange();
    QGraphicsLayoutItem::setGeometry(rect);
    // Only the rectangle's top left is used for drawing; the painted size stays fixed.
    setPos(rect.topLeft());
}

QSizeF ImageItem::sizeHint(Qt::SizeHint, const QSizeF&) const
{
    return QSizeF(Width, Height);
}

void ImageItem::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    setCursor(Qt::OpenHandCursor);
}

void ImageItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    setCursor(Qt::ArrowCursor);
}

void ImageItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Taken here, so the picture neither moves nor becomes selected.
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void ImageItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Sent for each move of the press, so one gesture can emit it repeatedly.
    emit SignalStartDrag(event, mKind);
}

void ImageItem::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    setCursor(Qt::OpenHandCursor);
}
