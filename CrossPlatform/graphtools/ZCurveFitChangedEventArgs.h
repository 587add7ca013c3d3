#pragma once
#include "framework/core/events/ZEventArgs.h"

class ICurveFitControls;

// The curve-fit editor panel's news that the fit it edits changed: the controls of the new fit, or
// null when none is edited any more.
class ZCurveFitChangedEventArgs : public ZEventArgs
{
public:
    ZCurveFitChangedEventArgs() = default;
    explicit ZCurveFitChangedEventArgs(ICurveFitControls* curveFit)
        : mCurveFit(curveFit)
    {
    }

    ICurveFitControls* mCurveFit = nullptr;
};
