#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <memory>

class QVariant;
class ZTimer;
class ZTimerElapsedEventArgs;

// The spotlight over the main window: darkens everything but one rectangle, passes the mouse through
// and stays on top. Its fade steps on a ZTimer, so it follows the program's time source. Main thread.
class OverLay : public QWidget, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(QColor FadeColor READ GetFadeColor WRITE SetFadeColor)

public:
    static constexpr int FadeMs = 100;
    static constexpr int FadeStepMs = 10;
    static constexpr int FullAlpha = 180;

    explicit OverLay(QWidget* parent);
    ~OverLay() override;

    void SetHighlightedRect(const QRectF& rectangle) { mHighlighted = rectangle; }
    QRectF GetHighlightedRect() const { return mHighlighted; }
    QColor GetFadeColor() const { return mFadeColor; }
    void SetFadeColor(const QColor& color);
    // Forwards from transparent to the full colour; backwards ends hidden.
    void FadeIn();
    void FadeOut();
    bool IsFading() const;

public slots:
    void ValueChanged(const QVariant& value);
    void Finished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void StartFade(bool forwards);
    void OnFadeStep(ZTimer& timer, ZTimerElapsedEventArgs& arguments);

    QRectF mHighlighted;
    QColor mColor;
    QColor mFadeColor;
    std::unique_ptr<ZTimer> mFadeTimer;
    bool mForwards = true;
    int mStep = 0;
};
