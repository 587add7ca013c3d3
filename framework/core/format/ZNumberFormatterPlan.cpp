#include "framework/core/format/ZNumberFormatter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Where the digits go. The digits are those of the shortest text that reads back to the value,
// rounded half away from zero at the place the mode asks, so that 2.675 shows as 2.68 with two
// decimals and 123.456 with fifteen as 123.456000000000000.

void ZNumberFormatter::RoundDigits(Plan& plan, int keep)
{
    if (keep >= plan.mDigitCount)
        return;
    if (keep < 0) {
        // Less than half a unit of the place: zero.
        plan.mDigitCount = 0;
        return;
    }
    const bool up = plan.mDigits[keep] >= '5';
    plan.mDigitCount = keep;
    if (!up)
        return;
    int i = keep - 1;
    while (i >= 0 && plan.mDigits[i] == '9')
        --i;
    if (i < 0) {
        // 9.99… became 10: one digit, one place higher.
        plan.mDigits[0] = '1';
        plan.mDigitCount = 1;
        ++plan.mExponent;
        return;
    }
    ++plan.mDigits[i];
    plan.mDigitCount = i + 1;
}

// A fixed number of decimals: the integer digits of the exponent, or "0." and the zeros that come
// before the first digit.
void ZNumberFormatter::LayOutFixed(Plan& plan, int decimals)
{
    const int e = plan.mExponent;
    if (e >= 0) {
        plan.mIntegerDigits = e + 1;
        plan.mZerosAfterInteger = 0;
        plan.mZerosAfterSeparator = 0;
    } else {
        plan.mIntegerDigits = 0;
        plan.mZerosAfterInteger = 1;
        plan.mZerosAfterSeparator = std::min(-e - 1, decimals);
    }
    plan.mFractionDigits = std::max(decimals - plan.mZerosAfterSeparator, 0);
    plan.mSeparator = decimals != 0;
}

ZNumberFormatter::Plan ZNumberFormatter::PlanDigits(const Decomposition& d, const TextStyle& style) const
{
    Plan plan;
    std::memcpy(plan.mDigits, d.mDigits, sizeof plan.mDigits);
    plan.mDigitCount = d.mDigitCount;
    plan.mExponent = d.mExponent;
    plan.mNegative = d.mNegative;
    plan.mInZeroBand = d.mInZeroBand;
    const int mode = HasDigitSetting(mOutputFormatMode) ? mOutputFormatMode : int(ScientificMode);
    plan.mModeUsed = mode;
    const int fixedDecimals = std::min(mFixedDecimals, MaxDigits);

    if (mZLThresholdAllowed && d.mInZeroBand) {
        plan.mNegative = false;
        plan.mDigitCount = 0;
        plan.mIntegerDigits = 0;
        plan.mZerosAfterInteger = 1;
        plan.mShowExponent = false;
        switch (mode) {
        case FixedDecimalsMode:
            plan.mZerosAfterSeparator = fixedDecimals;
            plan.mSeparator = fixedDecimals != 0;
            break;
        case SignificantFiguresMode:
            plan.mZerosAfterSeparator = mSignificantFigures - 1;
            break;
        case EngineeringMode:
            plan.mZerosAfterSeparator = mEngineeringDigits;
            break;
        default:
            plan.mZerosAfterSeparator = mDezezavedeDigits - 1;
            break;
        }
        return plan;
    }

    // The switch looks at the exponent before rounding.
    const int e = d.mExponent;
    const bool thresholdSwitch = mSNThresholdAllowed && (e >= mSNUpperExponent || e <= mSNLowerExponent);
    const bool switched = mode != EngineeringMode && (thresholdSwitch || style.mForceSwitch);

    if (mode == ScientificMode || switched) {
        int decimals = mDezezavedeDigits - 1;
        if (mode == FixedDecimalsMode)
            decimals = fixedDecimals;
        else if (mode == SignificantFiguresMode)
            decimals = mSignificantFigures - 1;
        plan.mModeUsed = ScientificMode;
        RoundDigits(plan, decimals + 1);
        plan.mIntegerDigits = 1;
        plan.mZerosAfterInteger = 0;
        plan.mZerosAfterSeparator = 0;
        plan.mFractionDigits = decimals;
        plan.mShowExponent = true;
        plan.mShownExponent = plan.mExponent;
        return plan;
    }

    switch (mode) {
    case FixedDecimalsMode:
        RoundDigits(plan, e + fixedDecimals + 1);
        LayOutFixed(plan, fixedDecimals);
        break;
    case SignificantFiguresMode: {
        const int figures = mSignificantFigures;
        RoundDigits(plan, figures);
        const int rounded = plan.mExponent;
        if (rounded > figures - 1) {
            plan.mIntegerDigits = figures;
            plan.mZerosAfterInteger = rounded - figures + 1;
            plan.mSeparator = false;
            plan.mFractionDigits = 0;
        } else if (rounded < 0) {
            plan.mIntegerDigits = 0;
            plan.mZerosAfterInteger = 1;
            plan.mZerosAfterSeparator = -rounded - 1;
            plan.mFractionDigits = figures;
        } else {
            plan.mIntegerDigits = rounded + 1;
            plan.mZerosAfterInteger = 0;
            plan.mFractionDigits = figures - rounded - 1;
        }
        break;
    }
    case EngineeringMode: {
        // The mantissa keeps 1 to 3 integer digits and the engineering digits after them.
        const int digits = mEngineeringDigits;
        int k = std::abs(e) % 3;
        const int integerDigits = e >= 0 ? k + 1 : (k == 0 ? 1 : (k == 1 ? 3 : 2));
        RoundDigits(plan, integerDigits + digits);
        const int rounded = plan.mExponent;
        k = std::abs(rounded) % 3;
        if (rounded >= 0) {
            plan.mIntegerDigits = k + 1;
            plan.mShownExponent = rounded - k;
            plan.mShowExponent = plan.mShownExponent != 0;
        } else {
            plan.mShownExponent = ((rounded - 2) / 3) * 3;
            plan.mIntegerDigits = k == 0 ? 1 : (k == 1 ? 3 : 2);
            plan.mShowExponent = true;
        }
        plan.mZerosAfterInteger = 0;
        plan.mZerosAfterSeparator = 0;
        plan.mFractionDigits = digits;
        break;
    }
    default:
        break;
    }
    return plan;
}

