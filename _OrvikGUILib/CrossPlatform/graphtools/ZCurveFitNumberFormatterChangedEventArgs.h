#pragma once
#include "framework/core/events/ZEventArgs.h"

class ICurveFitControls;

// A number format of a curve fit changed: the kind (0 results, 1 errors, 2 regression, 3 RMS).
class ZCurveFitNumberFormatterChangedEventArgs : public ZEventArgs
{
public:
    ZCurveFitNumberFormatterChangedEventArgs(ICurveFitControls* sender, int kind)
        : mSender(sender)
        , mKind(kind)
    {
    }
    ICurveFitControls* mSender = nullptr;
    int mKind = 0;
};
