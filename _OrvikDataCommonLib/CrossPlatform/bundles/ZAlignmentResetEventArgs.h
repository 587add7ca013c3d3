#pragma once

#include "framework/core/events/ZEventArgs.h"

// A bundle threw its aligned rows away to align again. A plain value.
class ZAlignmentResetEventArgs : public ZEventArgs
{
public:
    ZAlignmentResetEventArgs() = default;
    explicit ZAlignmentResetEventArgs(double samplePeriod)
        : mSamplePeriod(samplePeriod)
    {
    }

    // Of the time reference; 1.0 when the bundle has none.
    double mSamplePeriod = 1.0;
};