// The value shown with the fixed exponent f: the decimal point of the digits moves by f places, and
// the mantissa gets the digits of the formatter's own mode (decimals in modes 1 and 3, figures in
// modes 0 and 2).
void ZNumberFormatter::ReplanForFixedExponent(const Decomposition& d, Plan& plan) const
{
    const int f = mFixedExponent;
    const int ownMode = mOutputFormatMode;
    const int n = DigitSettingOfMode(ownMode);
    std::memcpy(plan.mDigits, d.mDigits, sizeof plan.mDigits);
    plan.mDigitCount = d.mDigitCount;
    // Zero has no exponent of its own: it shows as "0." and its decimals.
    plan.mExponent = d.mDigitCount == 0 ? -1 : d.mExponent - f;
    plan.mZerosAfterInteger = 0;
    plan.mZerosAfterSeparator = 0;
    plan.mSeparator = true;

    if (ownMode == FixedDecimalsMode || ownMode == EngineeringMode) {
        RoundDigits(plan, plan.mExponent + n + 1);
        LayOutFixed(plan, n);
    } else {
        const int integerDigits = plan.mExponent + 1;
        RoundDigits(plan, integerDigits >= 1 ? n : plan.mExponent + n + 1);
        const int rounded = plan.mExponent + 1;
        if (rounded > n) {
            plan.mIntegerDigits = n;
            plan.mZerosAfterInteger = rounded - n;
            plan.mFractionDigits = 0;
            plan.mSeparator = false;
        } else if (rounded >= 1) {
            plan.mIntegerDigits = rounded;
            plan.mFractionDigits = n - rounded;
        } else {
            LayOutFixed(plan, n);
        }
    }
    if (plan.mFractionDigits == 0 && plan.mZerosAfterSeparator == 0)
        plan.mSeparator = false;
    if (ownMode == FixedDecimalsMode && mZLThresholdAllowed && plan.mInZeroBand) {
        plan.mDigitCount = 0;
        plan.mIntegerDigits = 0;
        plan.mFractionDigits = 0;
        plan.mZerosAfterInteger = 1;
        plan.mZerosAfterSeparator = n;
    }
    plan.mShowExponent = true;
    plan.mShownExponent = f;
}
