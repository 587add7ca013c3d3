/*
 * Turns planned digits, exponents, angles and times into the text that is shown. EmitNumber writes
 * a Plan's sign, digits, zeros and separator into the caller's string, joins the exponent to them
 * through ExponentText and FillTemplate, then appends the range marker and the resolution.
 * LatitudeLongitudeText and TimeText use no Plan and build their text straight from the double. In
 * number and angle texts the digits are localized last, once the parts are joined. The date-time
 * helpers keep their caches per thread and compare them with the current TZ before reuse, so they
 * need no lock of their own.
 */
#include "framework/core/format/ZNumberFormatter.h"

#include "framework/constants/DateTables.h"
#include "framework/constants/FormatterSharedTexts.h"
#include "framework/constants/SymbolStrings.h"
#include "framework/core/format/DateTimeFormatting.h"
#include "framework/core/format/DigitLocalization.h"
#include "framework/core/language/ZLocaleSettings.h"

#include <QDateTime>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

const QChar EmittedDegreeSign(0x00B0);
const QChar EmittedPlusMinusSign(0x00B1);

// Integer part of a magnitude as a 64-bit count, saturated instead of undefined beyond the range.
qint64 SaturatedSecondCount(double magnitude)
{
    // The negated comparison also catches NaN, which saturates like a value that is too large. The
    // bound lies just below 2^63 (about 9.223e18), so the cast below stays defined.
    if (!(magnitude < 9.2e18))
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(magnitude);
}

// The wall-clock date and time of a moment. Each conversion to local time makes the C library look at
// the zone file again, which dominated exports of date-time columns. A zone changes its offset at most
// once in a quarter hour, so an offset equal at both ends of a quarter holds for every moment in it; the
// window is kept per thread and forgotten when TZ changes.
QDateTime WallClockOf(qint64 seconds)
{
    constexpr qint64 Quarter = 900;
    // The last quarter looked up: `mOffset` holds from `mStart` to `mStart` + 899 seconds while
    // `mValid` is set.
    struct Window
    {
        qint64 mStart = 0;
        int mOffset = 0;
        bool mValid = false;
        QByteArray mZone;
    };
    thread_local Window window;
    // Floors to the quarter for negative seconds too, where % alone gives a negative remainder:
    // 1000 starts at 900, and -1 has remainder 899 and starts at -900.
    const qint64 start = seconds - (((seconds % Quarter) + Quarter) % Quarter);
    const QByteArray zone = qgetenv("TZ");
    if (!window.mValid || window.mStart != start || window.mZone != zone) {
        const QDateTime first = FromSecsSinceEpoch(start);
        const QDateTime last = FromSecsSinceEpoch(start + Quarter - 1);
        window.mStart = start;
        window.mZone = zone;
        // A quarter in which the offset changes stays invalid, so its moments are converted one by
        // one below.
        window.mValid = first.isValid() && last.isValid() && first.offsetFromUtc() == last.offsetFromUtc();
        window.mOffset = window.mValid ? first.offsetFromUtc() : 0;
    }
    if (!window.mValid)
        return FromSecsSinceEpoch(seconds);
    // The result carries a fixed offset instead of the local zone; its date and time fields read
    // the same. The product cannot overflow for seconds within the bound TimeText checks.
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::OffsetFromUTC, window.mOffset);
}

