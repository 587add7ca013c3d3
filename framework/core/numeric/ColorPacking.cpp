/*
 * Converts between separate colour components and one 32-bit word, the first component in the top
 * byte. Packing drops fractions and keeps the low byte, so values outside 0 to 255 wrap and are
 * not clamped.
 */
#include "framework/core/numeric/ColorPacking.h"

#include <cmath>

namespace {

// The low byte of a component truncated to an integer; NaN, infinities and huge values, whose
// conversion would be undefined, give 0.
std::uint32_t ComponentByte(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double truncated = std::trunc(value);
    if (truncated < -2147483648.0 || truncated > 2147483647.0)
        return 0;
    // -1.5 is cut to -1 and gives 255; 256.0 gives 0.
    return static_cast<std::uint32_t>(static_cast<int>(truncated)) & 0xFFu;
}

} // namespace

std::uint32_t MakeRgb(int r, int g, int b)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(r) & 0xFFu) << 16
        | (static_cast<std::uint32_t>(g) & 0xFFu) << 8 | (static_cast<std::uint32_t>(b) & 0xFFu);
}

int PackColorComponents(const FourDoubles& components, int bitCount, std::uint32_t* word)
{
    // Rounds down to whole bytes: 20 becomes 16, and 7 or a negative count becomes 0.
    const int bits = bitCount >= 32 ? 32 : bitCount >= 24 ? 24 : bitCount >= 16 ? 16 : bitCount >= 8 ? 8 : 0;
    const std::uint32_t bytes[4] = { ComponentByte(components.mValue1), ComponentByte(components.mValue2),
        ComponentByte(components.mValue3), ComponentByte(components.mValue4) };
    std::uint32_t packed = 0;
    // Components left out stay zero bits: 255 and 128 packed with 16 bits give 0xFF800000.
    for (int i = 0; i < bits / 8; ++i)
        packed |= bytes[i] << (24 - 8 * i);
    // A null word skips only the store; the bit count is still returned.
    if (word)
        *word = packed;
    return bits;
}

int UnpackColorComponents(std::uint32_t word, int bitCount, FourDoubles* components)
{
    if (bitCount < 32 || !components)
        return 0;
    components->mValue1 = static_cast<double>((word >> 24) & 0xFFu);
    components->mValue2 = static_cast<double>((word >> 16) & 0xFFu);
    components->mValue3 = static_cast<double>((word >> 8) & 0xFFu);
    components->mValue4 = static_cast<double>(word & 0xFFu);
    return 32;
}
