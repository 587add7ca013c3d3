#pragma once
#include <cstdint>

// A rectangle as a compartment keeps it: four integers in the order left, right, top, bottom.
struct CompartmentRectangle
{
    int32_t mLeft = 0;
    int32_t mRight = 0;
    int32_t mTop = 0;
    int32_t mBottom = 0;
};
