#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"

#include <QGraphicsSimpleTextItem>
#include <QPointF>
#include <QRectF>
#include <QString>

// A short word to the user at the place it is about, such as why a wire was not added or why a cell
// refused what was typed: a red-framed box above the point, gone after a few seconds or with the next
// one, its lines broken to fit the visible area. A child of the item it speaks over, which owns it; the
// owner gives it its font. Main thread only.
class ZNoticeItem : public QGraphicsSimpleTextItem, public ZEventHandlerHost
{
public:
    static constexpr int ShownMs = 5000;
    static constexpr double Padding = 6;
    static constexpr double ZValue = 200;

    explicit ZNoticeItem(QGraphicsItem* owner);
    ~ZNoticeItem() override;

    // Shows the text centred above the owner's point, kept inside the visible area when one is given.
    void Show(const QString& text, const QPointF& point, const QRectF& visible = QRectF());
    // Shows the text centred above the place, or below it where the visible area has no room above.
    void Show(const QString& text, const QRectF& place, const QRectF& visible);
    void Dismiss();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void OnShownTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);

    ZTimer mShownTimer;
};
