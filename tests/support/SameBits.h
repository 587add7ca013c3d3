#pragma once

#include <cstring>

// Whether two doubles are the same bit pattern (tells 0.0 from -0.0 and NaN payloads apart).
inline bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
