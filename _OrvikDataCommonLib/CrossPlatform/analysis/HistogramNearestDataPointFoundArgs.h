#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/NearestDataPointFoundArgs.h"

// A nearest-bar answer: primarySeriesHit is set in bin mode 2 when the nearest bar is not one of the
// second series.
class HistogramNearestDataPointFoundArgs : public NearestDataPointFoundArgs
{
public:
    bool primarySeriesHit = false;
};
