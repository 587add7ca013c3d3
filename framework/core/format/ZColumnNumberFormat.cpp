/*
 * Picks a single format for a whole column from its largest value and row step. Choose copies the
 * column's formatter, lets DecimalsOfStep raise the fixed decimals where asked, then either turns
 * the copy to the exponent form or switches off the per-value choice. The formatter passed in
 * stays unchanged.
 */
#include "framework/core/format/ZColumnNumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {
// Steps a few decimals short of an exact one are written exactly.
constexpr int ExactStepReach = 2;
constexpr double ExactStepTolerance = 1e-6;
} // namespace

int ZColumnNumberFormat::DecimalsOfStep(double step)
{
    if (!std::isfinite(step) || step <= 0)
        return 0;
    // The 1e-9 absorbs rounding in log10, so a step of 0.001 cannot come out as 4 decimals.
    const int least = std::clamp(int(std::ceil(-std::log10(step) - 1e-9)), 0, ZNumberFormatter::MaxDigits);
    for (int decimals = least; decimals <= std::min(least + ExactStepReach, ZNumberFormatter::MaxDigits);
         ++decimals) {
        const double scaled = step * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) <= ExactStepTolerance * scaled)
            return decimals;
    }
    // No exact form within reach: a step of 1/3 keeps 1 decimal.
    return least;
}

ZNumberFormatter ZColumnNumberFormat::Choose(
    const ZNumberFormatter& own, double largest, double step, bool fitStep)
{
    ZNumberFormatter shown(own);
    const int mode = own.GetOutputFormatMode();
    if (mode != ZNumberFormatter::FixedDecimalsMode && mode != ZNumberFormatter::SignificantFiguresMode)
        return shown;
    const bool fixed = mode == ZNumberFormatter::FixedDecimalsMode;
    int decimals = own.GetFixedDecimals();
    if (fixed && fitStep)
        decimals = std::max(decimals, DecimalsOfStep(step));
    if (std::isnan(largest)) {
        shown.SetFixedDecimals(decimals);
        return shown;
    }
    const double size = std::fabs(largest);
    const bool sized = std::isfinite(size) && size > 0;
    const int exponent = sized ? int(std::floor(std::log10(size))) : 0;
    // With an upper exponent of 7, a largest value of 2.5e7 takes the whole column to the exponent
    // form.
    const bool beyondSwitch = own.GetSNThresholdAllowed()
        && ((sized && exponent <= own.GetSNLowerExponent()) || exponent >= own.GetSNUpperExponent());
    const bool tooManyDigits = fixed && std::max(exponent, 0) + 1 + decimals > ZNumberFormatter::MaxDigits;
    if (beyondSwitch || tooManyDigits) {
        // The mantissa keeps the digits the switch gave a single value.
        shown.SetDezezavedeDigits(tooManyDigits
                ? ZNumberFormatter::MaxDigits
                : (fixed ? own.GetFixedDecimals() + 1 : own.GetSignificantFigures()));
        shown.SetOutputFormatMode(ZNumberFormatter::ScientificMode);
        return shown;
    }
    // Otherwise a small cell would still switch by its own size.
    shown.SetSNThresholdAllowed(false);
    shown.SetFixedDecimals(decimals);
    return shown;
}
