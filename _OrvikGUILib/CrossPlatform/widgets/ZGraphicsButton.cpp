#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsButton.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

ZGraphicsButton::ZGraphicsButton(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
}

void ZGraphicsButton::SetIcon(const QIcon& icon)
{
    mIcon = icon;
    if (icon.isNull())
        mIconSize.setWidth(0);
    else if (mIconSize.isEmpty())
        mIconSize = QSizeF(32, 32);
}

void ZGraphicsButton::UpdateIconRect()
{
    mIconRect = QRectF((size().width() - mIconSize.width()) / 2, (size().height() - mIconSize.height()) / 2,
        mIconSize.width(), mIconSize.height());
}

QSizeF ZGraphicsButton::sizeHint(Qt::SizeHint which, const QSizeF&) const
{
    if (which == Qt::MaximumSize)
        return QSizeF(16777215, 16777215);
    return mIconSize;
}

void ZGraphicsButton::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsWidget::paint(painter, option, widget);
    if (mDisplayMode == 0) {
        if (mIcon.isNull() || mIconSize.isEmpty())
            return;
        UpdateIconRect();
        const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        const QBrush brush = painter->brush();
        if (mChecked)
            painter->setBrush(Qt::gray);
        if (mFramed)
            painter->drawRoundedRect(mIconRect, 5, 5);
        mIcon.paint(painter,
            QRect(int(mIconRect.x()) + 1, int(mIconRect.y()) + 1, int(mIconRect.width()),
                int(mIconRect.height())),
            Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        if (mChecked)
            painter->setBrush(brush);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    } else if (mDisplayMode == 1) {
        const QFont font = painter->font();
        painter->drawRoundedRect(QRectF(QPointF(), size()), 5, 5);
        painter->setFont(this->font());
        painter->drawText(QPointF(0, int((size().height() + this->font().pointSizeF()) / 2)), mText);
        painter->setFont(font);
    }
}

void ZGraphicsButton::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QGraphicsWidget::mousePressEvent(event);
    if (mIconRect.contains(event->pos())) {
        event->accept();
        emit pressed();
    }
}

void ZGraphicsButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QGraphicsWidget::mouseReleaseEvent(event);
    if (!mIconRect.contains(event->pos()))
        return;
    event->accept();
    emit released();
    if (mButtonType == 0) {
        emit clicked(false);
    } else if (mButtonType == 1) {
        mChecked = !mChecked;
        emit toggled(mChecked);
    }
}