// The date-time text of a whole second. Recorded times come many to a second, so the last text is kept
// per thread and reused while the second, the pattern, the zone and the date names are the same;
// languages with their own digits always format afresh.
QString WallClockText(qint64 seconds, const QString& pattern)
{
    // The last text together with everything it was made from. The names and markers are kept as
    // copies because the shared tables can be replaced, and a text with the former names must then
    // not be reused.
    struct Last
    {
        qint64 mSeconds = 0;
        QString mPattern;
        bool mHasZone = false;
        QByteArray mZone;
        QStringList mDayNames;
        QStringList mShortDayNames;
        QStringList mMonthNames;
        QStringList mShortMonthNames;
        // Same order as the `markers` array below; the comparison and the refill both go by index.
        QString mMarkers[4];
        QString mText;
        bool mValid = false;
    };
    if (!ZLocaleSettings::UsesWesternDigits())
        return FormatDateTime(WallClockOf(seconds), pattern);
    thread_local Last last;
    const char* zone = std::getenv("TZ");
    using namespace DateTables;
    const QString* markers[4] = { &LowerAmMarker, &UpperAmMarker, &LowerPmMarker, &UpperPmMarker };
    bool same = last.mValid && last.mSeconds == seconds && last.mPattern == pattern
        && last.mHasZone == (zone != nullptr) && (!zone || last.mZone == zone) && last.mDayNames == DayNames
        && last.mShortDayNames == ShortDayNames && last.mMonthNames == MonthNames
        && last.mShortMonthNames == ShortMonthNames;
    for (int i = 0; same && i < 4; ++i)
        same = last.mMarkers[i] == *markers[i];
    if (same)
        return last.mText;
    last.mText = FormatDateTime(WallClockOf(seconds), pattern);
    last.mSeconds = seconds;
    last.mPattern = pattern;
    last.mHasZone = zone != nullptr;
    last.mZone = zone ? QByteArray(zone) : QByteArray();
    last.mDayNames = DayNames;
    last.mShortDayNames = ShortDayNames;
    last.mMonthNames = MonthNames;
    last.mShortMonthNames = ShortMonthNames;
    for (int i = 0; i < 4; ++i)
        last.mMarkers[i] = *markers[i];
    last.mValid = true;
    return last.mText;
}
} // namespace

// An empty pattern joins the two arguments. A % that does not begin "%1" or "%2" is copied as it
// stands. The result is built in its own string, so the caller may assign it to the string passed
// as `first`. Example: "%1E%2" with "1.50" and "-5" gives "1.50E-5".
QString ZNumberFormatter::FillTemplate(const QString& pattern, const QString& first, const QString& second)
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

