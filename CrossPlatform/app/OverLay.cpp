#include "CrossPlatform/app/OverLay.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariant>

namespace {

constexpr int OverLayFadeSteps = OverLay::FadeMs / OverLay::FadeStepMs;

} // namespace

OverLay::OverLay(QWidget* parent)
    : QWidget(parent)
    , mColor(0, 0, 0, FullAlpha)
    , mFadeColor(0, 0, 0, 0)
    , mFadeTimer(std::make_unique<ZTimer>())
{
    QPalette transparent = palette();
    transparent.setColor(QPalette::Window, Qt::transparent);
    setPalette(transparent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_AlwaysStackOnTop);
    mFadeTimer->SetInterval(FadeStepMs);
    mFadeTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &OverLay::OnFadeStep));
    hide();
}

OverLay::~OverLay()
{
    mFadeTimer->Stop();
}

void OverLay::SetFadeColor(const QColor& color)
{
    mFadeColor = color;
    ValueChanged(QVariant(color));
}

void OverLay::FadeIn()
{
    StartFade(true);
}

void OverLay::FadeOut()
{
    StartFade(false);
}

bool OverLay::IsFading() const
{
    return mFadeTimer->IsActive();
}

void OverLay::StartFade(bool forwards)
{
    mForwards = forwards;
    mStep = 0;
    SetFadeColor(forwards ? QColor(0, 0, 0, 0) : mColor);
    mFadeTimer->Start();
}

void OverLay::OnFadeStep(ZTimer& timer, ZTimerElapsedEventArgs&)
{
    ++mStep;
    const int shown = mForwards ? mStep : OverLayFadeSteps - mStep;
    QColor color = mColor;
    color.setAlpha(mColor.alpha() * shown / OverLayFadeSteps);
    SetFadeColor(color);
    if (mStep >= OverLayFadeSteps) {
        timer.Stop();
        Finished();
    }
}

void OverLay::ValueChanged(const QVariant&)
{
    update();
}

void OverLay::Finished()
{
    if (!mForwards)
        hide();
}

void OverLay::paintEvent(QPaintEvent*)
{
    QPainterPath darkened;
    darkened.addRect(QRectF(rect()));
    QPainterPath spared;
    spared.addRect(mHighlighted);
    QPainter painter(this);
    painter.setPen(mFadeColor);
    painter.setBrush(mFadeColor);
    painter.drawPath(darkened.subtracted(spared));
}
