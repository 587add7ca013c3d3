#pragma once
#include "framework/core/events/ZEventArgs.h"
#include "framework/core/format/ZNumberFormatter.h"

class ICurveFitControls;

// A number format of a curve fit changed: the kind (0 results, 1 errors, 2 regression, 3 RMS) and a
// copy of the new format.
class ZCurveFitNumberFormatterChangedEventArgs : public ZEventArgs
{
public:
    ZCurveFitNumberFormatterChangedEventArgs(
        ICurveFitControls* sender, int kind, const ZNumberFormatter& formatter = ZNumberFormatter())
        : mSender(sender)
        , mKind(kind)
        , mFormatter(formatter)
    {
    }
    ICurveFitControls* mSender = nullptr;
    int mKind = 0;
    ZNumberFormatter mFormatter;
};
