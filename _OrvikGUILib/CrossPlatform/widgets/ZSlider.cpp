/*
 * Turns a press in the groove into a value by asking the style for the slider's geometry, and
 * leaves presses elsewhere to QSlider.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZSlider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

ZSlider::ZSlider(QWidget* parent)
    : QSlider(parent)
{
}

ZSlider::ZSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
{
}

void ZSlider::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QStyle::SubControl hit
        = style()->hitTestComplexControl(QStyle::CC_Slider, &option, event->pos(), this);
    if (hit != QStyle::SC_SliderGroove) {
        QSlider::mousePressEvent(event);
        return;
    }
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    const int spanStart = horizontal ? groove.left() : groove.top();
    // The handle's leading edge can travel only the groove less the handle. With a groove from 0
    // to 99 and a handle 10 wide the span ends at 90, so a click at 45 gives 50 in a range of 0 to
    // 100. Clicks past the span give the end value.
    const int spanEnd
        = horizontal ? groove.right() - handle.width() + 1 : groove.bottom() - handle.height() + 1;
    const int pointer = horizontal ? event->pos().x() : event->pos().y();
    setValue(QStyle::sliderValueFromPosition(
        minimum(), maximum(), pointer - spanStart, spanEnd - spanStart, option.upsideDown));
    // QSlider never sees this press, so moving on with the button held does not drag the handle.
    event->accept();
}
