/*
 * Turns a thermistor's divider reading into degrees Celsius. SetDivider must run first: it fixes
 * the divider and the three limits by which Compute picks a coefficient set for each reading.
 */
#include "hardware/macros/OrvikMacroTemperature.h"

#include <QDebug>

#include <cmath>
#include <limits>

namespace {

// Terms of 1 / T = a + b l + c l^2 + d l^3, with T in kelvin and l the logarithm of the resistance
// ratio.
struct ThermistorCoefficients
{
    double a;
    double b;
    double c;
    double d;
};

constexpr ThermistorCoefficients ThermistorBelow1
    = { 0.003336862, 0.00024057263, -2.6687093e-6, -4.0719355e-7 };
constexpr ThermistorCoefficients ThermistorBelow2
    = { 0.0033539264, 0.00025609446, 1.9621987e-6, 4.604593e-8 };
constexpr ThermistorCoefficients ThermistorBelow3
    = { 0.0033540154, 0.00025627725, 2.082921e-6, 7.3003206e-8 };
constexpr ThermistorCoefficients ThermistorAbove3
    = { 0.0033538646, 0.0002565409, 1.9243889e-6, 1.0960244e-7 };
constexpr double ThermistorKelvinOffset = 273.15;

// A threshold of the divider in the device's 32-bit unsigned arithmetic, whose products may wrap.
int32_t DividerThreshold(uint32_t divider, uint32_t numerator, uint32_t denominator)
{
    // Multiplying first keeps the precision of the integer division: 15000 * 683 / 10683 gives
    // 959. Unsigned operands make an overflow wrap, where signed ones would be undefined.
    return static_cast<int32_t>(divider * numerator / denominator);
}

} // namespace

void OrvikMacroTemperature::SetDivider(double p0)
{
    const double divider = std::trunc(p0 * 1000.0);
    // Written as a negated range so that NaN is refused as well; the cast below needs a value that
    // fits.
    if (!(divider >= 0.0 && divider <= std::numeric_limits<int32_t>::max())) {
        qDebug() << "OrvikMacroTemperature::SetDivider : divider" << p0 * 1000.0
                 << "is out of range; the temperatures read as not a number";
        mDivider = mThreshold1 = mThreshold2 = mThreshold3 = 0;
        return;
    }
    mDivider = static_cast<int32_t>(divider);
    const auto r = static_cast<uint32_t>(mDivider);
    mThreshold1 = DividerThreshold(r, 683, 10683);
    mThreshold2 = DividerThreshold(r, 3604, 13604);
    mThreshold3 = DividerThreshold(r, 32740, 42740);
}

int32_t OrvikMacroTemperature::GetThreshold(int index) const
{
    switch (index) {
    case 1:
        return mThreshold1;
    case 2:
        return mThreshold2;
    case 3:
        return mThreshold3;
    default:
        return 0;
    }
}

void OrvikMacroTemperature::Compute()
{
    const OrvikMeasurementMacro* input = TakeInput();
    if (!input)
        return;
    const double v = input->GetValue();
    // A reading equal to a threshold takes the next set up.
    const ThermistorCoefficients& k = v < mThreshold1 ? ThermistorBelow1
        : v < mThreshold2                             ? ThermistorBelow2
        : v < mThreshold3                             ? ThermistorBelow3
                                                      : ThermistorAbove3;
    // At half the divider the logarithm is 0 and the result is 1 / a - 273.15, about 25 degrees.
    // With a divider of 0 the ratio is -1, or 0 / 0 for a reading of 0, and both give NaN.
    const double l = std::log(v / (mDivider - v));
    mValue = 1.0 / (k.a + k.b * l + k.c * l * l + k.d * l * l * l) - ThermistorKelvinOffset;
}
