#pragma once
#include "framework/core/events/ZEventArgs.h"

class ICurveFitControls;

// A curve fit was started; the sender is the fit that started it.
class ZCurveFitStartedEventArgs : public ZEventArgs
{
public:
    explicit ZCurveFitStartedEventArgs(ICurveFitControls* sender)
        : mSender(sender)
    {
    }
    ICurveFitControls* mSender = nullptr;
};
