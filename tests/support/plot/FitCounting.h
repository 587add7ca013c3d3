#pragma once

#include "tests/support/bundles/ScriptedBundle2D.h"

class ZTwoDimensionDataRender;

// A render set that counts the curve fits its renderers were asked to make (the base renderer makes
// none and says so).
template <class RenderSet> class FitCounting : public RenderSet
{
public:
    using RenderSet::RenderSet;
    void OnRendererStatisticsItemsChanged(ZTwoDimensionDataRender*, bool first, bool second) override
    {
        if (!first && !second)
            ++mFitRequests;
    }
    int mFitRequests = 0;
};

// A bundle over inputs computed over a range rather than sampled point by point.
class ComputedBundle : public ScriptedBundle2D
{
public:
    bool AreAllInputsValid() override { return false; }
};
