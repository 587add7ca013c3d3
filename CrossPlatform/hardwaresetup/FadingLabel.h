#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"

#include <QColor>
#include <QLabel>

// The small yellow note of the interface drawing: hidden until FadeIn, then repainted every 33 ms on
// the program's timer, each repaint a step more opaque, until it is opaque after its fade time. The
// drawing owns it as a hidden child. Its text is plain text. Main thread.
class FadingLabel : public QLabel, public ZEventHandlerHost
{
public:
    static constexpr int StepMs = 33;
    static constexpr int DefaultFadeMs = 555;

    explicit FadingLabel(QWidget* parent);
    ~FadingLabel() override;

    // Transparent again, shown, and fading in from the start.
    void FadeIn();
    int GetAlpha() const { return mAlpha; }
    bool IsFading() const { return mTimer.IsActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnStep(ZTimer& timer, ZTimerElapsedEventArgs& arguments);

    ZTimer mTimer;
    int mAlpha = 0;
    QColor mBackground;
    int mFadeMs = DefaultFadeMs;
};
