/*
 * Turns doubles into text under a set of format settings. A value is checked against the range,
 * Decompose breaks it into its shortest digits and an exponent, and BuildFrom plans and writes the
 * text from these, or straight from the value in the coordinate and time modes. FormatValue works
 * on the held value and caches its text, while FormatValueInto, FormatOtherValue and
 * FormatValueSplit leave both alone. FormatValueInto first tries FormatPlainFixed, a shortcut that
 * must give the same text as the general route. Setters mark the cached text stale, so the next
 * FormatValue decomposes and builds again.
 */
#include "framework/core/format/ZNumberFormatter.h"

#include "framework/constants/FormatterSharedTexts.h"
#include "framework/core/language/ZLocaleSettings.h"

#include <QDebug>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace {
// SetDateTimeFormat accepts the indices 0 to 8.
constexpr int FormatterDateTimeFormatCount = 9;
} // namespace

ZNumberFormatter::ZNumberFormatter()
{
    SetDefaults();
}

ZNumberFormatter::ZNumberFormatter(const ZNumberFormatter& other)
{
    // Needed before CopySettings, which leaves out the digit localization and the modified and
    // stale flags. The copy takes these from the current locale and the defaults, not from the
    // other formatter.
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

// The digits go to the setting that belongs to the mode, clamped to at least 1 where they count
// significant digits and at least 0 where they count decimals. Other modes ignore them, and the
// remaining settings keep their defaults.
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
    // The locale texts are fetched only while DateTimeFormat is still empty, so once it is filled,
    // further constructions skip the refresh.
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
    // With both limits at zero the band holds nothing but zero itself, since -0.0 and 0.0 compare
    // equal.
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
    // A reset keeps the held value. It has to be run through again last, because its range state,
    // shown value and decomposition depend on the limits set above.
    SetValue(mValue);
}

// Copies the same fields that DiffersFrom compares; a new setting has to be added to both, and to
// SetDefaults. The held value, the flags and the digit localization stay as they are.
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

// Unlike the setters, this leaves the modified flag alone. The held value is not decomposed here;
// the stale mark makes the next FormatValue do that under the new band and range.
void ZNumberFormatter::CopyFormat(const ZNumberFormatter& other)
{
    CopySettings(other);
    mTextStale = true;
}

// Compares settings alone: value, cached text and flags do not count, so after CopyFormat from the
// same formatter the answer is false.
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

// Also compares the modified and stale flags, so two formatters with the same settings are unequal
// when only one of them has been changed since.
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

int ZNumberFormatter::RangeStateOf(double value, double& shown) const
{
    // The limits belong to the range: 2 means above, 3 below, 0 within. NaN fails both comparisons
    // and gives 0. The state is reported even with the check off; clamping needs both the check
    // and RangeClamp. With a range of 0 to 10, clamping turns 12.5 into a shown 10 with state 2.
    shown = value;
    const bool clamp = mRangeCheck && mRangeMode == RangeClamp;
    if (value > mRangeUpper) {
        if (clamp)
            shown = mRangeUpper;
        return 2;
    }
    if (value < mRangeLower) {
        if (clamp)
            shown = mRangeLower;
        return 3;
    }
    return 0;
}

void ZNumberFormatter::SetValue(double value)
{
    mValue = value;
    // Has to precede Decompose, which works on the shown value that this call fills in, clamped or
    // not.
    mRangeState = RangeStateOf(value, mShownValue);
    mDecomposition = Decompose(mShownValue);
}