// Both out-pointers may be null. `mantissaOut` gets the number without exponent, range marker and
// resolution; `powerOfTen` is written just when a nonzero exponent is shown. When stars replace
// the number, neither is touched.
void ZNumberFormatter::EmitNumber(const Plan& plan, int rangeState, const TextStyle& style,
    QString* powerOfTen, QString* mantissaOut, QString& text) const
{
    if (mRangeCheck && mRangeMode == RangeStars && (rangeState == 2 || rangeState == 3)) {
        text = QStringLiteral("***");
        return;
    }

    // A negative value that rounds to zero shows no sign. The first planned digit is never 0, so
    // the sign shows when any planned digit is shown.
    const bool sign
        = plan.mNegative && plan.mDigitCount > 0 && plan.mIntegerDigits + plan.mFractionDigits > 0;
    const QString& minus = SharedMinusText;
    QStringView before;
    QStringView after;
    if (sign) {
        static const QString openParenthesis = QStringLiteral("(");
        static const QString closeParenthesis = QStringLiteral(")");
        // For a value of -5 the formats give: 0 "(5)", 1 "-5", 2 "- 5", 3 "5-", 4 "5 -". Formats 1
        // and 2 share the default case; the blank of 2 and 4 is added separately.
        switch (mNegativeFormat) {
        case 0:
            before = openParenthesis;
            after = closeParenthesis;
            break;
        case 3:
        case 4:
            after = minus;
            break;
        default:
            before = minus;
            break;
        }
    }
    const bool blank = sign && (mNegativeFormat == 2 || mNegativeFormat == 4);
    // Without any place after it the separator is dropped, so zero decimals give "3" and not "3.".
    const bool separator = plan.mSeparator && (plan.mZerosAfterSeparator > 0 || plan.mFractionDigits > 0);
    const QString& separatorText = SharedDecimalSeparator;

    // The planned digits, then zeros: the rounded digits of the shortest text end where it ends.
    // Written in one pass into the text's own buffer.
    const int length = int(before.size()) + (blank ? 1 : 0) + plan.mIntegerDigits + plan.mZerosAfterInteger
        + (separator ? separatorText.size() : 0) + plan.mZerosAfterSeparator + plan.mFractionDigits
        + int(after.size());
    // The length must match exactly what the steps below write, since they go through a raw
    // pointer without a bounds check. A new part needs its size added above.
    text.resize(length);
    QChar* out = text.data();
    const auto copy = [&](QStringView part) { out = std::copy(part.begin(), part.end(), out); };
    const auto zeros = [&](int count) { out = std::fill_n(out, count, QLatin1Char('0')); };
    int next = 0;
    // Writes the next `count` places, with zeros once the planned digits run out. Digits 125 with
    // two integer and three fraction places give "12", then "5" and two zeros: 12.500. `next` may
    // pass the digit count; the clamp then yields zeros alone.
    const auto digits = [&](int count) {
        const int fromPlan = std::clamp(plan.mDigitCount - next, 0, count);
        for (int i = 0; i < fromPlan; ++i)
            *out++ = QLatin1Char(plan.mDigits[next + i]);
        zeros(count - fromPlan);
        next += count;
    };
    copy(before);
    if (blank && mNegativeFormat == 2)
        *out++ = QLatin1Char(' ');
    digits(plan.mIntegerDigits);
    zeros(plan.mZerosAfterInteger);
    if (separator)
        copy(separatorText);
    zeros(plan.mZerosAfterSeparator);
    digits(plan.mFractionDigits);
    if (blank && mNegativeFormat == 4)
        *out++ = QLatin1Char(' ');
    copy(after);

    // Copied before the exponent and the other suffixes join `text`, so it needs its own
    // localization.
    if (mantissaOut != nullptr) {
        *mantissaOut = text;
        if (mLocalizeDigits)
            LocalizeDigits(*mantissaOut);
    }

    if (plan.mShowExponent) {
        const int exponent = plan.mShownExponent;
        QString exponentText = ExponentText(exponent, style.mSuperscript);
        // Style 0 writes an explicit plus for a positive exponent; a zero exponent gets no sign.
        if (style.mExponentStyle == 0) {
            if (exponent > 0)
                exponentText.prepend(SharedPlusText);
            text = FillTemplate(SharedExponentTemplateStyle0, text, exponentText);
        } else {
            const QString& pattern
                = style.mExponentStyle == 1 ? SharedExponentTemplateStyle1 : SharedExponentTemplateStyle2;
            // A plain exponent needs the prefix to set it apart from the 10 before it. With
            // localized digits the prefix follows the exponent instead.
            if (!style.mSuperscript) {
                if (mLocalizeDigits)
                    exponentText += SharedExponentPrefix;
                else
                    exponentText.prepend(SharedExponentPrefix);
            }
            text = FillTemplate(pattern, text, exponentText);
        }
        // This text uses superscript whatever the style says, and a zero exponent leaves it
        // unwritten.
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
    // The resolution goes through a separate formatter with two significant figures, independent
    // of the digits chosen for the value.
    if (mShowResolution) {
        ZNumberFormatter resolution(mResolution, SignificantFiguresMode, 2);
        text += QLatin1Char(' ') + EmittedPlusMinusSign + QLatin1Char(' ')
            + resolution.FormatValue(mResolution);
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
    // Negating in unsigned arithmetic keeps the smallest int from overflowing.
    const unsigned magnitude
        = exponent < 0 ? 0u - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent);
    QString digits = QString::number(magnitude);
    // `SuperscriptChars` is indexed by digit value, so it must hold the characters for 0 to 9 in
    // that order.
    for (QChar& c : digits)
        c = SuperscriptChars.at(c.unicode() - '0');
    if (exponent < 0)
        digits.prepend(SharedSuperscriptMinus);
    return digits;
}

// The upper range limit picks the letters: up to 90 gives N and S, up to 180 gives E and W, and
// beyond that the plus and minus texts serve. Example: -33.5 with limit 90 and two decimals splits
// into 33 degrees and 30.00 minutes, shown as "S 33°30.00".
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
    text += EmittedDegreeSign;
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
        // NaN fails this test as well and gives an empty text. The bound keeps seconds times 1000
        // within 64 bits when the moment is converted to milliseconds.
        if (!(std::fabs(seconds) < 9.2e15))
            return QString();
        return WallClockText(static_cast<qint64>(seconds), DateTimeFormat.value(mDateTimeFormat));
    }
    // Adding a half before truncation rounds to the nearest unit of the value. In milliseconds
    // mode the division then drops the rest of the second: 1500 counts as 1 second.
    qint64 count = SaturatedSecondCount(std::fabs(value) + 0.5);
    if (mOutputFormatMode == DateTimeMillisecondsMode)
        count /= 1000;
    QString text;
    if (value < 0)
        text += SharedMinusText;
    if (count >= 86400)
        text += QStringLiteral("%1d ").arg(count / 86400);
    // Seconds left over are not shown. An elapsed 90061 seconds is one day and 3661 seconds, shown
    // as "1d 01:01".
    const qint64 inDay = count % 86400;
    text += QStringLiteral("%1:%2")
                .arg(inDay / 3600, 2, 10, QLatin1Char('0'))
                .arg((inDay % 3600) / 60, 2, 10, QLatin1Char('0'));
    return text;
}
