#pragma once
#include "framework/core/events/ZEventArgs.h"

// A step of an automatic tracking run: kind 0 started, 1 a frame tracked (its time and the tracked
// position), 2 to 5 ended (the reason; 3 stopped from the dialog, 5 from the property panel).
class ZAutoTrackingToolEventArgs : public ZEventArgs
{
public:
    explicit ZAutoTrackingToolEventArgs(int kind, double time = 0.0, double x = 0.0, double y = 0.0)
        : mKind(kind)
        , mTime(time)
        , mX(x)
        , mY(y)
    {
    }

    int mKind;
    double mTime;
    double mX;
    double mY;
};