namespace {
constexpr uint64_t DecimalPowers[] = { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000 };
// The last index of the table, 8. A longer table also needs new cases in DivideByPowerOfTen, whose
// default does not divide.
constexpr int MaxExactDecimals = int(std::size(DecimalPowers)) - 1;

// Recorded values mostly have a few decimals. When magnitude × 10^k is an integer m below 2^51 and
// m / 10^k reads back as the magnitude, m / 10^k is the shortest text's value: the steps of 10^-k are
// then wider than the values that read back as this one, so no other number of k decimals or fewer
// does. Far cheaper than the general search, and the same digits. False when no k up to 8 fits.
bool ExactDecimal(double magnitude, uint64_t& m, int& k)
{
    constexpr double Limit = 2251799813685248.0; // 2^51
    for (k = 0; k <= MaxExactDecimals; ++k) {
        const double power = double(DecimalPowers[k]);
        const double scaled = magnitude * power;
        // Larger k only makes the product larger, so the search ends here. Written as a negation,
        // the test stops NaN as well.
        if (!(scaled < Limit))
            return false;
        const int64_t whole = int64_t(scaled);
        // The first test rejects products with a fraction, the last one products that became whole
        // only by rounding. For 12.5, k = 0 gives 12.5 and fails; k = 1 gives 125, and 125 / 10 is
        // 12.5 again, so m = 125 and k = 1. Zero is refused because ShortestDigits strips trailing
        // zeros in a loop that would not end on it.
        if (double(whole) != scaled || whole == 0 || scaled / power != magnitude)
            continue;
        m = uint64_t(whole);
        return true;
    }
    return false;
}

// m / 10^k and its remainder, k from 0 to 8: by constants, which the compiler turns into multiplications
// (a division by a variable is the slowest step of a short number's text).
template <int K> void DivideByTen(uint64_t m, uint64_t& quotient, uint64_t& remainder)
{
    quotient = m / DecimalPowers[K];
    remainder = m - quotient * DecimalPowers[K];
}

// Needs k from 0 to 8. With k = 0 the default case returns m whole with no remainder, which the
// callers use for numbers without decimals.
void DivideByPowerOfTen(uint64_t m, int k, uint64_t& quotient, uint64_t& remainder)
{
    switch (k) {
    case 1:
        return DivideByTen<1>(m, quotient, remainder);
    case 2:
        return DivideByTen<2>(m, quotient, remainder);
    case 3:
        return DivideByTen<3>(m, quotient, remainder);
    case 4:
        return DivideByTen<4>(m, quotient, remainder);
    case 5:
        return DivideByTen<5>(m, quotient, remainder);
    case 6:
        return DivideByTen<6>(m, quotient, remainder);
    case 7:
        return DivideByTen<7>(m, quotient, remainder);
    case 8:
        return DivideByTen<8>(m, quotient, remainder);
    default:
        quotient = m;
        remainder = 0;
    }
}

// For 999 and 1000 the bit length is 10 and the guess 3. Since 999 is below Tens[3] it gets 3
// digits, while 1000 gets 4. A full 64 bits gives a guess of 19, the last entry of the table.
int DecimalLength(uint64_t m)
{
    // From the bit length, then one comparison: log10(2) ≈ 1233 / 4096.
    static constexpr uint64_t Tens[] = { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
        1000000000, 10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000,
        1000000000000000, 10000000000000000, 100000000000000000, 1000000000000000000, 10000000000000000000u };
    // Covers 0 too, for which __builtin_clzll is undefined. Zero counts as one digit, so
    // FormatPlainFixed writes the 0 in front of a separator.
    if (m < 10)
        return 1;
    const int bits = 64 - __builtin_clzll(m);
    const int guess = (bits * 1233) >> 12;
    return guess + 1 - (m < Tens[guess] ? 1 : 0);
}

// Writes the digits of m, count of them with leading zeros, ending before end, two at a time; the
// first one written.
QChar* WriteDigitsBefore(QChar* end, uint64_t m, int count)
{
    static constexpr char Pairs[]
        = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
          "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
          "8081828384858687888990919293949596979899";
    // Works from the right, so the caller must have room for count characters before end. With m =
    // 1234 and count = 5 it writes 34, then 12, then a single 0, giving 01234.
    for (; count >= 2; count -= 2, m /= 100) {
        const char* pair = Pairs + 2 * (m % 100);
        *--end = QLatin1Char(pair[1]);
        *--end = QLatin1Char(pair[0]);
    }
    if (count == 1)
        *--end = QLatin1Char(char('0' + m % 10));
    return end;
}
} // namespace

