#pragma once
#include <cstdint>

namespace ZData {
// A unit code as choices and requests carry it (the codes of UnitCodes.h).
namespace UnitType {
enum Enum : int32_t { NoUnit = -1, Unitless = 0 };
} // namespace UnitType
} // namespace ZData
