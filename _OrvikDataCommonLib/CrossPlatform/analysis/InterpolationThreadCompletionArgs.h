#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <cstdint>
#include <vector>

// What one scan of the interpolation worker found, carried to the controller's thread.
struct InterpolationThreadCompletionArgs
{
    int32_t mResult = 0;
    std::vector<ZDataValue> mValues;
    ZDataValue mKey;
    int32_t mMode = 0;
    bool mLowerFound = false;
    bool mHigherFound = false;
    // The generation of the work item: an answer of an earlier one is not delivered.
    uint64_t mGeneration = 0;
};
