#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <cstdint>

// What a joint selection of two inputs found: the points inside both selections and the rows and
// values at their first, last and middle point. The empty summary has zeros and unset values. A
// plain value.
class ZSelectionSummary
{
public:
    int32_t mCount = 0;
    uint32_t mFirstIndex = 0;
    uint32_t mLastIndex = 0;
    uint32_t mMiddleIndex = 0;
    ZDataValue mFirstX;
    ZDataValue mFirstY;
    ZDataValue mLastX;
    ZDataValue mLastY;
    ZDataValue mMiddleX;
    ZDataValue mMiddleY;
};
