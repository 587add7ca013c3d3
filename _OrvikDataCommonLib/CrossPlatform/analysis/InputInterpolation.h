#pragma once

#include "framework/core/numeric/NumericTolerance.h"

#include <cstdint>

class ZDataInput;
class ZDataValue;

// The interpolation rules that the interpolation controller and the bundle's time alignment share.
namespace InputInterpolation {
// Interpolation modes; 0 is refused.
enum Mode : int32_t { ModeNone = 0, ModeLinear = 1, ModeLater = 2, ModeEarlier = 3, ModeNearer = 4 };

// Set, a number, not marked unusable and not excluded.
bool IsUsable(const ZDataValue& value);
// -1, 0 or 1, equal within 1e-9. Inline: the alignment compares every row it interpolates.
inline int Compare(double a, double b)
{
    return CompareWithTolerance(a, b, 1e-9);
}
// y0 + (key - x0) (y1 - y0) / (x1 - x0), unset when an operand is.
ZDataValue Linear(const ZDataValue& key, const ZDataValue& x0, const ZDataValue& y0, const ZDataValue& x1,
    const ZDataValue& y1);
// Marks a computed value as literal and keeps, of its other flags, those that describe its data.
void MarkInterpolated(ZDataValue& value);
// The answer for a key between an earlier point (x0, y0) and a later one (x1, y1).
ZDataValue Between(int32_t mode, const ZDataValue& key, const ZDataValue& x0, const ZDataValue& y0,
    const ZDataValue& x1, const ZDataValue& y1);
} // namespace InputInterpolation

// The input's value at the time, interpolated linearly between the rows around it, or extrapolated
// from rows 0 and 1 before the first; a time after the last row answers the failed read's code.
// Reads through the input's read window and goes on from the input's interpolation cursor, which it
// leaves at the lower row. Answers a data error code; out is unset unless it succeeds.
uint32_t InterpolateInputAtIndependentValue(ZDataValue& out, ZDataInput& input, const ZDataValue& time);
