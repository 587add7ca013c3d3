#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <QtGlobal>

// The argument record of a timer's Elapsed event: the identifier of the expired underlying timer.
class ZTimerElapsedEventArgs : public ZEventArgs
{
public:
    explicit ZTimerElapsedEventArgs(qint32 timerId = 0)
        : mTimerId(timerId)
    {
    }

    qint32 GetTimerId() const noexcept { return mTimerId; }

private:
    qint32 mTimerId;
};
