#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

// The scale range a meter display gives its meter when it is built and when it resets the range.
// Symmetric about zero, so the meter centres it on zero. Built before main runs; never changed.
extern const ZDataValue MeterRangeUpper;
extern const ZDataValue MeterRangeLower;