// Expects a finite magnitude above zero; Decompose sorts out the rest first. Gives the digits
// without trailing zeros and the power of ten of the first one: 1500 becomes the digits 15 with
// exponent 3. The digits are not null-terminated, so the returned count is needed to read them.
int ZNumberFormatter::ShortestDigits(double magnitude, char* digits, int& exponent)
{
    uint64_t m = 0;
    int k = 0;
    if (ExactDecimal(magnitude, m, k)) {
        const int length = DecimalLength(m);
        // Taken before the trailing zeros go, as stripping them shortens m but not the number:
        // 1500 has length 4 and k = 0, so the exponent is 3.
        exponent = length - 1 - k;
        while (m % 10 == 0)
            m /= 10;
        const int count = DecimalLength(m);
        for (int i = count - 1; i >= 0; --i, m /= 10)
            digits[i] = char('0' + m % 10);
        return count;
    }
    // The shortest text that reads back to the value: "d.ddde±x".
    char text[40];
    const std::to_chars_result written
        = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    const char* p = text;
    int count = 0;
    for (; p < written.ptr && *p != 'e'; ++p)
        if (*p != '.' && count < MaxShortestDigits)
            digits[count++] = *p;
    // After the 'e': a sign and at least two digits.
    const bool negativeExponent = p + 1 < written.ptr && p[1] == '-';
    // Reading starts two places after the 'e' to skip the sign, which was noted above. The text
    // 1.5e-10 thus gives the digits 15 and the exponent -10.
    exponent = 0;
    for (const char* q = p + 2; q < written.ptr; ++q)
        exponent = exponent * 10 + (*q - '0');
    if (negativeExponent)
        exponent = -exponent;
    return count;
}

ZNumberFormatter::Decomposition ZNumberFormatter::Decompose(double value) const
{
    Decomposition d;
    if (std::isnan(value)) {
        d.mNotANumber = true;
        return d;
    }
    // False for negative zero, which is therefore shown without a sign.
    d.mNegative = value < 0;
    if (std::isinf(value)) {
        d.mInfinite = true;
        return d;
    }
    // Recorded whether or not the zero limit is switched on. Both limits belong to the band.
    d.mInZeroBand = mZLLowerValue <= value && value <= mZLUpperValue;
    // Zero returns early with no digits, and counts as inside the band even when the limits have
    // been set to exclude it.
    if (value == 0.0) {
        d.mNegative = false;
        d.mInZeroBand = true;
        return d;
    }
    int exponent = 0;
    d.mDigitCount = ShortestDigits(std::fabs(value), d.mDigits, exponent);
    if (exponent < -307) {
        // Too small to show: zero, without a sign, inside the band.
        d = Decomposition();
        d.mInZeroBand = true;
        return d;
    }
    // A finite value such as 1.5e308 is marked infinite here, and BuildFrom then writes the
    // infinity text. The sign noted above is kept, so -1.5e308 gives the negative one.
    if (exponent > 307) {
        d.mDigits[0] = '1';
        d.mDigitCount = 1;
        d.mExponent = 308;
        d.mInfinite = true;
        return d;
    }
    d.mExponent = exponent;
    return d;
}

QString ZNumberFormatter::FormatValue(double value)
{
    // The cached text serves again while the value is equal and no setting has marked it stale.
    // NaN does not equal itself, so it is built anew on each call.
    if (!mTextStale && value == mValue && !mText.isEmpty())
        return mText;
    SetValue(value);
    mTextStale = false;
    return BuildText();
}

