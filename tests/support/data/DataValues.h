#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <cstdint>

// Set and imaginary values with attribute flags, as the caches and value files hold them.
inline ZDataValue Value(double x, uint32_t flags = 0)
{
    return ZDataValue(flags | ZDataValue::StateSet, x);
}

inline ZDataValue Imaginary(double x, uint32_t flags = 0)
{
    return ZDataValue(flags | ZDataValue::StateImaginary, x);
}
