#pragma once
#include "CrossPlatform/graphtools/VNGraphSingleRunSelectionTool.h"

// A selection tool whose selection bounds a test sets; without them it has no selection.
class BoundedSelectionTool : public VNGraphSingleRunSelectionTool
{
public:
    BoundedSelectionTool(ZPlotArea* plotArea, double lower, double upper, bool bounded = true)
        : mLower(lower)
        , mUpper(upper)
        , mBounded(bounded)
    {
        SetPlotArea(plotArea);
    }
    bool GetSelectionBounds(double& lower, double& upper) const override
    {
        lower = mLower;
        upper = mUpper;
        return mBounded;
    }

    double mLower;
    double mUpper;
    bool mBounded;
};