// On false the text has not been touched, and the caller has to take the general route. A change
// to rounding, sign or switching there has to be matched here, or the same value would read
// differently depending on its number of decimals.
bool ZNumberFormatter::FormatPlainFixed(double value, QString& text) const
{
    // Only the plain fixed form: everything else, and any value that is not a short decimal, takes
    // the general route, which gives the same text.
    if (mOutputFormatMode != FixedDecimalsMode || mRangeCheck || mShowResolution || mLocalizeDigits
        || value == 0.0 || !std::isfinite(value))
        return false;
    const bool negative = value < 0;
    // These negative formats are left to the general route; the code below can only put the minus
    // text in front.
    if (negative && (mNegativeFormat == 0 || (mNegativeFormat >= 2 && mNegativeFormat <= 4)))
        return false;
    if (mZLThresholdAllowed && mZLLowerValue <= value && value <= mZLUpperValue)
        return false;
    uint64_t m = 0;
    int k = 0;
    if (!ExactDecimal(std::fabs(value), m, k))
        return false;
    // The switch to the exponent form looks at the shortest text's exponent.
    const int exponent = DecimalLength(m) - 1 - k;
    // Both bounds belong to the exponent form: with an upper exponent of 7, 10000000 has exponent
    // 7 and is turned away here, while 9999999 has 6 and stays.
    if (mSNThresholdAllowed && (exponent >= mSNUpperExponent || exponent <= mSNLowerExponent))
        return false;
    const int decimals = std::min(mFixedDecimals, MaxDigits);
    // The shown number in units of the last decimal, rounded half away from zero at it.
    uint64_t whole = m;
    uint64_t fraction = 0;
    int fractionDigits = 0;
    // Enough decimals to show the value exactly, so nothing is rounded. 12.5 at two decimals has m
    // = 125 and k = 1, which splits into 12 and 5; the missing zero is filled in at the end.
    if (k <= decimals) {
        DivideByPowerOfTen(m, k, whole, fraction);
        fractionDigits = k;
    } else {
        // Here k exceeds decimals, so the index lies between 1 and 8 and the step is even, which
        // makes step / 2 exact. 0.125 at two decimals has m = 125 and a step of 10: shown is 12,
        // dropped is 5, and it rounds up to 0.13.
        const uint64_t step = DecimalPowers[k - decimals];
        uint64_t shown = 0;
        uint64_t dropped = 0;
        DivideByPowerOfTen(m, k - decimals, shown, dropped);
        if (dropped >= step / 2)
            ++shown;
        // Split only after rounding, so that a carry reaches the whole part: 9.96875 at one
        // decimal gives 99 tenths, rounded up to 100, which splits into 10 and 0 and reads 10.0.
        DivideByPowerOfTen(shown, decimals, whole, fraction);
        fractionDigits = decimals;
    }
    // A negative value that rounds to nothing loses its sign: -0.125 at no decimals reads 0, not
    // -0.
    const bool sign = negative && (whole != 0 || fraction != 0);
    const QString& separator = SharedDecimalSeparator;
    const int wholeDigits = DecimalLength(whole);
    const int length = (sign ? SharedMinusText.size() : 0) + wholeDigits
        + (decimals > 0 ? separator.size() + decimals : 0);
    // The length must be exact, as the steps below write through a raw pointer and fill each place
    // once.
    text.resize(length);
    QChar* out = text.data();
    if (sign)
        out = std::copy(SharedMinusText.cbegin(), SharedMinusText.cend(), out);
    out += wholeDigits;
    WriteDigitsBefore(out, whole, wholeDigits);
    if (decimals > 0) {
        out = std::copy(separator.cbegin(), separator.cend(), out);
        // The fraction keeps its leading zeros: 1.0625 leaves 625 with four fraction digits,
        // written as 0625. WriteDigitsBefore returns the first digit written, so adding
        // fractionDigits leads back to the end of the fraction, where the padding zeros start.
        out = std::fill_n(WriteDigitsBefore(out + fractionDigits, fraction, fractionDigits) + fractionDigits,
            decimals - fractionDigits, QLatin1Char('0'));
    }
    return true;
}

// Applies the same range, settings and style as FormatValue, but keeps its results in locals, so
// the held value and its cached text stay as they were.
void ZNumberFormatter::FormatValueInto(double value, QString& text) const
{
    if (FormatPlainFixed(value, text))
        return;
    double shown = value;
    const int rangeState = RangeStateOf(value, shown);
    BuildFrom(Decompose(shown), shown, rangeState, OwnStyle(), nullptr, nullptr, nullptr, text);
}

QString ZNumberFormatter::BuildText()
{
    // Built into the cached text's own buffer: once callers have dropped their copies, rebuilding
    // reuses it without allocating. A text still shared is let go rather than detached, which would
    // allocate once for the empty text and again for the new one.
    if (mText.isDetached())
        mText.resize(0);
    else
        mText = QString();
    BuildFrom(mDecomposition, mShownValue, mRangeState, OwnStyle(), nullptr, nullptr, nullptr, mText);
    return mText;
}

// The style for the formatter's own value follows its settings, whereas OtherValueStyle picks the
// exponent form by language.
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

