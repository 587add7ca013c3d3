#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <cstdint>

class ZDataInput;

// One interpolation request: the y input's value where the x input passes the key. The inputs are
// not owned.
struct InterpolationParameters
{
    int32_t mMode = 0;
    ZDataInput* mYInput = nullptr;
    ZDataInput* mXInput = nullptr;
    ZDataValue mKey;
};
