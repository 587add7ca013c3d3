/*
 * Shows one line of text as a clickable graphics item that changes its pen colour under the
 * pointer and emits its text on a left press. One font serves both measuring and drawing.
 */
#include "CrossPlatform/workbook/RecentFileName.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

RecentFileName::RecentFileName(const QString& text, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , mPen(Qt::black)
    , mText(text)
{
    mPen.setCosmetic(true);
    setAcceptHoverEvents(true);
    setCursor(Qt::PointingHandCursor);
}

void RecentFileName::SetFontAndSize(const QFont& font)
{
    // Has to precede the font change: the bounds follow from the font, and the scene must still
    // see the old ones.
    prepareGeometryChange();
    mFont = font;
    // A font sized in pixels reports a point size of -1, so one of 16 pixels stores 16.
    mFontSize = font.pointSize() > 0 ? font.pointSize() : font.pixelSize();
}

QRectF RecentFileName::boundingRect() const
{
    const QFontMetricsF metrics(mFont);
    QRectF rect = metrics.boundingRect(mText);
    rect.setHeight(rect.height() + metrics.leading());
    // Font metrics measure from the baseline, which gives a negative top; the move puts the corner
    // at the item's origin.
    rect.moveTopLeft(QPointF());
    return rect;
}

void RecentFileName::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setFont(mFont);
    painter->setPen(mPen);
    // Shown as typed: a path is never markup.
    painter->drawText(boundingRect().bottomLeft(), mText);
}

void RecentFileName::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    mPen.setColor(Qt::blue);
    update();
}

void RecentFileName::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    mPen.setColor(QColor(51, 51, 51));
    update();
}

void RecentFileName::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        // An ignored press goes on to the items beneath.
        event->ignore();
        return;
    }
    emit LoadRecentFile(mText);
}