// Takes the value as given: no clamping, and a range state of 0 whatever the limits are. The held
// value is not involved.
QString ZNumberFormatter::FormatOtherValue(double value) const
{
    QString text;
    BuildFrom(Decompose(value), value, 0, OtherValueStyle(), nullptr, nullptr, nullptr, text);
    return text;
}

QString ZNumberFormatter::FormatValueSplit(
    double value, QString& powerOfTen, QString& mantissa, int& modeUsed) const
{
    // Cleared and preset first, because BuildFrom returns early for NaN, infinity, coordinates and
    // times without writing to any of the three.
    powerOfTen.clear();
    mantissa.clear();
    modeUsed = mOutputFormatMode;
    QString text;
    BuildFrom(Decompose(value), value, 0, OtherValueStyle(), &powerOfTen, &mantissa, &modeUsed, text);
    return text;
}

// Differs from FormatOtherValue when a fixed exponent is set: going through FormatValueSplit hands
// BuildFrom a place for the power of ten, and that is what makes it plan for the fixed exponent.
// The parts themselves are dropped.
QString ZNumberFormatter::FormatValueParts(double value) const
{
    QString powerOfTen;
    QString mantissa;
    int modeUsed = mOutputFormatMode;
    return FormatValueSplit(value, powerOfTen, mantissa, modeUsed);
}

// NaN and infinity come first, so they read the same in all modes and their empty or placeholder
// digits are not used. The coordinate and time modes need the value itself, the others work from
// its digits. The three output pointers may be null.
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

    Plan plan = PlanDigits(d, style);
    if (powerOfTen != nullptr && mFixedExponent != 0)
        ReplanForFixedExponent(d, plan);
    // Read after ReplanForFixedExponent has had the plan, so the caller learns the mode of the
    // final one.
    if (modeUsed != nullptr)
        *modeUsed = plan.mModeUsed;
    EmitNumber(plan, rangeState, style, powerOfTen, mantissa, text);
}

// Trailing zeros do not count: with a point as separator, 12.500 gives 1 and 12.000 gives 0.
// Because digitValue is used, zeros of other scripts are recognized too. Whatever follows the
// separator is counted, so the text has to end with its decimals.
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

// A range test, so the four modes handled by DigitSettingOfMode must stay consecutive from
// ScientificMode to EngineeringMode, with no other mode in between.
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

// False tells the caller that the number was out of bounds and the nearest allowed one was stored
// instead: -1 decimals are stored as 0. The setters mark the formatter changed in either case.
bool StoreClampedDigits(int& setting, int value, int lowest)
{
    setting = std::clamp(value, lowest, ZNumberFormatter::MaxDigits);
    return setting == value;
}

} // namespace

bool ZNumberFormatter::SetFixedDecimals(int digits)
{
    MarkChanged();
    return StoreClampedDigits(mFixedDecimals, digits, 0);
}

bool ZNumberFormatter::SetEngineeringDigits(int digits)
{
    MarkChanged();
    return StoreClampedDigits(mEngineeringDigits, digits, 0);
}

bool ZNumberFormatter::SetSignificantFigures(int digits)
{
    MarkChanged();
    return StoreClampedDigits(mSignificantFigures, digits, 1);
}

bool ZNumberFormatter::SetDezezavedeDigits(int digits)
{
    MarkChanged();
    return StoreClampedDigits(mDezezavedeDigits, digits, 1);
}

