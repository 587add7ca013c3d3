#pragma once

// How a row editor of an output parameter is set up: its range and value, and its digit places (place
// p is the digit worth 10^p, so places -3 to 4 allow three decimals and five integer digits).
struct ParameterDescriptor
{
    double mMinimum = 0.0;
    double mMaximum = 0.0;
    double mValue = 0.0;
    int mLowestPlace = 0;
    int mHighestPlace = 0;
    int mTargetPlace = 0;
};
