#pragma once

#include <cstdint>

// A unit against the base unit of its group: value in the unit = value in the base unit * scale + offset.
struct ZUnitInfo
{
    int32_t mUnit = -1;
    double mScale = 1.0;
    double mOffset = 0.0;
};
