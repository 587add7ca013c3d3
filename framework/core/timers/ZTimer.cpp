#include "framework/core/timers/ZTimer.h"

#include "framework/core/events/ZCallback0.h"
#include "framework/core/timers/_TimerQT.h"

ZTimer::ZTimer(int mode)
    : mTimer(new _TimerQT(
        ZCallback(new ZCallback0<ZTimer, ZTimer>(this, &ZTimer::OnTimerElapsed)), mode == SingleShot))
{
}

ZTimer::~ZTimer()
{
    mTimer->stop();
    delete mTimer;
}

void ZTimer::SetInterval(int milliseconds)
{
    mTimer->setInterval(milliseconds);
}

int ZTimer::GetInterval() const
{
    return mTimer->interval();
}

void ZTimer::Start()
{
    mTimer->start();
}

void ZTimer::Stop()
{
    if (mTimer->isActive())
        mTimer->stop();
}

void ZTimer::Restart()
{
    if (!mTimer->isActive())
        return;
    mTimer->stop();
    mTimer->start();
}

bool ZTimer::IsActive() const
{
    return mTimer->isActive();
}

void ZTimer::OnTimerElapsed()
{
    ZTimerElapsedEventArgs arguments(mTimer->GetExpiredTimerId());
    Elapsed.Raise(*this, arguments);
}
