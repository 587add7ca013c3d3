#include "_OrvikGUILib/CrossPlatform/widgets/ZNoticeItem.h"

#include "framework/core/events/ZTwoArgDelegate.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace {
// The text broken between words into lines no wider than the room; a word wider than it keeps a line.
QString Wrapped(const QString& text, const QFont& font, double room)
{
    const QFontMetricsF metrics(font);
    if (room <= 0 || metrics.horizontalAdvance(text) <= room)
        return text;
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
            lines.append(line);
            line = word;
        } else {
            line = longer;
        }
    }
    lines.append(line);
    return lines.join(QLatin1Char('\n'));
}
} // namespace

ZNoticeItem::ZNoticeItem(QGraphicsItem* owner)
    : QGraphicsSimpleTextItem(owner)
    , mShownTimer(ZTimer::SingleShot)
{
    setZValue(ZValue);
    setAcceptedMouseButtons(Qt::NoButton);
    setBrush(QColor(0x40, 0x40, 0x40));
    hide();
    mShownTimer.SetInterval(ShownMs);
    mShownTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &ZNoticeItem::OnShownTimer));
}

ZNoticeItem::~ZNoticeItem()
{
    mShownTimer.Stop();
}

void ZNoticeItem::Show(const QString& text, const QPointF& point, const QRectF& visible)
{
    Show(text, QRectF(point, point), visible);
}

void ZNoticeItem::Show(const QString& text, const QRectF& place, const QRectF& visible)
{
    setText(visible.isValid() ? Wrapped(text, font(), visible.width() - 2 * Padding) : text);
    const QRectF box = boundingRect();
    QPointF at(place.center().x() - box.width() / 2, place.top() - box.height() - 2 * Padding);
    if (visible.isValid()) {
        // Kept off the place it is about while there is room for it.
        if (at.y() < visible.top() && place.bottom() + 2 * Padding + box.height() <= visible.bottom())
            at.setY(place.bottom() + 2 * Padding);
        at.setX(std::max(visible.left(), std::min(at.x(), visible.right() - box.width())));
        at.setY(std::max(visible.top(), std::min(at.y(), visible.bottom() - box.height())));
    }
    setPos(at - box.topLeft());
    show();
    update();
    mShownTimer.Stop();
    mShownTimer.Start();
}

void ZNoticeItem::Dismiss()
{
    mShownTimer.Stop();
    hide();
}

QRectF ZNoticeItem::boundingRect() const
{
    return QGraphicsSimpleTextItem::boundingRect().adjusted(-Padding, -Padding, Padding, Padding);
}

void ZNoticeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setPen(QPen(QColor(0xd9, 0x42, 0x3a), 2));
    painter->setBrush(QColor(0xff, 0xf4, 0xf2));
    painter->drawRoundedRect(boundingRect().adjusted(1, 1, -1, -1), 4, 4);
    painter->setFont(font());
    painter->setPen(QPen(brush(), 1));
    painter->drawText(QGraphicsSimpleTextItem::boundingRect(), Qt::AlignCenter | Qt::TextDontClip, text());
    painter->restore();
}

void ZNoticeItem::OnShownTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    hide();
}
