#include "framework/core/format/ZNumberFormatter.h"

#include "framework/constants/FormatterSharedTexts.h"
#include "framework/constants/SymbolStrings.h"
#include "framework/core/format/DateTimeFormatting.h"
#include "framework/core/format/DigitLocalization.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QChar DegreeSign(0x00B0);
const QChar PlusMinusSign(0x00B1);
const QChar SuperscriptMinusChar(0x207B);
const QChar SuperscriptPlusChar(0x207A);
constexpr int DateTimeFormatCount = 9;
// Exponents beyond this already overflow or vanish; accumulating further would only risk wrapping.
constexpr int ExponentLimit = 308;

double Pow10(int exponent)
{
    return std::pow(10.0, exponent);
}

// Fills "%1" and "%2" in one pass, so that neither argument is searched for placeholders.
QString FillTemplate(const QString& pattern, const QString& first, const QString& second)
{
    if (pattern.isEmpty())
        return first + second;
    QString result;
    result.reserve(pattern.size() + first.size() + second.size());
    const int length = pattern.size();
    for (int i = 0; i < length; ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%') && i + 1 < length) {
            const QChar next = pattern.at(i + 1);
            if (next == QLatin1Char('1')) {
                result += first;
                ++i;
                continue;
            }
            if (next == QLatin1Char('2')) {
                result += second;
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

bool ContainsAsciiDigit(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= '0' && c.unicode() <= '9')
            return true;
    return false;
}

// Integer part of a magnitude as a 64-bit count, saturated instead of undefined beyond the range.
qint64 SaturatedCount(double magnitude)
{
    if (!(magnitude < 9.2e18))
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(magnitude);
}

} // namespace

// Digits before the separator (I), zeros after them (Z1), separator (P), zeros after the separator
// (Z2), digits after those (F), and the exponent when shown (X).
struct ZNumberFormatter::Plan
{
    int mIntegerDigits = 0;
    int mZerosAfterInteger = 1;
    bool mSeparator = true;
    int mZerosAfterSeparator = 0;
    int mFractionDigits = 0;
    bool mShowExponent = false;
    int mShownExponent = 0;
    double mMantissa = 0.0;
    int mExponent = 0;
    bool mNegative = false;
    bool mInZeroBand = false;
    int mModeUsed = FixedDecimalsMode;
    // What rounding did, so that a re-plan can undo it.
    bool mRounded = false;
    double mAdded = 0.0;
    bool mCarried = false;
};

ZNumberFormatter::ZNumberFormatter()
{
    SetDefaults();
}

ZNumberFormatter::ZNumberFormatter(const ZNumberFormatter& other)
{
    SetDefaults();
    CopySettings(other);
    // Value 0 again, decomposed with the copied zero band; text stale and not modified.
    SetValue(0.0);
}

ZNumberFormatter::ZNumberFormatter(double value)
{
    SetDefaults();
    SetValue(value);
}

ZNumberFormatter::ZNumberFormatter(double value, int mode, int digits)
{
    SetDefaults();
    mOutputFormatMode = mode;
    switch (mode) {
    case ScientificMode:
        mDezezavedeDigits = std::clamp(digits, 1, MaxDigits);
        break;
    case FixedDecimalsMode:
        mFixedDecimals = std::clamp(digits, 0, MaxDigits);
        break;
    case SignificantFiguresMode:
        mSignificantFigures = std::clamp(digits, 1, MaxDigits);
        break;
    case EngineeringMode:
        mEngineeringDigits = std::clamp(digits, 0, MaxDigits);
        break;
    default:
        break;
    }
    SetValue(value);
}

void ZNumberFormatter::SetDefaults()
{
    if (DateTimeFormat.isEmpty())
        RefreshLocaleTexts();
    mOutputFormatMode = FixedDecimalsMode;
    mSignificantFigures = 3;
    mFixedDecimals = 2;
    mDezezavedeDigits = 3;
    mEngineeringDigits = 3;
    mSuperscriptExponent = true;
    mExponentStyle = 2;
    mNegativeFormat = 1;
    mSNThresholdAllowed = true;
    mSNLowerExponent = -4;
    mSNUpperExponent = 7;
    mZLThresholdAllowed = false;
    mZLLowerValue = -0.0;
    mZLUpperValue = 0.0;
    mRangeLower = -DefaultRangeLimit;
    mRangeUpper = DefaultRangeLimit;
    mRangeCheck = false;
    mRangeMode = RangeMarker;
    mResolution = 0.0;
    mShowResolution = false;
    mDateTimeFormat = 1;
    mElapsedTime = false;
    mFixedExponent = 0;
    mLocalizeDigits = !ZLocaleSettings::UsesWesternDigits();
    mModified = false;
    mTextStale = true;
    SetValue(mValue);
}

void ZNumberFormatter::CopySettings(const ZNumberFormatter& other)
{
    mOutputFormatMode = other.mOutputFormatMode;
    mSignificantFigures = other.mSignificantFigures;
    mFixedDecimals = other.mFixedDecimals;
    mDezezavedeDigits = other.mDezezavedeDigits;
    mEngineeringDigits = other.mEngineeringDigits;
    mSuperscriptExponent = other.mSuperscriptExponent;
    mExponentStyle = other.mExponentStyle;
    mNegativeFormat = other.mNegativeFormat;
    mSNThresholdAllowed = other.mSNThresholdAllowed;
    mSNLowerExponent = other.mSNLowerExponent;
    mSNUpperExponent = other.mSNUpperExponent;
    mZLThresholdAllowed = other.mZLThresholdAllowed;
    mZLLowerValue = other.mZLLowerValue;
    mZLUpperValue = other.mZLUpperValue;
    mRangeLower = other.mRangeLower;
    mRangeUpper = other.mRangeUpper;
    mRangeCheck = other.mRangeCheck;
    mRangeMode = other.mRangeMode;
    mResolution = other.mResolution;
    mShowResolution = other.mShowResolution;
    mDateTimeFormat = other.mDateTimeFormat;
    mElapsedTime = other.mElapsedTime;
    mFixedExponent = other.mFixedExponent;
}

void ZNumberFormatter::CopyFormat(const ZNumberFormatter& other)
{
    CopySettings(other);
    mTextStale = true;
}

bool ZNumberFormatter::DiffersFrom(const ZNumberFormatter& other) const
{
    // Exact: a setting is either the same double or not; two NaNs are the same setting.
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    return mOutputFormatMode != other.mOutputFormatMode || mSignificantFigures != other.mSignificantFigures
        || mFixedDecimals != other.mFixedDecimals || mDezezavedeDigits != other.mDezezavedeDigits
        || mEngineeringDigits != other.mEngineeringDigits
        || mSuperscriptExponent != other.mSuperscriptExponent || mExponentStyle != other.mExponentStyle
        || mNegativeFormat != other.mNegativeFormat || mSNThresholdAllowed != other.mSNThresholdAllowed
        || mSNLowerExponent != other.mSNLowerExponent || mSNUpperExponent != other.mSNUpperExponent
        || mZLThresholdAllowed != other.mZLThresholdAllowed || !same(mZLLowerValue, other.mZLLowerValue)
        || !same(mZLUpperValue, other.mZLUpperValue) || !same(mRangeLower, other.mRangeLower)
        || !same(mRangeUpper, other.mRangeUpper) || mRangeCheck != other.mRangeCheck
        || mRangeMode != other.mRangeMode || !same(mResolution, other.mResolution)
        || mShowResolution != other.mShowResolution || mDateTimeFormat != other.mDateTimeFormat
        || mElapsedTime != other.mElapsedTime || mFixedExponent != other.mFixedExponent;
}

bool ZNumberFormatter::operator==(const ZNumberFormatter& other) const
{
    return mOutputFormatMode == other.mOutputFormatMode && mSignificantFigures == other.mSignificantFigures
        && mFixedDecimals == other.mFixedDecimals && mDezezavedeDigits == other.mDezezavedeDigits
        && mEngineeringDigits == other.mEngineeringDigits
        && mSuperscriptExponent == other.mSuperscriptExponent && mExponentStyle == other.mExponentStyle
        && mNegativeFormat == other.mNegativeFormat && mSNThresholdAllowed == other.mSNThresholdAllowed
        && mSNLowerExponent == other.mSNLowerExponent && mSNUpperExponent == other.mSNUpperExponent
        && mZLThresholdAllowed == other.mZLThresholdAllowed && mZLLowerValue == other.mZLLowerValue
        && mZLUpperValue == other.mZLUpperValue && mRangeLower == other.mRangeLower
        && mRangeUpper == other.mRangeUpper && mRangeCheck == other.mRangeCheck
        && mRangeMode == other.mRangeMode && mResolution == other.mResolution
        && mShowResolution == other.mShowResolution && mDateTimeFormat == other.mDateTimeFormat
        && mElapsedTime == other.mElapsedTime && mModified == other.mModified
        && mTextStale == other.mTextStale;
}

void ZNumberFormatter::MarkChanged()
{
    mModified = true;
    mTextStale = true;
}

// --- value and text -------------------------------------------------------------------------

void ZNumberFormatter::SetValue(double value)
{
    mValue = value;
    mShownValue = value;
    mRangeState = 0;
    const bool clamp = mRangeCheck && mRangeMode == RangeClamp;
    if (value > mRangeUpper) {
        mRangeState = 2;
        if (clamp)
            mShownValue = mRangeUpper;
    } else if (value < mRangeLower) {
        mRangeState = 3;
        if (clamp)
            mShownValue = mRangeLower;
    }
    mDecomposition = Decompose(mShownValue);
}

ZNumberFormatter::Decomposition ZNumberFormatter::Decompose(double value) const
{
    Decomposition d;
    if (std::isnan(value)) {
        d.mNotANumber = true;
        return d;
    }
    d.mNegative = value < 0;
    double m = std::fabs(value);
    if (std::isinf(value)) {
        d.mInfinite = true;
        return d;
    }
    d.mInZeroBand = mZLLowerValue <= value && value <= mZLUpperValue;
    if (m == 0.0) {
        // What the normalising loop below ends with for zero, without its 308 steps.
        d.mNegative = false;
        d.mInZeroBand = true;
        return d;
    }
    int e = 0;
    if (m < 1.0) {
        while (std::trunc(m) == 0.0) {
            m *= 10.0;
            --e;
            if (e < -307) {
                d.mNegative = false;
                d.mInZeroBand = true;
                return d;
            }
        }
    }
    if (m >= 10.0) {
        while (m >= 10.0) {
            m /= 10.0;
            ++e;
        }
        if (e > 307) {
            d.mExponent = 308;
            d.mMantissa = 1.0;
            d.mInfinite = true;
            return d;
        }
    }
    d.mMantissa = m;
    d.mExponent = e;
    return d;
}

QString ZNumberFormatter::FormatValue(double value)
{
    if (!mTextStale && value == mValue && !mText.isEmpty())
        return mText;
    SetValue(value);
    mTextStale = false;
    return BuildText();
}

QString ZNumberFormatter::BuildText()
{
    // Built into the cached text's own buffer: once callers have dropped their copies, rebuilding
    // reuses it without allocating.
    mText.resize(0);
    BuildFrom(mDecomposition, mShownValue, mRangeState, OwnStyle(), nullptr, nullptr, nullptr, mText);
    return mText;
}

ZNumberFormatter::TextStyle ZNumberFormatter::OwnStyle() const
{
    TextStyle style;
    style.mSuperscript = mSuperscriptExponent;
    style.mExponentStyle = mExponentStyle;
    style.mForceSwitch = false;
    return style;
}

ZNumberFormatter::TextStyle ZNumberFormatter::OtherValueStyle() const
{
    TextStyle style;
    // Right-to-left Arabic text keeps the superscript form, which reads correctly there.
    const bool arabic = ZLocaleSettings::GetLanguageAbbreviation() == QLatin1String("arx");
    style.mSuperscript = arabic;
    style.mExponentStyle = arabic ? 2 : 0;
    style.mForceSwitch = mFixedExponent != 0;
    return style;
}

QString ZNumberFormatter::FormatOtherValue(double value) const
{
    QString text;
    BuildFrom(Decompose(value), value, 0, OtherValueStyle(), nullptr, nullptr, nullptr, text);
    return text;
}

QString ZNumberFormatter::FormatValueSplit(
    double value, QString& powerOfTen, QString& mantissa, int& modeUsed) const
{
    powerOfTen.clear();
    mantissa.clear();
    modeUsed = mOutputFormatMode;
    QString text;
    BuildFrom(Decompose(value), value, 0, OtherValueStyle(), &powerOfTen, &mantissa, &modeUsed, text);
    return text;
}

void ZNumberFormatter::BuildFrom(const Decomposition& d, double shownValue, int rangeState,
    const TextStyle& style, QString* powerOfTen, QString* mantissa, int* modeUsed, QString& text) const
{
    if (d.mNotANumber) {
        text = SharedNotANumberText;
        return;
    }
    if (d.mInfinite) {
        text = d.mNegative ? SharedNegativeInfinityText : SharedPositiveInfinityText;
        return;
    }
    if (mOutputFormatMode == LatitudeLongitudeMode) {
        text = LatitudeLongitudeText(shownValue);
        return;
    }
    if (mOutputFormatMode == DateTimeSecondsMode || mOutputFormatMode == DateTimeMillisecondsMode) {
        text = TimeText(shownValue);
        return;
    }

    Plan plan = PlanDigits(d, shownValue, style);
    if (powerOfTen != nullptr && mFixedExponent != 0)
        ReplanForFixedExponent(plan);
    if (modeUsed != nullptr)
        *modeUsed = plan.mModeUsed;
    EmitNumber(plan, rangeState, style, powerOfTen, mantissa, text);
}

ZNumberFormatter::Plan ZNumberFormatter::PlanDigits(
    const Decomposition& d, double shownValue, const TextStyle& style) const
{
    Plan plan;
    plan.mMantissa = d.mMantissa;
    plan.mExponent = d.mExponent;
    plan.mNegative = d.mNegative;
    plan.mInZeroBand = d.mInZeroBand;
    const int mode = (mOutputFormatMode >= ScientificMode && mOutputFormatMode <= EngineeringMode)
        ? mOutputFormatMode
        : ScientificMode;
    plan.mModeUsed = mode;
    const int fixedDecimals = std::min(mFixedDecimals, MaxDigits);

    if (mZLThresholdAllowed && d.mInZeroBand) {
        plan.mNegative = false;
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

    double& m = plan.mMantissa;
    int& e = plan.mExponent;
    const bool thresholdSwitch = mSNThresholdAllowed && (e >= mSNUpperExponent || e <= mSNLowerExponent);
    const bool switched = mode != EngineeringMode && (thresholdSwitch || style.mForceSwitch);

    auto roundMantissa = [&](double added) {
        plan.mRounded = true;
        plan.mAdded = added;
        m += added;
        if (m >= 10.0) {
            m /= 10.0;
            ++e;
            plan.mCarried = true;
        }
    };

    if (mode == ScientificMode || switched) {
        int decimals = mDezezavedeDigits - 1;
        if (mode == FixedDecimalsMode)
            decimals = fixedDecimals;
        else if (mode == SignificantFiguresMode)
            decimals = mSignificantFigures - 1;
        plan.mModeUsed = ScientificMode;
        roundMantissa(0.5 * Pow10(-decimals));
        plan.mIntegerDigits = 1;
        plan.mZerosAfterInteger = 0;
        plan.mZerosAfterSeparator = 0;
        plan.mFractionDigits = decimals;
        plan.mShowExponent = true;
        plan.mShownExponent = e;
        return plan;
    }

    switch (mode) {
    case FixedDecimalsMode: {
        const double scale = Pow10(-e);
        plan.mRounded = true;
        plan.mAdded = scale * 0.5 * Pow10(-fixedDecimals);
        double r = scale * (std::fabs(shownValue) + 0.5 * Pow10(-fixedDecimals));
        if (r >= 10.0) {
            r /= 10.0;
            ++e;
            plan.mCarried = true;
        }
        m = r;
        if (e >= 0) {
            plan.mIntegerDigits = e + 1;
            plan.mZerosAfterInteger = 0;
            plan.mZerosAfterSeparator = 0;
        } else {
            plan.mIntegerDigits = 0;
            plan.mZerosAfterInteger = 1;
            plan.mZerosAfterSeparator = std::min(-e - 1, fixedDecimals);
        }
        plan.mFractionDigits = std::max(fixedDecimals - plan.mZerosAfterSeparator, 0);
        plan.mSeparator = fixedDecimals != 0;
        plan.mShowExponent = false;
        break;
    }
    case SignificantFiguresMode: {
        const int figures = mSignificantFigures;
        roundMantissa(5.0 * Pow10(-figures));
        if (e > figures - 1) {
            plan.mIntegerDigits = figures;
            plan.mZerosAfterInteger = e - figures + 1;
            plan.mSeparator = false;
            plan.mFractionDigits = 0;
        } else if (e < 0) {
            plan.mIntegerDigits = 0;
            plan.mZerosAfterInteger = 1;
            plan.mZerosAfterSeparator = -e - 1;
            plan.mFractionDigits = figures;
        } else {
            plan.mIntegerDigits = e + 1;
            plan.mZerosAfterInteger = 0;
            plan.mFractionDigits = figures - e - 1;
        }
        plan.mShowExponent = false;
        break;
    }
    case EngineeringMode: {
        const int digits = mEngineeringDigits;
        int k = std::abs(e) % 3;
        int q = 0;
        if (e > 0)
            q = -(k + digits);
        else
            q = k == 1 ? -digits - 2 : (k == 2 ? -digits - 1 : -digits);
        roundMantissa(0.5 * Pow10(q));
        k = std::abs(e) % 3;
        if (e >= 0) {
            plan.mIntegerDigits = k + 1;
            plan.mShownExponent = e - k;
            plan.mShowExponent = plan.mShownExponent != 0;
        } else {
            plan.mShownExponent = ((e - 2) / 3) * 3;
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

void ZNumberFormatter::ReplanForFixedExponent(Plan& plan) const
{
    const int f = mFixedExponent;
    const int ownMode = mOutputFormatMode;
    const int n = DigitSettingOfMode(ownMode);
    double& m = plan.mMantissa;
    int& e = plan.mExponent;
    int& I = plan.mIntegerDigits;
    int& Z1 = plan.mZerosAfterInteger;
    int& Z2 = plan.mZerosAfterSeparator;
    int& F = plan.mFractionDigits;
    const double roundedMantissa = m;
    const int roundedExponent = e;

    if (plan.mRounded) {
        if (plan.mCarried) {
            m *= 10.0;
            --e;
        }
        m -= plan.mAdded;
    }

    bool movedDown = false; // the exponent grew towards f
    bool movedUp = false; // the exponent shrank towards f
    if (e < f) {
        movedDown = true;
        --I;
        if (!(ownMode == EngineeringMode && I != 0))
            Z1 = 1;
        while (e < f) {
            m /= 10.0;
            ++e;
            if (F < n + 1)
                ++F;
            if (ownMode == EngineeringMode) {
                if (I > 0)
                    --I;
                else
                    Z1 = 1;
            }
        }
        m *= 10.0;
    } else if (e > f) {
        movedUp = true;
        Z1 = 0;
        while (e > f) {
            --e;
            if (F > 0)
                --F;
            ++I;
            if (Z2 > 0)
                --Z2;
        }
    }

    bool round = true;
    int q = 0;
    if (ownMode == FixedDecimalsMode || ownMode == EngineeringMode) {
        if (movedUp) {
            F = n;
            q = -std::abs(n + I - 1);
        } else if (movedDown) {
            if (ownMode == EngineeringMode) {
                F = n;
                q = -std::abs(n + 1);
            } else {
                F = F - 1;
                q = -std::abs(F + 1);
            }
        } else {
            round = false;
            m = roundedMantissa;
            e = roundedExponent;
        }
    } else if (I > n) {
        Z1 = I - n;
        I = n;
        q = -std::abs(n - 1);
    } else {
        F = n - I;
        q = -std::abs(n + 1);
    }
    if (round)
        m += 0.5 * Pow10(q);

    if (F == 0 && Z2 == 0)
        plan.mSeparator = false;
    if (m >= 10.0) {
        m /= 10.0;
        ++I;
    }
    if (ownMode == FixedDecimalsMode && mZLThresholdAllowed && plan.mInZeroBand) {
        I = 0;
        F = 0;
        Z1 = 1;
        Z2 = n;
    }
    I = std::max(I, 0);
    Z1 = std::max(Z1, 0);
    F = std::max(F, 0);
    plan.mShowExponent = true;
    plan.mShownExponent = f;
}

void ZNumberFormatter::EmitNumber(const Plan& plan, int rangeState, const TextStyle& style,
    QString* powerOfTen, QString* mantissaOut, QString& text) const
{
    if (mRangeCheck && mRangeMode == RangeStars && (rangeState == 2 || rangeState == 3)) {
        text = QStringLiteral("***");
        return;
    }

    text.resize(0);
    text.reserve(plan.mIntegerDigits + plan.mZerosAfterInteger + plan.mZerosAfterSeparator
        + plan.mFractionDigits + 24);
    double m = plan.mMantissa;
    bool anyNonZero = false;
    auto nextDigit = [&]() {
        int digit = static_cast<int>(m);
        digit = std::clamp(digit, 0, 9);
        m = (m - digit) * 10.0;
        if (digit != 0)
            anyNonZero = true;
        text += QLatin1Char(static_cast<char>('0' + digit));
    };
    for (int i = 0; i < plan.mIntegerDigits; ++i)
        nextDigit();
    for (int i = 0; i < plan.mZerosAfterInteger; ++i)
        text += QLatin1Char('0');
    if (plan.mSeparator && (plan.mZerosAfterSeparator > 0 || plan.mFractionDigits > 0))
        text += SharedDecimalSeparator;
    for (int i = 0; i < plan.mZerosAfterSeparator; ++i)
        text += QLatin1Char('0');
    for (int i = 0; i < plan.mFractionDigits; ++i)
        nextDigit();

    if (plan.mNegative && anyNonZero) {
        switch (mNegativeFormat) {
        case 0:
            text.prepend(QLatin1Char('('));
            text += QLatin1Char(')');
            break;
        case 2:
            text.prepend(QLatin1Char(' '));
            text.prepend(SharedMinusText);
            break;
        case 3:
            text += SharedMinusText;
            break;
        case 4:
            text += QLatin1Char(' ') + SharedMinusText;
            break;
        default:
            text.prepend(SharedMinusText);
            break;
        }
    }
    if (mantissaOut != nullptr) {
        *mantissaOut = text;
        if (mLocalizeDigits)
            LocalizeDigits(*mantissaOut);
    }

    if (plan.mShowExponent) {
        const int exponent = plan.mShownExponent;
        QString exponentText = ExponentText(exponent, style.mSuperscript);
        if (style.mExponentStyle == 0) {
            if (exponent > 0)
                exponentText.prepend(SharedPlusText);
            text = FillTemplate(SharedExponentTemplateStyle0, text, exponentText);
        } else {
            const QString& pattern
                = style.mExponentStyle == 1 ? SharedExponentTemplateStyle1 : SharedExponentTemplateStyle2;
            if (!style.mSuperscript) {
                if (mLocalizeDigits)
                    exponentText += SharedExponentPrefix;
                else
                    exponentText.prepend(SharedExponentPrefix);
            }
            text = FillTemplate(pattern, text, exponentText);
        }
        if (powerOfTen != nullptr && exponent != 0) {
            QString ten = QStringLiteral("10");
            if (mLocalizeDigits)
                LocalizeDigits(ten);
            *powerOfTen = ten + ExponentText(exponent, true);
        }
    }

    if (mRangeCheck && mRangeMode == RangeMarker) {
        if (rangeState == 2)
            text += QLatin1String(" >");
        else if (rangeState == 3)
            text += QLatin1String(" <");
    }
    if (mShowResolution) {
        ZNumberFormatter resolution(mResolution, SignificantFiguresMode, 2);
        text += QLatin1Char(' ') + PlusMinusSign + QLatin1Char(' ') + resolution.FormatValue(mResolution);
    }
    if (mLocalizeDigits)
        LocalizeDigits(text);
}

QString ZNumberFormatter::ExponentText(int exponent, bool superscript) const
{
    if (!superscript) {
        ZNumberFormatter plain(exponent, FixedDecimalsMode, 0);
        return plain.FormatValue(exponent);
    }
    const unsigned magnitude
        = exponent < 0 ? 0u - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent);
    QString digits = QString::number(magnitude);
    for (QChar& c : digits)
        c = SuperscriptChars.at(c.unicode() - '0');
    if (exponent < 0)
        digits.prepend(SharedSuperscriptMinus);
    return digits;
}

QString ZNumberFormatter::LatitudeLongitudeText(double value) const
{
    QString positive = SharedPlusText;
    QString negative = SharedMinusText;
    if (mRangeUpper <= 90) {
        positive = QStringLiteral("N");
        negative = QStringLiteral("S");
    } else if (mRangeUpper <= 180) {
        positive = QStringLiteral("E");
        negative = QStringLiteral("W");
    }
    const double magnitude = std::fabs(value);
    const double degrees = std::floor(magnitude);
    ZNumberFormatter minutesFormat;
    minutesFormat.SetFixedDecimals(mFixedDecimals);
    minutesFormat.SetSNThresholdAllowed(false);
    QString minutes = minutesFormat.FormatValue((magnitude - degrees) * 60.0);
    // Pad by the shown minutes, so that 9.999 shown as 10.00 gets no extra zero.
    int integerDigits = 0;
    while (integerDigits < minutes.size() && minutes.at(integerDigits).isDigit())
        ++integerDigits;
    if (integerDigits < 2)
        minutes.prepend(QLatin1Char('0'));

    QString text = value >= 0 ? positive : negative;
    text += QLatin1Char(' ');
    text += QString::number(degrees, 'f', 0);
    text += DegreeSign;
    text += minutes;
    if (mLocalizeDigits)
        LocalizeDigits(text);
    return text;
}

QString ZNumberFormatter::TimeText(double value) const
{
    if (!mElapsedTime) {
        // Whole seconds; a value outside the date range has no date to show.
        const double seconds = std::trunc(value);
        if (!(std::fabs(seconds) < 9.2e15))
            return QString();
        const QString pattern = DateTimeFormat.value(mDateTimeFormat);
        return FormatDateTime(FromSecsSinceEpoch(static_cast<qint64>(seconds)), pattern);
    }
    qint64 count = SaturatedCount(std::fabs(value) + 0.5);
    if (mOutputFormatMode == DateTimeMillisecondsMode)
        count /= 1000;
    QString text;
    if (value < 0)
        text += SharedMinusText;
    if (count >= 86400)
        text += QStringLiteral("%1d ").arg(count / 86400);
    const qint64 inDay = count % 86400;
    text += QStringLiteral("%1:%2")
                .arg(inDay / 3600, 2, 10, QLatin1Char('0'))
                .arg((inDay % 3600) / 60, 2, 10, QLatin1Char('0'));
    return text;
}

int ZNumberFormatter::CountShownDecimals(const QString& text)
{
    const int separator = text.indexOf(SharedDecimalSeparator);
    if (separator < 0 || SharedDecimalSeparator.isEmpty())
        return 0;
    const int start = separator + SharedDecimalSeparator.size();
    int end = text.size();
    while (end > start && text.at(end - 1).digitValue() == 0)
        --end;
    return end - start;
}

// --- settings -------------------------------------------------------------------------------

int ZNumberFormatter::DigitSettingOfMode(int mode) const
{
    switch (mode) {
    case ScientificMode:
        return mDezezavedeDigits;
    case FixedDecimalsMode:
        return mFixedDecimals;
    case SignificantFiguresMode:
        return mSignificantFigures;
    case EngineeringMode:
        return mEngineeringDigits;
    default:
        return 0;
    }
}

bool ZNumberFormatter::HasDigitSetting(int mode)
{
    return mode >= ScientificMode && mode <= EngineeringMode;
}

void ZNumberFormatter::SetOutputFormatMode(int mode)
{
    mOutputFormatMode = mode;
    MarkChanged();
}

namespace {

bool StoreClamped(int& setting, int value, int lowest)
{
    setting = std::clamp(value, lowest, ZNumberFormatter::MaxDigits);
    return setting == value;
}

} // namespace

bool ZNumberFormatter::SetFixedDecimals(int digits)
{
    MarkChanged();
    return StoreClamped(mFixedDecimals, digits, 0);
}

bool ZNumberFormatter::SetEngineeringDigits(int digits)
{
    MarkChanged();
    return StoreClamped(mEngineeringDigits, digits, 0);
}

bool ZNumberFormatter::SetSignificantFigures(int digits)
{
    MarkChanged();
    return StoreClamped(mSignificantFigures, digits, 1);
}

bool ZNumberFormatter::SetDezezavedeDigits(int digits)
{
    MarkChanged();
    return StoreClamped(mDezezavedeDigits, digits, 1);
}

bool ZNumberFormatter::SetDigits(int digits)
{
    switch (mOutputFormatMode) {
    case ScientificMode:
        return SetDezezavedeDigits(digits);
    case FixedDecimalsMode:
        return SetFixedDecimals(digits);
    case SignificantFiguresMode:
        return SetSignificantFigures(digits);
    case EngineeringMode:
        return SetEngineeringDigits(digits);
    default:
        return false;
    }
}

int ZNumberFormatter::GetDigits() const
{
    return DigitSettingOfMode(mOutputFormatMode);
}

bool ZNumberFormatter::IncreaseDigits()
{
    if (!HasDigitSetting(mOutputFormatMode))
        return false;
    return SetDigits(GetDigits() + 1);
}

bool ZNumberFormatter::DecreaseDigits()
{
    if (!HasDigitSetting(mOutputFormatMode))
        return false;
    return SetDigits(GetDigits() - 1);
}

void ZNumberFormatter::SetDefaultDigits()
{
    mDezezavedeDigits = 3;
    mFixedDecimals = 2;
    mSignificantFigures = 3;
    mEngineeringDigits = 3;
    MarkChanged();
}

void ZNumberFormatter::SetSNThresholdAllowed(bool allowed)
{
    mSNThresholdAllowed = allowed;
    MarkChanged();
}

void ZNumberFormatter::SetSNLowerExponent(int exponent)
{
    mSNLowerExponent = exponent;
    MarkChanged();
}

void ZNumberFormatter::SetSNUpperExponent(int exponent)
{
    mSNUpperExponent = exponent;
    MarkChanged();
}

void ZNumberFormatter::SetZLThresholdAllowed(bool allowed)
{
    mZLThresholdAllowed = allowed;
    MarkChanged();
}

void ZNumberFormatter::SetZLLowerValue(double value)
{
    mZLLowerValue = value;
    MarkChanged();
}

void ZNumberFormatter::SetZLUpperValue(double value)
{
    mZLUpperValue = value;
    MarkChanged();
}

void ZNumberFormatter::SetZeroLimitBand(double value, bool scaled)
{
    if (scaled && mFixedExponent != 0)
        value *= Pow10(mFixedExponent);
    mZLLowerValue = -std::fabs(value);
    mZLUpperValue = std::fabs(value);
    MarkChanged();
}

void ZNumberFormatter::GetZeroLimitBand(double& lower, double& upper) const
{
    lower = mZLLowerValue;
    upper = mZLUpperValue;
}

void ZNumberFormatter::SetRangeLower(double value)
{
    if (!(value < mRangeUpper))
        return;
    mRangeLower = value < -std::numeric_limits<double>::max() ? -DefaultRangeLimit : value;
    MarkChanged();
    SetValue(mValue);
}

void ZNumberFormatter::SetRangeUpper(double value)
{
    if (!(value > mRangeLower))
        return;
    mRangeUpper = value > std::numeric_limits<double>::max() ? DefaultRangeLimit : value;
    MarkChanged();
    SetValue(mValue);
}

void ZNumberFormatter::GetRange(double& lower, double& upper) const
{
    lower = mRangeLower;
    upper = mRangeUpper;
}

void ZNumberFormatter::SetRangeCheck(bool on, int rangeMode)
{
    mRangeCheck = on;
    mRangeMode = rangeMode;
    MarkChanged();
    SetValue(mValue);
}

void ZNumberFormatter::SetResolution(double resolution)
{
    mResolution = resolution;
    MarkChanged();
}

void ZNumberFormatter::SetShowResolution(bool show)
{
    mShowResolution = show;
    MarkChanged();
}

bool ZNumberFormatter::SetDateTimeFormat(int index)
{
    if (index < 0 || index >= DateTimeFormatCount) {
        qWarning() << "ZNumberFormatter::SetDateTimeFormat : index out of range, kept" << mDateTimeFormat
                   << "instead of" << index;
        return false;
    }
    mDateTimeFormat = index;
    MarkChanged();
    return true;
}

void ZNumberFormatter::SetElapsedTime(bool elapsed)
{
    mElapsedTime = elapsed;
    MarkChanged();
}

// --- static helpers -------------------------------------------------------------------------

QString ZNumberFormatter::FormatDouble(
    double x, bool trimZeros, int decimals, bool signHandling, bool dezezavedeSwitch)
{
    ZNumberFormatter format;
    format.mOutputFormatMode = FixedDecimalsMode;
    format.SetFixedDecimals(decimals);
    format.mSNThresholdAllowed = dezezavedeSwitch;
    if (format.mLocalizeDigits)
        format.mNegativeFormat = 3;

    if (x == 0.0) {
        QString zero = QStringLiteral("0");
        if (format.mLocalizeDigits)
            LocalizeDigits(zero);
        return zero;
    }
    const bool negative = signHandling && x < 0;
    const bool magnitudeOnly = negative && !ZLocaleSettings::UsesWesternDigits();
    QString text = format.FormatValue(magnitudeOnly ? -x : x);

    const int separator = SharedDecimalSeparator.isEmpty() ? -1 : text.indexOf(SharedDecimalSeparator);
    if (trimZeros && separator > 0) {
        QString zero = QStringLiteral("0");
        if (format.mLocalizeDigits)
            LocalizeDigits(zero);
        int end = text.size();
        QString setAside;
        if (format.mLocalizeDigits && !SharedMinusText.isEmpty() && end > 0
            && text.at(end - 1) == SharedMinusText.at(0)) {
            setAside = text.at(end - 1);
            --end;
        }
        const int fractionStart = separator + SharedDecimalSeparator.size();
        while (end > fractionStart && text.at(end - 1) == zero.at(0))
            --end;
        if (end == fractionStart)
            end = separator;
        text = text.left(end) + setAside;
    }
    if (magnitudeOnly)
        text.prepend(SharedMinusText);
    else if (negative && ZLocaleSettings::IsRightToLeft() && ContainsAsciiDigit(text))
        text.prepend(ZResourceManager::LeftToRightMark);
    return text;
}

QString ZNumberFormatter::IntegerToString(int n, bool signHandling, bool explicitPlus)
{
    const bool western = ZLocaleSettings::UsesWesternDigits();
    QString text;
    if (n > 0) {
        text = QString::number(n);
        if (explicitPlus) {
            if (western)
                text.prepend(SharedPlusText);
            else
                text += SharedPlusText;
        }
    } else if (n < 0) {
        const bool lowest = n == std::numeric_limits<int>::min();
        text = lowest ? QStringLiteral("2147483648") : QString::number(-n);
        if (signHandling && !western && !lowest) {
            LocalizeDigits(text);
            return SharedMinusText + text;
        }
        if (!western) {
            text += SharedMinusText;
        } else {
            text.prepend(SharedMinusText);
            if (ZLocaleSettings::IsRightToLeft() && ContainsAsciiDigit(text))
                text.prepend(ZResourceManager::LeftToRightMark);
        }
    } else {
        text = QStringLiteral("0");
    }
    if (!western)
        LocalizeDigits(text);
    return text;
}

void ZNumberFormatter::RefreshLocaleTexts()
{
    SharedSuperscriptMinus = QString(SuperscriptMinusChar);
    SharedSuperscriptPlus = QString(SuperscriptPlusChar);
    SharedDecimalSeparator = ZLocaleSettings::GetDecimalPoint();
    SharedDigitGrouping = QStringLiteral("3;0");
    UpdateDateTimeFormatsAndSeparators();
    SharedNumericSeparator = ZLocaleSettings::GetNumberSeparator();
}

void ZNumberFormatter::SetSpecialValueTexts(
    const QString& positiveInfinity, const QString& negativeInfinity, const QString& notANumber)
{
    SharedPositiveInfinityText = positiveInfinity;
    SharedNegativeInfinityText = negativeInfinity;
    SharedNotANumberText = notANumber;
}

namespace {

// The date pieces of the locale's component order ("dd_mm_yyyy"); false when it is not three
// well-formed parts.
bool ShortDatePieces(const QString& order, QStringList& pieces)
{
    const QStringList parts = order.split(QLatin1Char('_'));
    if (parts.size() != 3)
        return false;
    for (const QString& part : parts) {
        const QChar first = part.isEmpty() ? QChar() : part.at(0).toLower();
        const int length = part.size();
        if (first == QLatin1Char('m') && length <= 2)
            pieces.append(QString(length, QLatin1Char('M')));
        else if (first == QLatin1Char('d') && length <= 2)
            pieces.append(QString(length, QLatin1Char('d')));
        else if (first == QLatin1Char('y') && (length == 2 || length == 4))
            pieces.append(QString(length, QLatin1Char('y')));
        else
            return false;
    }
    return true;
}

} // namespace

void ZNumberFormatter::UpdateDateTimeFormatsAndSeparators()
{
    DateTimeFormat.clear();
    SharedHoursMinutesSeparator = ZLocaleSettings::GetHoursMinutesSeparator();
    SharedMinutesSecondsSeparator = ZLocaleSettings::GetMinutesSecondsSeparator();
    SharedNumericDateSeparator = ZLocaleSettings::GetNumericDateSeparator();

    QStringList pieces;
    QString shortDate = QStringLiteral("!MM/dd/yy");
    QString shortDateTime = QStringLiteral("!MM/dd/yy hh:mm:ss a!");
    if (ShortDatePieces(ZLocaleSettings::GetDateComponentOrder(), pieces)) {
        shortDate = pieces.join(SharedNumericDateSeparator);
        const QString time = ZLocaleSettings::Uses24HourClock() ? QStringLiteral(" HH%1mm%2ss")
                                                                : QStringLiteral(" hh%1mm%2ss a");
        shortDateTime
            = shortDate + FillTemplate(time, SharedHoursMinutesSeparator, SharedMinutesSecondsSeparator);
    }
    const int blank = shortDateTime.indexOf(QLatin1Char(' '));
    DateTimeFormat << QString() << shortDateTime << QStringLiteral("yyyy") << QStringLiteral("MMM")
                   << QStringLiteral("ddd") << shortDateTime.mid(blank + 1) << QStringLiteral("MMM yyyy")
                   << QStringLiteral("ddd ") + shortDateTime.left(blank) << shortDate;
}

QString ZNumberFormatter::GetDecimalSeparator()
{
    return SharedDecimalSeparator;
}
QString ZNumberFormatter::GetNumericSeparator()
{
    return SharedNumericSeparator;
}
QString ZNumberFormatter::GetPlusText()
{
    return SharedPlusText;
}
QString ZNumberFormatter::GetMinusText()
{
    return SharedMinusText;
}
QString ZNumberFormatter::GetExponentPrefix()
{
    return SharedExponentPrefix;
}
QString ZNumberFormatter::GetExponentMarkerE()
{
    return SharedExponentMarkerE;
}
QString ZNumberFormatter::GetExponentMarkerStyle1()
{
    return SharedExponentMarkerStyle1;
}
QString ZNumberFormatter::GetExponentMarkerStyle2()
{
    return SharedExponentMarkerStyle2;
}
QString ZNumberFormatter::GetExponentTemplateStyle1()
{
    return SharedExponentTemplateStyle1;
}
QString ZNumberFormatter::GetExponentTemplateStyle2()
{
    return SharedExponentTemplateStyle2;
}

// --- parsing --------------------------------------------------------------------------------

double ZNumberFormatter::ParseNumberText(const QString& text, bool* error, int* fractionDigits, int* exponent,
    bool* hasExponent, int* mantissaDigits, bool* incompleteExponent, int* exponentForm)
{
    return ParseNumber(text, SharedDecimalSeparator, error, fractionDigits, exponent, hasExponent,
        mantissaDigits, incompleteExponent, exponentForm);
}

double ZNumberFormatter::ParseNumber(const QString& input, const QString& decimalSeparator, bool* error,
    int* fractionDigits, int* exponentOut, bool* hasExponentOut, int* mantissaDigitsOut,
    bool* incompleteExponentOut, int* exponentForm)
{
    bool failed = false;
    bool hasExponent = false;
    bool incompleteExponent = false;
    int form = 3;
    int fractionCount = 0;
    int mantissaCount = 0;
    int exponent = 0;
    auto report = [&](double value) {
        if (error != nullptr)
            *error = failed;
        if (fractionDigits != nullptr)
            *fractionDigits = fractionCount;
        if (hasExponentOut != nullptr)
            *hasExponentOut = hasExponent;
        if (incompleteExponentOut != nullptr)
            *incompleteExponentOut = incompleteExponent;
        if (exponentForm != nullptr)
            *exponentForm = form;
        if (exponentOut != nullptr)
            *exponentOut = exponent;
        if (mantissaDigitsOut != nullptr)
            *mantissaDigitsOut = hasExponent ? mantissaCount : 0;
        return value;
    };

    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    QString text = input;
    text.remove(whiteSpace);
    const QString& markerE = SharedExponentMarkerE;
    const int markerCount = markerE.isEmpty() ? 0 : text.count(markerE);
    if (text.isEmpty())
        return report(0.0);

    bool negative = false;
    bool exponentNegative = false;
    bool inFraction = false;
    bool inExponent = false;
    bool exponentDigits = false;
    double weight = 0.1;
    double value = 0.0;
    const int length = text.size();
    int pos = 0;
    auto at = [&](const QString& token) { return !token.isEmpty() && text.midRef(pos).startsWith(token); };

    while (pos < length) {
        if (at(SharedPlusText)) {
            pos += SharedPlusText.size();
        } else if (at(SharedSuperscriptPlus)) {
            pos += SharedSuperscriptPlus.size();
        } else if (at(SharedMinusText) || at(SharedSuperscriptMinus)) {
            pos += at(SharedMinusText) ? SharedMinusText.size() : SharedSuperscriptMinus.size();
            if (inExponent)
                exponentNegative = true;
            else
                negative = true;
        } else if (at(decimalSeparator)) {
            pos += decimalSeparator.size();
            if (!inFraction) {
                inFraction = true;
                weight = 0.1;
            }
        } else if (at(SharedExponentMarkerStyle2) || at(SharedExponentMarkerStyle1)) {
            const QString& marker
                = at(SharedExponentMarkerStyle2) ? SharedExponentMarkerStyle2 : SharedExponentMarkerStyle1;
            form = &marker == &SharedExponentMarkerStyle2 ? 2 : 1;
            const int after = pos + marker.size();
            // The marker must be followed by "10" and at least one more character.
            if (length - pos < marker.size() + 3 || text.at(after) != QLatin1Char('1')
                || text.at(after + 1) != QLatin1Char('0')) {
                failed = true;
                break;
            }
            pos = after + 2;
            hasExponent = true;
            inExponent = true;
        } else if (at(markerE)) {
            form = 0;
            if (inExponent)
                break;
            pos += markerE.size();
            hasExponent = true;
            inExponent = true;
        } else if (at(SharedExponentPrefix)) {
            pos += SharedExponentPrefix.size();
        } else {
            const int digit = text.at(pos).digitValue();
            if (digit < 0) {
                failed = true;
                break;
            }
            ++pos;
            if (inExponent) {
                exponent = std::min(exponent * 10 + digit, ExponentLimit + 1);
                exponentDigits = true;
            } else if (inFraction) {
                value += digit * weight;
                weight /= 10.0;
                ++mantissaCount;
                ++fractionCount;
            } else {
                value = value * 10.0 + digit;
                ++mantissaCount;
            }
        }
    }

    if (negative)
        value = -value;
    if (inExponent && !exponentDigits) {
        failed = true;
        incompleteExponent = markerCount <= 1;
    } else if (markerCount > 1) {
        failed = true;
    }
    if (exponent != 0) {
        exponent = std::min(exponent, ExponentLimit);
        if (exponentNegative)
            exponent = -exponent;
        value *= Pow10(exponent);
    }
    return report(value);
}
