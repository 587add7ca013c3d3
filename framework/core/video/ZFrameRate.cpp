/*
 * Holds a frame rate as one double and converts it to whole numbers, frame durations and ratios.
 * Constructors that take a value pass it through Normalize; the two duration factories store their
 * quotient directly, so it is not snapped. Conversions to integers round half up and stay inside
 * the range of their target type.
 */
#include "framework/core/video/ZFrameRate.h"

#include "framework/core/numeric/NumericTolerance.h"

#include <QDebug>
#include <cmath>
#include <limits>

namespace OrvikVideo {

namespace {
constexpr double ZeroTolerance = 2.220446049250313e-16; // 2^-52
constexpr double SnapTolerance = 0.001;
constexpr double SnappedRates[] = { 29.97, 23.98, 59.94 };

// Rounds half up into a 64-bit integer, limited to its range.
qint64 RoundToInt64(double value)
{
    const double rounded = std::floor(value + 0.5);
    // Written as a negation so that not a number also ends here; casting it, or a value outside
    // the range, to an integer would be undefined.
    if (!(rounded > double(std::numeric_limits<qint64>::min())))
        return std::numeric_limits<qint64>::min();
    // As a double this literal is 2^63, one above the largest qint64, so equality has to be caught
    // too.
    if (rounded >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    return qint64(rounded);
}

double RateFromDuration(double unitsPerSecond, qint64 duration, const char* method)
{
    if (duration <= 0) {
        qWarning().nospace() << "ZFrameRate::" << method << " : frame duration " << duration
                             << " is not above zero, using " << ZFrameRate::DefaultRate << " fps";
        return ZFrameRate::DefaultRate;
    }
    return unitsPerSecond / double(duration);
}
}

ZFrameRate::ZFrameRate(int rate)
    : mValue(rate)
{
    Normalize();
    mValue = std::floor(mValue + 0.5);
}

// A numerator of 0 gives the rate 0, which Normalize turns into 30.
ZFrameRate::ZFrameRate(quint32 numerator, quint32 denominator)
    : mValue(double(numerator) / double(denominator == 0 ? 1 : denominator))
{
    Normalize();
}

ZFrameRate::ZFrameRate(double rate)
    : mValue(rate)
{
    Normalize();
}

// 40 ms gives 25 fps; 33 ms gives about 30.303, kept as it is.
ZFrameRate ZFrameRate::FromMilliseconds(qint64 duration)
{
    ZFrameRate rate;
    rate.mValue = RateFromDuration(1000.0, duration, "FromMilliseconds");
    return rate;
}

ZFrameRate ZFrameRate::FromHundredNanoseconds(qint64 duration)
{
    ZFrameRate rate;
    rate.mValue = RateFromDuration(10000000.0, duration, "FromHundredNanoseconds");
    return rate;
}

void ZFrameRate::Normalize()
{
    // Not a number and infinity are no rate either.
    if (IsNotFinite(mValue) || CompareWithTolerance(mValue, 0.0, ZeroTolerance) <= 0) {
        mValue = DefaultRate;
        return;
    }
    // 30000/1001, about 29.97003, lies within the tolerance and becomes exactly 29.97, so the
    // exact operator== matches both spellings.
    for (double snapped : SnappedRates) {
        if (CompareWithTolerance(mValue, snapped, SnapTolerance) == 0) {
            mValue = snapped;
            return;
        }
    }
}

int ZFrameRate::ToInt() const
{
    const qint64 rounded = RoundToInt64(mValue);
    if (rounded > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (rounded < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(rounded);
}

qint64 ZFrameRate::ToMilliseconds() const
{
    return RoundToInt64(1000.0 / mValue);
}

qint64 ZFrameRate::ToHundredNanoseconds() const
{
    return RoundToInt64(10000000.0 / mValue);
}

void ZFrameRate::ToRatio(quint32& numerator, quint32& denominator) const
{
    // Rates above about 429 fps do not fit the customary denominator; a smaller one keeps the value.
    denominator = 10000000;
    // At 1000 fps the first product is 1e10, over the 32-bit limit; one step down gives
    // 1000000000/1000000.
    while (denominator > 1 && std::floor(mValue * denominator + 0.5) > 4294967295.0)
        denominator /= 10;
    const double scaled = std::floor(mValue * denominator + 0.5);
    numerator = scaled > 4294967295.0 ? 4294967295u : scaled < 0.0 ? 0u : quint32(scaled);
}

double ZFrameRate::ToSecondsPerFrame() const
{
    if (CompareWithTolerance(mValue, 0.0, ZeroTolerance) <= 0)
        return 0.0;
    return 1.0 / mValue;
}

}
