#include "framework/core/timers/_TimerQT.h"

#include <QTimerEvent>

_TimerQT::_TimerQT(ZCallback callback, bool singleShot)
    : QTimer(nullptr)
    , mCallback(std::move(callback))
{
    setSingleShot(singleShot);
}

_TimerQT::~_TimerQT() = default;

void _TimerQT::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId())
        return;
    mExpiredTimerId = event->timerId();
    if (isSingleShot())
        stop();
    mCallback.Call();
}
