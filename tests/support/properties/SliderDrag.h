#pragma once
#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

// Drags a slider's handle with mouse events, as a person does.
namespace SliderDrag {

// The middle of the handle where the slider would draw it at the value.
inline QPoint HandleCentre(const QSlider* slider, int value)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    if (slider->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.upsideDown = slider->orientation() == Qt::Horizontal
        ? slider->invertedAppearance() != (option.direction == Qt::RightToLeft)
        : !slider->invertedAppearance();
    option.sliderPosition = value;
    option.sliderValue = value;
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    return slider->style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
        .center();
}

inline void Send(QSlider* slider, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, slider->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(slider, &event);
}

// Presses the handle at the slider's position and moves it over each value in turn, releasing it at the
// last; with release false the handle is left held.
inline void Drag(QSlider* slider, const QList<int>& values, bool release = true)
{
    Send(slider, QEvent::MouseButtonPress, HandleCentre(slider, slider->sliderPosition()), Qt::LeftButton);
    QPoint at;
    for (int value : values) {
        at = HandleCentre(slider, value);
        Send(slider, QEvent::MouseMove, at, Qt::LeftButton);
    }
    if (release)
        Send(slider, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

inline void ClickAt(QSlider* slider, const QPoint& at)
{
    Send(slider, QEvent::MouseButtonPress, at, Qt::LeftButton);
    Send(slider, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

} // namespace SliderDrag
