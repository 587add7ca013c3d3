#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"

#include <QGraphicsSimpleTextItem>
#include <QPointF>
#include <QString>

// A short word to the user over the diagram, such as why a wire was not added: a red-framed box above
// the place it is about, gone after a few seconds or with the next one. A child of the diagram, which
// owns it. Main thread only.
class CircuitNoticeItem : public QGraphicsSimpleTextItem, public ZEventHandlerHost
{
public:
    static constexpr int ShownMs = 5000;
    static constexpr double Padding = 6;
    static constexpr double ZValue = 200;

    explicit CircuitNoticeItem(QGraphicsItem* diagram);
    ~CircuitNoticeItem() override;

    // Shows the text centred above the diagram point, kept inside the visible area when one is given.
    void Show(const QString& text, const QPointF& point, const QRectF& visible = QRectF());
    void Dismiss();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void OnShownTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);

    ZTimer mShownTimer;
};
