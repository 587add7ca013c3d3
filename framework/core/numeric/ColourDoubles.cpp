#include "framework/core/numeric/ColourDoubles.h"

#include <cmath>

namespace {
// The low byte of a double taken as an integer; a value outside any integer range gives 0.
uint32_t LowByte(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return 0;
    return uint32_t(int64_t(value)) & 0xFFu;
}
} // namespace

size_t ColourFromDoubles(uint32_t& colour, const double* values, size_t size)
{
    const size_t count = size >= 32 ? 4 : size / 8;
    colour = 0;
    for (size_t i = 0; i < count; ++i)
        colour |= LowByte(values[i]) << (24 - 8 * i);
    return count * 8;
}

size_t ColourToDoubles(uint32_t colour, double* values, size_t size)
{
    if (size < 32)
        return 0;
    for (size_t i = 0; i < 4; ++i)
        values[i] = double((colour >> (24 - 8 * i)) & 0xFFu);
    return 32;
}
