/*
 * Defines the shared meter limits, 150 above and below zero.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/values/MeterRange.h"

const ZDataValue MeterRangeUpper = ZDataValue::MakeSet(150.0);
const ZDataValue MeterRangeLower = ZDataValue::MakeSet(-150.0);
