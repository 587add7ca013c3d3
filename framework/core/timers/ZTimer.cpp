/*
 * Wraps a _TimerQT and turns its expiry callback into the Elapsed event. The armed state lives in
 * the inner timer, which calls back through a pointer to this object.
 */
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
    mTimer->Disarm();
    delete mTimer;
}

void ZTimer::SetInterval(int milliseconds)
{
    mTimer->setInterval(milliseconds);
    // A running timer starts over: changed to 200 ms after 600 of 1000 ms, it next fires 200 ms
    // from now.
    if (mTimer->IsArmed())
        mTimer->Arm();
}

int ZTimer::GetInterval() const
{
    return mTimer->interval();
}

void ZTimer::Start()
{
    mTimer->Arm();
}

void ZTimer::Stop()
{
    if (mTimer->IsArmed())
        mTimer->Disarm();
}

void ZTimer::Restart()
{
    // Unlike Start, this leaves a stopped timer stopped.
    if (mTimer->IsArmed())
        mTimer->Arm();
}

bool ZTimer::IsActive() const
{
    return mTimer->IsArmed();
}

void ZTimer::OnTimerElapsed()
{
    ZTimerElapsedEventArgs arguments(mTimer->GetExpiredTimerId());
    Elapsed.Raise(*this, arguments);
}
