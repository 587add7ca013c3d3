/*
 * Sizes a rounded box from its label's text metrics, limits it to the grid cell and centres it
 * there. Font, cell size and horizontal gap all feed boundingRect, on which ImageRect and paint
 * build, so the setters for these three announce a geometry change before passing the value on.
 */
#include "CrossPlatform/workbook/ESTextButtonItem.h"

#include "CrossPlatform/workbook/StartScreenFonts.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

ESTextButtonItem::ESTextButtonItem(
    const QString& text, const QString& toolTip, QGraphicsItem* parent, QGraphicsScene* scene)
    : EBItem(parent, scene)
{
    mFont = StartScreenFonts::TextButtonFont();
    SetShadowEnabled(true);
    mText = text;
    SetToolTipText(toolTip);
}

QRectF ESTextButtonItem::boundingRect() const
{
    QRectF rect = QFontMetricsF(mFont).boundingRect(mText).adjusted(-30, -15, 30, 15);
    // For a cell of 200 by 60, a gap of 10 and a label measuring 100 by 20, the padding gives 160
    // by 50 and the box starts at 15, 5.
    rect.setWidth(std::min(rect.width(), mCellSize.width()));
    rect.setHeight(std::min(rect.height(), mCellSize.height()));
    rect.moveTopLeft(QPointF((mCellSize.width() - rect.width()) / 2 - mHorizontalGap / 2,
        (mCellSize.height() - rect.height()) / 2));
    return rect;
}

QRectF ESTextButtonItem::ImageRect() const
{
    const QRectF box = boundingRect();
    QRectF rect(QPointF(), mImageSize);
    rect.moveCenter(QPointF(box.center().x(), rect.center().y()));
    // Lifts the image by the free height above the box: with a cell 60 high and a box 50 high, its
    // top is at -5.
    rect.translate(0, -(mCellSize.height() - box.height()) / 2);
    return rect;
}

QRectF ESTextButtonItem::CellRect() const
{
    // Shifted by the same half gap as the box, so the box stays centred in it.
    return QRectF(QPointF(-mHorizontalGap / 2, 0), mCellSize);
}

void ESTextButtonItem::SetCellSize(double width, double height)
{
    prepareGeometryChange();
    EBItem::SetCellSize(width, height);
}

void ESTextButtonItem::SetHorizontalGap(double gap)
{
    prepareGeometryChange();
    EBItem::SetHorizontalGap(gap);
}

void ESTextButtonItem::SetFont(const QFont& font)
{
    prepareGeometryChange();
    EBItem::SetFont(font);
}

void ESTextButtonItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF box = boundingRect();
    PreparePainter(*painter, isEnabled() ? mHoverOpacity : 0.5);
    painter->setBrush(QColor(206, 206, 206));
    painter->drawRoundedRect(box, 8, 8);
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, QColor(0xCE, 0xCE, 0xCE));
    gradient.setColorAt(0.5, QColor(0xEA, 0xEA, 0xEA));
    gradient.setColorAt(1, QColor(0xCE, 0xCE, 0xCE));
    painter->fillRect(box, gradient);
    const int margin = TextMargin();
    painter->setFont(mFont);
    painter->setPen(mTextPen);
    painter->drawText(box.adjusted(margin, 0, -margin, 0), int(Qt::AlignCenter | Qt::TextWordWrap), mText);
}
