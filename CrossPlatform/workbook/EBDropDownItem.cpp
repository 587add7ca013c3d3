#include "CrossPlatform/workbook/EBDropDownItem.h"

#include "CrossPlatform/workbook/StartScreenFonts.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

EBDropDownItem::EBDropDownItem(QGraphicsItem* parent, QGraphicsScene* scene)
    : EBItem(parent, scene)
{
    SetShadowEnabled(true);
    mFont = StartScreenFonts::CaptionFont();
}

void EBDropDownItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF box = boundingRect();
    if (box.width() <= 0 || box.height() <= 0)
        return;
    PreparePainter(*painter, 1.0);
    painter->setBrush(mHoverOpacity == 1.0 ? QColor(240, 240, 240, 180) : QColor(246, 246, 246));
    painter->drawRect(box);
    painter->setOpacity(mHoverOpacity);
    painter->setFont(mFont);
    painter->setPen(mTextPen);
    const int margin = TextMargin();
    painter->drawText(
        box.adjusted(margin, 0, -margin, 0), int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap), mText);
}

void EBDropDownItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    emit EntryButtonClicked(mId, mFilePath);
}
