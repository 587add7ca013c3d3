#pragma once

#include <QString>
#include <cstdint>

// Unit codes are group * 256 + index; -1 no unit, 0 unitless, group byte 0x80 user-defined. Pure
// functions: usable from any thread.
namespace UnitCodes {
constexpr int32_t NoUnit = -1;
constexpr int32_t Unitless = 0;
constexpr int32_t UserDefinedGroup = 0x8000;
constexpr int32_t TextUnit = 0x8000;
constexpr int32_t TimeGroup = 0x100;
constexpr int32_t FrequencyGroup = 0x1F00;
} // namespace UnitCodes

bool AreUnitsInSameGroup(int32_t a, int32_t b);
// Same group, or time against frequency.
bool AreUnitsCompatible(int32_t a, int32_t b);
// The fixed, language-independent name of a built-in unit code; "***Bad value***" for any other.
QString GetUnitCodeName(int32_t unit);