// Returns a copy whose digit setting is raised, not lowered, until the value shows the wanted
// significant digits. It comes back unraised for zero, NaN, infinity, a count below 1 or a mode
// without digits. In fixed mode, 0.0123 with 3 digits has e = -2 and needs 3 - 1 + 2 = 4 decimals.
ZNumberFormatter ZNumberFormatter::WithSignificantAtLeast(double value, int significant) const
{
    ZNumberFormatter raised(*this);
    if (!std::isfinite(value) || value == 0.0 || significant <= 0 || !HasDigitSetting(mOutputFormatMode))
        return raised;
    const int e = int(std::floor(std::log10(std::fabs(value))));
    const bool switched = mOutputFormatMode != EngineeringMode && mSNThresholdAllowed
        && (e >= mSNUpperExponent || e <= mSNLowerExponent);
    switch (mOutputFormatMode) {
    case ScientificMode:
        raised.SetDezezavedeDigits(std::max(mDezezavedeDigits, significant));
        break;
    case FixedDecimalsMode:
        // Written with a power of ten, the decimals are those of its mantissa of one whole digit.
        raised.SetFixedDecimals(std::max(mFixedDecimals, switched ? significant - 1 : significant - 1 - e));
        break;
    case SignificantFiguresMode:
        raised.SetSignificantFigures(std::max(mSignificantFigures, significant));
        break;
    case EngineeringMode: {
        const int k = std::abs(e) % 3;
        // Digits before the separator when the exponent is a multiple of three. For 0.0123, e is
        // -2 and k is 2, so there are 2 whole digits, as in 12.3×10⁻³, and 3 significant digits
        // need one decimal.
        const int whole = e >= 0 ? k + 1 : (k == 0 ? 1 : (k == 1 ? 3 : 2));
        raised.SetEngineeringDigits(std::max(mEngineeringDigits, significant - whole));
        break;
    }
    default:
        break;
    }
    return raised;
}

// For 12.345 with an uncertainty of 0.02 written to one digit, the exponents are 1 and -2, the
// last supported place is -2, and 1 + 2 + 1 = 4 digits are supported. Two written digits would
// support 5. A zero or negative uncertainty gives 0.
int ZNumberFormatter::SignificantDigitsSupported(double value, double uncertainty, int uncertaintyDigits)
{
    // An uncertainty at the doubles' own rounding (a fit of exact figures) supports nothing.
    if (!std::isfinite(value) || !std::isfinite(uncertainty) || value == 0.0
        || !(uncertainty > 1e-12 * std::fabs(value)))
        return 0;
    const int valueExponent = int(std::floor(std::log10(std::fabs(value))));
    const int uncertaintyExponent = int(std::floor(std::log10(uncertainty)));
    // The value ends at the place the uncertainty's last written digit stands at.
    const int last = uncertaintyExponent - std::max(1, uncertaintyDigits) + 1;
    // The lower bound serves uncertainties far larger than the value, where the difference turns
    // negative.
    return std::clamp(valueExponent - last + 1, 0, MostSupportedDigits);
}

// False means either that the number was clamped or that the mode has no digits; in the second
// case nothing is changed or marked.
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

// At the upper limit the clamping in SetDigits keeps the setting and the answer is false.
// DecreaseDigits does the same at 0 or 1, depending on the mode.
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

// Resets the digits of all four modes, not just the current one. The numbers repeat those in
// SetDefaults and have to be kept in step with them.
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

// The limits take part in Decompose, not just in the writing. The held value keeps its old
// decomposition until the stale mark makes FormatValue run it again.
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

// The band is symmetric and the sign of the input does not matter. A scaled value counts in units
// of the fixed power of ten: 0.5 with a fixed exponent of 3 gives a band from -500 to 500.
void ZNumberFormatter::SetZeroLimitBand(double value, bool scaled)
{
    if (scaled && mFixedExponent != 0)
        value *= std::pow(10.0, mFixedExponent);
    mZLLowerValue = -std::fabs(value);
    mZLUpperValue = std::fabs(value);
    MarkChanged();
}

void ZNumberFormatter::GetZeroLimitBand(double& lower, double& upper) const
{
    lower = mZLLowerValue;
    upper = mZLUpperValue;
}

// Keeps the lower limit strictly below the upper one; a value that breaks this, or NaN, is ignored
// without notice. To move a range from 0..10 to 20..30, the upper limit must therefore be set
// first.
void ZNumberFormatter::SetRangeLower(double value)
{
    if (!(value < mRangeUpper))
        return;
    // Only negative infinity lies below the lowest double; it is replaced by the finite default
    // limit.
    mRangeLower = value < -std::numeric_limits<double>::max() ? -DefaultRangeLimit : value;
    MarkChanged();
    // The held value may now lie on the other side of the limit, so its state, shown value and
    // digits are worked out again.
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

// Switching the check or its mode can clamp or release the held value, hence the new pass through
// SetValue.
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
    // A rejected index leaves the format and the cached text valid as they were, since MarkChanged
    // is not reached.
    if (index < 0 || index >= FormatterDateTimeFormatCount) {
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
