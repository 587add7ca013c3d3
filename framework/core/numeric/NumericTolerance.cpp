#include "framework/core/numeric/NumericTolerance.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

bool IsNearZero(double a, double tolerance)
{
    return tolerance > std::fabs(a);
}

bool IsNearWholeNumber(double a, double tolerance)
{
    // floor and ceil stay doubles: a 32-bit conversion is undefined beyond 2^31.
    return tolerance > std::fabs(a - std::floor(a)) || tolerance > std::fabs(a - std::ceil(a));
}

bool IsNotFinite(double x)
{
    return !std::isfinite(x);
}

bool IsNaN(double x)
{
    return std::isnan(x);
}

bool IsValidNumber(double x)
{
    return std::isfinite(x) && x != DBL_MAX && x != -DBL_MAX;
}

int CountDecimalPlaces(double x)
{
    if (!std::isfinite(x))
        return 0;
    const double m = std::fabs(x);
    const double integerPart = std::trunc(m);
    // k = 15 minus the number of integer digits, counted in double so no magnitude overflows.
    int k = 15;
    for (double digits = integerPart; digits >= 1.0 && k >= 0; digits = std::trunc(digits / 10.0))
        --k;
    if (k < 0)
        return 0;
    static const double PowersOfTen[]
        = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    // Below 10^15 + 1, so the conversion is exact and defined.
    auto c = static_cast<std::int64_t>(PowersOfTen[k] * (m - integerPart) + 0.5);
    for (; k >= 0; --k) {
        if (c % 10 != 0)
            return k;
        c /= 10;
    }
    return 0;
}

bool DoublesEqual(double a, double b)
{
    return a == b;
}

bool DoublesDiffer(double a, double b)
{
    return !(a == b);
}
