#pragma once
#include "framework/core/events/ZEventArgs.h"

// The argument record of a media timer's tick: the identifier of the timer that ticked.
class ZWinMediaTimerElapsedEventArgs : public ZEventArgs
{
public:
    explicit ZWinMediaTimerElapsedEventArgs(int timerId = 0)
        : mTimerId(timerId)
    {
    }

    int GetTimerId() const noexcept { return mTimerId; }

private:
    int mTimerId;
};
