#pragma once

#include <cmath>

// Comparisons of doubles with a tolerance, tests for values that are not finite, and the count of
// decimal places a value needs. Every function computes in double, so values beyond the integer
// ranges, infinities and NaN are answered without undefined conversions.
// Threading: pure functions; any thread.

// 0 when tolerance > |b - a|; otherwise -1 when a < b, else +1 (also when a or b is NaN). Inline: every
// stored sample and every step of a search is compared.
inline int CompareWithTolerance(double a, double b, double tolerance)
{
    if (tolerance > std::fabs(b - a))
        return 0;
    return a < b ? -1 : 1;
}

inline bool EqualWithTolerance(double a, double b, double tolerance)
{
    return tolerance > std::fabs(b - a);
}

// True when a equals b or |a - b| is below the factor times the larger magnitude, so that values compare
// alike at any scale; exact at zero, where no magnitude scales the tolerance. Two equal infinities are
// equal (their difference is no number, so they are compared first); NaN is never equal.
inline bool EqualWithRelativeTolerance(double a, double b, double factor)
{
    if (a == b)
        return true;
    return std::fabs(a - b) < factor * std::fmax(std::fabs(a), std::fabs(b));
}

bool IsNearZero(double a, double tolerance);
// True when a lies within the tolerance of the whole number below or above it.
bool IsNearWholeNumber(double a, double tolerance);
bool IsNotFinite(double x);
bool IsNaN(double x);
// Finite, not NaN, and not the largest finite magnitude (which marks an invalid value).
bool IsValidNumber(double x);
// Digits after the decimal point needed to show |x| with at most 15 significant digits; 0 for whole
// numbers, for magnitudes of 1e15 and more and for values that are not finite.
int CountDecimalPlaces(double x);
// Exact comparison as numbers: NaN is never equal to anything.
bool DoublesEqual(double a, double b);
bool DoublesDiffer(double a, double b);
