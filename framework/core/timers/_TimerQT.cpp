/*
 * Arms and disarms through ZTimeSource and runs the callback on expiry, using a serial to drop
 * stale expiries. For example, armed as 5 and then disarmed, the serial is 6, so an expiry
 * carrying 5 is ignored.
 */
#include "framework/core/timers/_TimerQT.h"

#include <QTimerEvent>

_TimerQT::_TimerQT(ZCallback callback, bool singleShot)
    : QTimer(nullptr)
    , mCallback(std::move(callback))
{
    setSingleShot(singleShot);
}

_TimerQT::~_TimerQT()
{
    Disarm();
}

void _TimerQT::Arm()
{
    ZTimeSource::ArmTimer(*this, ++mSerial, mArming);
}

void _TimerQT::Disarm()
{
    ++mSerial;
    ZTimeSource::DisarmTimer(*this, mArming);
}

void _TimerQT::Expire(qint32 timerId, quint64 serial)
{
    if (serial != mSerial || !IsArmed())
        return;
    // Disarmed before the callback, so a handler that starts the timer again is not undone.
    if (isSingleShot())
        Disarm();
    mExpiredTimerId = timerId;
    mCallback.Call();
}

void _TimerQT::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timerId())
        Expire(event->timerId(), mSerial);
}
