#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

// A point of a series as the series transforms take and give it: the independent value x, then the value
// y. A plain value.
struct ZCalcTransformPoint
{
    ZDataValue x;
    ZDataValue y;
};
