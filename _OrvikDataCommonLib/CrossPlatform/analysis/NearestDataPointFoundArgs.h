#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZThreadCompletionArgs.h"

#include <cstdint>

// What one nearest-point search found, posted by the worker to the finder's thread. The request
// number tells the finder whether the answer is still the one it waits for.
class NearestDataPointFoundArgs : public ZThreadCompletionArgs
{
public:
    int32_t index = 0;
    double x = 0.0;
    double y = 0.0;
    double spareValue1 = 0.0;
    double spareValue2 = 0.0;
    bool found = false;
    bool requestFlag = false;
    bool hasLowerX = false;
    bool hasHigherX = false;
    uint64_t requestNumber = 0;
};
