/*
 * Pins the exact texts ZNumberFormatter writes and reads back for numbers, ranges, angles, times
 * and native digits. Table-driven tests compare its results with values written out by hand; the
 * randomised ones compare two routes to the same text, or its digits with those of std::to_chars.
 * The texts depend on process-wide state such as the decimal separator, markers and TZ, so tests
 * that format load a language first, and those that swap the separator or time zone put the old
 * one back. A formatter also keeps its last text, so copies or fresh objects are used where a new
 * computation must be forced.
 */
#include "framework/constants/DateTables.h"
#include "framework/constants/FormatterSharedTexts.h"
#include "framework/core/format/DateTimeFormatting.h"
#include "framework/core/format/DigitLocalization.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/framework/core/format/FormatTestLanguage.h"

#include <QDateTime>

#include <ctime>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Setup = std::function<void(ZNumberFormatter&)>;

// One row of the big table. The setup is run on a default formatter, so a row states only what
// differs from the defaults, and Expected() derives the German text where none is given.
struct FormatCase
{
    const char* mName;
    Setup mSetup;
    double mValue;
    QString mEnglish;
    // Empty: the English text with the German decimal comma.
    QString mGerman;
};

// The mode has to be set first: SetDigits stores and clamps the count for the mode in force at
// that moment. The returned function runs long after this call, so it holds copies of the
// arguments.
Setup Mode(int mode, int digits)
{
    return [=](ZNumberFormatter& f) {
        f.SetOutputFormatMode(mode);
        f.SetDigits(digits);
    };
}

// Runs both setups on the same formatter in order, so the second wins where they touch the same
// setting.
Setup Then(Setup first, Setup second)
{
    return [=](ZNumberFormatter& f) {
        first(f);
        second(f);
    };
}

const Setup Defaults = [](ZNumberFormatter&) {};

Setup Exponent(int style, bool superscript)
{
    return [=](ZNumberFormatter& f) {
        f.SetExponentStyle(style);
        f.SetSuperscriptExponent(superscript);
    };
}

Setup ZeroBand(double half)
{
    return [=](ZNumberFormatter& f) {
        f.SetZLThresholdAllowed(true);
        f.SetZeroLimitBand(half, false);
    };
}

// What happens to a value outside the limits depends on the range mode: 1 replaces the text by
// stars, 2 adds a marker behind it, and 3 writes the limit instead, so 12 with an upper limit of
// 10 gives "10.00".
Setup Range(double lower, double upper, int rangeMode)
{
    return [=](ZNumberFormatter& f) {
        f.SetRangeUpper(upper);
        f.SetRangeLower(lower);
        f.SetRangeCheck(true, rangeMode);
    };
}

// The upper range limit selects the kind of angle, though the range check itself is not turned on
// here: 90 gives N and S, 180 gives E and W, and 360 gives a plain sign, as in "- 200°30.00".
Setup Degrees(double upper)
{
    return [=](ZNumberFormatter& f) {
        f.SetOutputFormatMode(ZNumberFormatter::LatitudeLongitudeMode);
        f.SetRangeUpper(upper);
    };
}

// Mode 4 reads the value as seconds and mode 6 as milliseconds. Units below the minute are cut,
// not rounded: 90061 s is one day, one hour, one minute and one second, shown as "1d 01:01", and
// 59999 ms shows as "00:00".
Setup Elapsed(int mode)
{
    return [=](ZNumberFormatter& f) {
        f.SetOutputFormatMode(mode);
        f.SetElapsedTime(true);
    };
}

Setup DateFormat(int index)
{
    return [=](ZNumberFormatter& f) {
        f.SetOutputFormatMode(ZNumberFormatter::DateTimeSecondsMode);
        f.SetDateTimeFormat(index);
    };
}

// The QDateTime has no zone given and so means local time. The formatter shows local time too,
// which keeps the expected texts the same on a machine in another zone.
double LocalSeconds(int year, int month, int day, int hour, int minute)
{
    return static_cast<double>(QDateTime(QDate(year, month, day), QTime(hour, minute)).toSecsSinceEpoch());
}

// The replacement turns every point into a comma, so it fits only rows where points are decimal
// points. The date rows carry their own German text because order, separators and the 12-hour
// clock differ as well.
QString Expected(const FormatCase& c, bool german)
{
    if (!german)
        return c.mEnglish;
    if (!c.mGerman.isEmpty())
        return c.mGerman;
    QString text = c.mEnglish;
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

TEST(NumberFormatter, FormatsEveryModeInEnglishAndGerman)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double thursday = LocalSeconds(2026, 3, 5, 13, 5);
    const QVector<FormatCase> cases = {
        // Fixed decimals (the default mode, 2 decimals).
        { "pi", Defaults, 3.14159, "3.14", {} },
        { "negative", Defaults, -2.5, "-2.50", {} },
        { "zero", Defaults, 0.0, "0.00", {} },
        { "carry raises the exponent", Defaults, 9.995, "10.00", {} },
        { "rounds to zero", Defaults, 0.001234, "0.00", {} },
        { "negative rounding to zero has no sign", Defaults, -0.001234, "0.00", {} },
        { "leading zeros", Defaults, 0.0567, "0.06", {} },
        // The digits are those of the decimal text, rounded half away from zero at the place asked.
        { "half of the last decimal rounds up", Defaults, 2.675, "2.68", {} },
        { "1.005 is read as typed", Defaults, 1.005, "1.01", {} },
        { "0.375", Defaults, 0.375, "0.38", {} },
        { "0.125", Defaults, 0.125, "0.13", {} },
        { "negative half rounds away from zero", Defaults, -0.125, "-0.13", {} },
        { "fifteen decimals show no binary digits", Mode(1, 15), 123.456, "123.456000000000000", {} },
        { "fifteen decimals of a sum", Mode(1, 15), 0.1 + 0.2, "0.300000000000000", {} },
        { "past the shortest digits come zeros", [](ZNumberFormatter& f) { f.SetSNThresholdAllowed(false); },
            123456789012345678.0, "123456789012345680.00", {} },
        { "figures carry into a new digit", Mode(2, 2), 9.96, "10", {} },
        { "figures carry into the whole number", Mode(2, 3), 999.6, "1000", {} },
        { "figures of a tenth", Mode(2, 15), 0.1, "0.100000000000000", {} },
        { "scientific keeps the decimal digits", Mode(0, 4), 2.675e-5, "2.675×10⁻⁵", {} },
        { "scientific rounds half up", Mode(0, 3), 2.675e-5, "2.68×10⁻⁵", {} },
        { "engineering rounds the decimal text", Mode(3, 2), 1.005e4, "10.05×10³", {} },
        { "no decimals", Mode(1, 0), 2.5, "3", {} },
        { "switch above", Defaults, 1e7, "1.00×10⁷", {} },
        { "switch below", Defaults, 0.0001, "1.00×10⁻⁴", {} },
        { "below the upper threshold", Defaults, 9999999.0, "9999999.00", {} },
        { "above the lower threshold", Defaults, 0.001, "0.00", {} },
        { "threshold tested before rounding", Defaults, 9999999.999, "10000000.00", {} },
        { "switch off", [](ZNumberFormatter& f) { f.SetSNThresholdAllowed(false); }, 1e7, "10000000.00", {} },
        // Significant figures.
        { "figures, whole", Mode(2, 3), 12345.0, "12300", {} },
        { "figures, no separator", Mode(2, 3), 123.456, "123", {} },
        { "figures, small", Mode(2, 3), 0.001234, "0.00123", {} },
        { "figures, trailing zero", Mode(2, 3), 1.5, "1.50", {} },
        { "figures, negative", Mode(2, 4), -0.5, "-0.5000", {} },
        // Scientific notation and the exponent styles.
        { "scientific", Mode(0, 3), 12345.0, "1.23×10⁴", {} },
        { "scientific zero", Mode(0, 3), 0.0, "0.00×10⁰", {} },
        { "scientific carry", Mode(0, 2), 9.96, "1.0×10¹", {} },
        { "scientific negative", Mode(0, 3), -0.000123, "-1.23×10⁻⁴", {} },
        { "style 0", Then(Mode(0, 3), Exponent(0, false)), 12345.0, "1.23E+4", {} },
        { "style 0, negative exponent", Then(Mode(0, 3), Exponent(0, false)), 0.00123, "1.23E-3", {} },
        { "style 1 with prefix", Then(Mode(0, 3), Exponent(1, false)), 12345.0, "1.23·10^4", {} },
        { "style 1 superscript", Then(Mode(0, 3), Exponent(1, true)), 12345.0, "1.23·10⁴", {} },
        // Engineering notation.
        { "engineering", Mode(3, 3), 12345.0, "12.345×10³", {} },
        { "engineering, no exponent", Mode(3, 3), 123.0, "123.000", {} },
        { "engineering, milli", Mode(3, 3), 0.5, "500.000×10⁻³", {} },
        { "engineering, small", Mode(3, 3), 0.00123, "1.230×10⁻³", {} },
        { "engineering ignores the switch", Mode(3, 1), 1.5e9, "1.5×10⁹", {} },
        // Zero band.
        { "zero band", ZeroBand(0.01), 0.004, "0.00", {} },
        { "zero band, negative", ZeroBand(0.01), -0.004, "0.00", {} },
        { "zero band, no decimals", Then(ZeroBand(0.01), Mode(1, 0)), 0.004, "0", {} },
        { "zero band, figures", Then(ZeroBand(0.01), Mode(2, 3)), 0.004, "0.00", {} },
        { "outside the zero band", ZeroBand(0.01), 0.02, "0.02", {} },
        // Display range.
        { "range stars", Range(-10, 10, 1), 12.0, "***", {} },
        { "range marker above", Range(-10, 10, 2), 12.0, "12.00 >", {} },
        { "range marker below", Range(-10, 10, 2), -12.0, "-12.00 <", {} },
        { "range clamps", Range(-10, 10, 3), 12.0, "10.00", {} },
        { "inside the range", Range(-10, 10, 1), 5.0, "5.00", {} },
        { "resolution",
            [](ZNumberFormatter& f) {
                // The resolution is rounded on its own, not to the decimals of the value: 0.01234
                // is written as 0.012 beside 3.14.
                f.SetResolution(0.01234);
                f.SetShowResolution(true);
            },
            3.14159, "3.14 ± 0.012", {} },
        // Special values.
        { "not a number", Defaults, std::nan(""), "NaN", {} },
        { "not a number, engineering", Mode(3, 3), std::nan(""), "NaN", {} },
        { "infinity", Defaults, inf, "+INF", {} },
        { "overflow", Defaults, 1e308, "+INF", {} },
        { "negative overflow", Mode(0, 3), -1e308, "-INF", {} },
        { "below the smallest", Defaults, 1e-310, "0.00", {} },
        { "below the smallest, negative", Defaults, -1e-310, "0.00", {} },
        { "below the smallest is in the zero band", Then(ZeroBand(0.0), Mode(2, 3)), -1e-310, "0.00", {} },
        // Latitude and longitude.
        { "south", Degrees(90), -45.5, "S 45°30.00", {} },
        { "minutes round to sixty", Degrees(90), 45.999999, "N 45°60.00", {} },
        { "east, padded minutes", Degrees(180), 1.1, "E 1°06.00", {} },
        { "west", Degrees(180), -120.25, "W 120°15.00", {} },
        { "beyond 180 uses the signs", Degrees(360), -200.5, "- 200°30.00", {} },
        // Times.
        { "elapsed seconds", Elapsed(4), 90061.0, "1d 01:01", {} },
        { "elapsed milliseconds", Elapsed(6), 59999.0, "00:00", {} },
        { "elapsed negative", Elapsed(4), -3660.0, "-01:01", {} },
        { "date and time", DateFormat(1), thursday, "03/05/2026 01:05:00 !pm!", "05.03.2026 13:05:00" },
        { "short date", DateFormat(8), thursday, "03/05/2026", "05.03.2026" },
        { "time", DateFormat(5), thursday, "01:05:00 !pm!", "13:05:00" },
        { "weekday and date", DateFormat(7), thursday, "!Thur 03/05/2026", "!Thur 05.03.2026" },
        { "month and year", DateFormat(6), thursday, "!Mar! 2026", "!Mar! 2026" },
        { "milliseconds mode takes seconds too",
            [](ZNumberFormatter& f) {
                f.SetOutputFormatMode(ZNumberFormatter::DateTimeMillisecondsMode);
                f.SetDateTimeFormat(2);
            },
            thursday, "2026", "2026" },
    };

    for (const bool german : { false, true }) {
        // Loading replaces the shared texts for the whole process, so the languages are run one
        // after the other and not mixed within the table.
        LoadFormatTestLanguage(german ? QStringLiteral("dex") : QStringLiteral("enu"));
        // One text written over from case to case, as a block of cells is formatted.
        QString reused;
        for (const FormatCase& c : cases) {
            // A new object for each row, since setups only add to the settings they find and would
            // otherwise carry over into the next row.
            ZNumberFormatter format;
            c.mSetup(format);
            EXPECT_EQ(format.FormatValue(c.mValue), Expected(c, german))
                << c.mName << (german ? " (German)" : " (English)");
            // The text still holds the previous row's result, often a longer one, so characters
            // left over from it would show up here.
            format.FormatValueInto(c.mValue, reused);
            EXPECT_EQ(reused, Expected(c, german)) << c.mName << (german ? " (German)" : " (English)");
        }
    }
}

TEST(NumberFormatter, FormattingIntoATextGivesTheCachedText)
{
    LoadFormatTestLanguage(QStringLiteral("enu"));
    // Values of every magnitude, halves of the last shown digit among them, in each mode and width.
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 12);
    std::vector<double> values = { 0.125, -0.125, 2.675, 1.005, 9.995, 0.5, 1e7, 0.0001, 0.0, -0.0 };
    // Magnitudes run up to about 10¹³, so both the switch to a power of ten and the range marker
    // above 10⁹ are reached.
    for (int i = 0; i < 2000; ++i)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    // Three decimals plus 0.0005 lands on a half at the third decimal, for example 1.234 + 0.0005
    // = 1.2345, where the two routes would most easily round apart.
    for (int i = 0; i < 500; ++i)
        values.push_back(std::round(mantissa(random) * 1000.0) / 1000.0 + 0.0005);
    for (int mode = 0; mode <= 3; ++mode) {
        // Zero digits is a valid request only in modes 1 and 3; modes 0 and 2 raise it to 1.
        for (int digits : { 0, 1, 2, 3, 6, 15 }) {
            ZNumberFormatter format;
            format.SetOutputFormatMode(mode);
            format.SetDigits(digits);
            format.SetRangeUpper(1e9);
            format.SetRangeCheck(true, ZNumberFormatter::RangeMarker);
            // The copy takes over the settings but not the value or text, so the two objects share
            // nothing while the values are compared.
            ZNumberFormatter cached(format);
            QString reused;
            for (const double value : values) {
                format.FormatValueInto(value, reused);
                ASSERT_EQ(reused, cached.FormatValue(value)) << mode << '/' << digits << ' ' << value;
            }
            // The formatter's own value and text stay as they were.
            EXPECT_EQ(format.GetValue(), 0.0);
        }
    }
}

TEST(NumberFormatter, ShortestDigitsAreThoseOfTheShortestTextThatReadsBack)
{
    // Short decimals (taken without the general search) and every other kind of value alike.
    std::mt19937_64 random(20261219);
    // The limit lies below 2⁵³, so each integer drawn converts to double exactly and the division
    // that follows is what makes it a decimal.
    std::uniform_int_distribution<int64_t> units(1, 4000000000000000);
    std::uniform_int_distribution<int> places(0, 10);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    // Among the fixed values are the smallest and the largest positive double, the neighbours 2⁵¹
    // - 1 and 2⁵¹, and 0.30000000000000004, which needs all of its 17 digits to read back.
    std::vector<double> values = { 0.1, 0.3, 2.675, 1.005, 0.125, 9.995, 1e-8, 1.5e-8, 123456789.0,
        2251799813685247.0, 2251799813685248.0, 4503599627370497.0, 225179981368.5247, 1e15, 1e16, 5e-324,
        1.7976931348623157e308, 0.30000000000000004, 22517998.136852475 };
    // The shift drops up to ten low bits, which brings in smaller numbers too; the power of ten
    // then places up to ten decimals.
    for (int i = 0; i < 20000; ++i)
        values.push_back(double(units(random) >> places(random)) / std::pow(10.0, places(random)));
    for (int i = 0; i < 5000; ++i)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    for (const double value : values) {
        char reference[40];
        // Without a precision argument std::to_chars writes the shortest text that reads back to
        // the same double. It adds no terminator, so the string must be cut at the returned
        // pointer; 40 characters are ample for 17 digits, a point and an exponent.
        const std::to_chars_result written
            = std::to_chars(reference, reference + sizeof reference, value, std::chars_format::scientific);
        const std::string text(reference, written.ptr);
        const size_t e = text.find('e');
        std::string expectedDigits = text.substr(0, e);
        // Only the digits are compared, so the point goes: 2.675 is written as "2.675e+00" and
        // leaves "2675" with exponent 0. The exponent belongs to the first digit, so 0.125 is
        // "125" with -1.
        expectedDigits.erase(
            std::remove(expectedDigits.begin(), expectedDigits.end(), '.'), expectedDigits.end());
        char digits[ZNumberFormatter::MaxShortestDigits];
        int shownExponent = 0;
        const int count = ZNumberFormatter::ShortestDigits(value, digits, shownExponent);
        // The digits are taken by their count, not as a terminated string.
        ASSERT_EQ(std::string(digits, size_t(count)), expectedDigits) << text;
        ASSERT_EQ(shownExponent, std::stoi(text.substr(e + 1))) << text;
    }
}

TEST(NumberFormatter, ShortDecimalsInTheFixedFormGiveTheGeneralText)
{
    // The fixed form writes values of few decimals without the general route; its texts must be the
    // general route's, halves and signs, thresholds and zero bands, separators of more than one
    // character included.
    std::mt19937_64 random(20261220);
    std::uniform_int_distribution<int64_t> units(-99999999999, 99999999999);
    std::uniform_int_distribution<int> places(0, 9);
    // Picked for their edges: 99.5 gains a digit when rounded to no decimals, -0.004 rounds to a
    // zero that must lose its sign, and 1e7 and 1e-4 sit where the default settings switch to a
    // power of ten.
    std::vector<double> values = { 0.125, -0.125, 2.675, 0.005, -0.005, -0.004, 0.5, -0.5, 9.995, 99.5, 1e7,
        1e-4, 1.5e-5, -1e-9, 1234567.25, 2.5e10, 0.0, -0.0, 1e-300, 7.0 };
    for (int i = 0; i < 4000; ++i)
        values.push_back(double(units(random)) / std::pow(10.0, places(random)));
    for (const char* separator : { ".", ",", "<sep>" }) {
        LoadFormatTestLanguage(QStringLiteral("enu"));
        const QString kept = SharedDecimalSeparator;
        // Set after the load, which fills in the language's texts, and replaced directly so that a
        // separator of five characters can be tried though the loaded language does not use one.
        SharedDecimalSeparator = QLatin1String(separator);
        for (int decimals : { 0, 1, 2, 3, 6, 15 }) {
            // Variant 0 keeps the default thresholds, 1 turns the switch to scientific notation
            // off, 2 adds a zero band of ±0.01, and 3 narrows the exponents for the fixed form, so
            // that a value like 1234567.25 leaves it.
            for (int variant = 0; variant < 4; ++variant) {
                ZNumberFormatter format;
                format.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
                format.SetFixedDecimals(decimals);
                format.SetSNThresholdAllowed(variant != 1);
                if (variant == 2) {
                    format.SetZLThresholdAllowed(true);
                    format.SetZLLowerValue(-0.01);
                    format.SetZLUpperValue(0.01);
                }
                if (variant == 3) {
                    format.SetSNLowerExponent(-2);
                    format.SetSNUpperExponent(3);
                }
                ZNumberFormatter general(format);
                QString text;
                for (const double value : values) {
                    format.FormatValueInto(value, text);
                    ASSERT_EQ(text, general.FormatValue(value))
                        << separator << ' ' << decimals << " decimals, variant " << variant << ": " << value;
                }
            }
        }
        // The separator is shared by the whole process, so the loaded one has to come back before
        // other tests format.
        SharedDecimalSeparator = kept;
    }
}

TEST(NumberFormatter, ReadsBackWhatItWrites)
{
    const QVector<double> values
        = { 0.0, 1.0, -2.5, 3.14159, 12345.678, -0.000123456, 9.995, 1e7, 6.02e23, -1.6e-19 };
    const QVector<QPair<int, int>> modes
        = { { 0, 3 }, { 0, 6 }, { 1, 2 }, { 1, 5 }, { 2, 3 }, { 2, 8 }, { 3, 3 }, { 3, 0 } };
    for (const QString& language : { QStringLiteral("enu"), QStringLiteral("dex") }) {
        LoadFormatTestLanguage(language);
        for (const auto& mode : modes) {
            for (const int style : { 0, 1, 2 }) {
                for (const bool superscript : { false, true }) {
                    ZNumberFormatter format;
                    format.SetOutputFormatMode(mode.first);
                    format.SetDigits(mode.second);
                    format.SetExponentStyle(style);
                    format.SetSuperscriptExponent(superscript);
                    for (const double value : values) {
                        const QString text = format.FormatValue(value);
                        // Starts as true, so the check below passes only if the parser itself
                        // clears it.
                        bool error = true;
                        const double parsed = ZNumberFormatter::ParseNumberText(text, &error);
                        const QString where = QStringLiteral("%1 mode %2/%3 style %4 sup %5: %6")
                                                  .arg(language)
                                                  .arg(mode.first)
                                                  .arg(mode.second)
                                                  .arg(style)
                                                  .arg(superscript)
                                                  .arg(text);
                        ASSERT_FALSE(error) << qPrintable(where);
                        // The parsed value shows as the same text.
                        ZNumberFormatter again(format);
                        // Texts are compared and not values, because formatting drops digits:
                        // 3.14159 at two decimals reads back as 3.14, which can only be asked to
                        // show as "3.14" again. The copy begins without a stored text, so its
                        // answer is computed from the parsed value.
                        EXPECT_EQ(again.FormatValue(parsed), text) << qPrintable(where);
                    }
                }
            }
        }
    }
}

TEST(NumberFormatter, CachesTextUntilValueOrSettingChanges)
{
    LoadFormatTestLanguage(QStringLiteral("enu"));
    ZNumberFormatter format;
    EXPECT_EQ(format.FormatValue(1.5), "1.50");
    // Exponent style and superscript flag leave the cached text alone.
    format.SetOutputFormatMode(0);
    // A change of mode does discard the stored text, even though the value is the same 1.5.
    EXPECT_EQ(format.FormatValue(1.5), "1.50×10⁰");
    format.SetExponentStyle(0);
    format.SetSuperscriptExponent(false);
    EXPECT_EQ(format.FormatValue(1.5), "1.50×10⁰");
    // The parts are computed afresh under the new style and leave the cache as it was.
    EXPECT_EQ(format.FormatValueParts(1.5), "1.50E0");
    EXPECT_EQ(format.FormatValue(1.5), "1.50×10⁰");
    // A new value forces a new text, and only now does FormatValue show the style set earlier. An
    // exponent of zero is written without a sign, unlike E+4.
    EXPECT_EQ(format.FormatValue(2.5), "2.50E0");

    format.SetOutputFormatMode(1);
    // False means the request was not taken as asked, not that nothing happened: 20 is stored as
    // 15, and the text of the unchanged value 2.5 is made anew with 15 decimals.
    EXPECT_FALSE(format.SetFixedDecimals(20));
    EXPECT_EQ(format.GetFixedDecimals(), 15);
    EXPECT_EQ(format.FormatValue(2.5), "2.500000000000000");
    EXPECT_TRUE(format.IsModified());
}

TEST(NumberFormatter, DigitSettingsClampToTheirMode)
{
    struct DigitCase
    {
        int mMode;
        int mAsked;
        int mStored;
        bool mResult;
    };
    // Modes 0 and 2 count figures and accept 1 to 15; modes 1 and 3 count decimals and accept 0 to
    // 15. The result is true only when the stored number is the one asked for, so 16 in mode 0
    // stores 15 and returns false.
    const DigitCase cases[] = {
        { 0, 0, 1, false },
        { 0, 15, 15, true },
        { 0, 16, 15, false },
        { 1, -1, 0, false },
        { 1, 0, 0, true },
        { 2, 0, 1, false },
        { 2, 7, 7, true },
        { 3, 0, 0, true },
        { 3, 99, 15, false },
    };
    for (const DigitCase& c : cases) {
        ZNumberFormatter format;
        format.SetOutputFormatMode(c.mMode);
        EXPECT_EQ(format.SetDigits(c.mAsked), c.mResult) << c.mMode << " " << c.mAsked;
        EXPECT_EQ(format.GetDigits(), c.mStored) << c.mMode << " " << c.mAsked;
    }

    ZNumberFormatter format;
    format.SetFixedDecimals(15);
    // At the upper limit a step up is refused and the count stays, while a step down still works.
    EXPECT_FALSE(format.IncreaseDigits());
    EXPECT_EQ(format.GetFixedDecimals(), 15);
    EXPECT_TRUE(format.DecreaseDigits());
    EXPECT_EQ(format.GetFixedDecimals(), 14);
    format.SetDefaultDigits();
    EXPECT_EQ(format.GetFixedDecimals(), 2);
    // The date and time modes have no digit count: setting or raising it fails and reading it
    // gives 0.
    for (const int mode : { 4, 5, 6 }) {
        format.SetOutputFormatMode(mode);
        EXPECT_FALSE(format.SetDigits(3));
        EXPECT_FALSE(format.IncreaseDigits());
        EXPECT_EQ(format.GetDigits(), 0);
    }

    // The constructor clamps like the setters, with the limits of the mode passed to it: 0 becomes
    // 1 in mode 0, and 40 becomes 15 in mode 3.
    const ZNumberFormatter scientific(1.0, 0, 0);
    EXPECT_EQ(scientific.GetDezezavedeDigits(), 1);
    const ZNumberFormatter engineering(1.0, 3, 40);
    EXPECT_EQ(engineering.GetEngineeringDigits(), 15);
}

TEST(NumberFormatter, CopiesAndComparesSettings)
{
    LoadFormatTestLanguage(QStringLiteral("enu"));
    ZNumberFormatter source;
    source.SetOutputFormatMode(2);
    source.SetSignificantFigures(5);
    source.SetZLThresholdAllowed(true);
    source.SetZeroLimitBand(0.5, false);
    source.SetRangeCheck(true, 1);
    source.FormatValue(3.0);

    const ZNumberFormatter copy(source);
    EXPECT_EQ(copy.GetSignificantFigures(), 5);
    // A copy starts with value zero and unmodified, so it compares unequal to its source even
    // though the settings agree. Use DiffersFrom to compare settings alone.
    EXPECT_EQ(copy.GetValue(), 0.0);
    EXPECT_FALSE(copy.IsModified());
    EXPECT_NE(copy, source); // the flags differ

    ZNumberFormatter other;
    other.CopyFormat(source);
    EXPECT_EQ(other.GetOutputFormatMode(), 2);
    // Shows that the zero band came along: 0.2 lies within ±0.5 and is written as a zero of five
    // digits, where five figures of 0.2 itself would be "0.20000".
    EXPECT_EQ(other.FormatValue(0.2), "0.0000");

    ZNumberFormatter first;
    ZNumberFormatter second;
    first.SetResolution(0.5);
    second.SetResolution(0.5);
    EXPECT_EQ(first, second);
    first.SetFixedExponent(3); // not part of the comparison
    EXPECT_EQ(first, second);
    first.SetResolution(std::nan(""));
    second.SetResolution(std::nan(""));
    EXPECT_NE(first, second); // NaN settings never compare equal
}

// DiffersFrom parts from operator== in three ways: it ignores the modified flag, treats two NaN
// settings as the same, and does count the fixed exponent.
TEST(NumberFormatter, DiffersFromLooksAtEverySettingAndNothingElse)
{
    LoadFormatTestLanguage(QStringLiteral("enu"));
    ZNumberFormatter source;
    source.SetOutputFormatMode(2);
    source.SetResolution(std::nan(""));
    source.FormatValue(3.0);
    const ZNumberFormatter copy(source);
    EXPECT_FALSE(copy.DiffersFrom(source)); // value, text and flags do not count; NaN is the same setting
    EXPECT_FALSE(source.DiffersFrom(copy));

    // Each entry changes a single setting, so a field left out of the comparison makes its own
    // entry fail. The step to the next double above zero is there because a comparison with a
    // tolerance would overlook it.
    const std::vector<std::function<void(ZNumberFormatter&)>> changes = {
        [](ZNumberFormatter& f) { f.SetFixedExponent(3); },
        [](ZNumberFormatter& f) { f.SetResolution(0.5); },
        [](ZNumberFormatter& f) { f.SetRangeLower(-1e300); },
        [](ZNumberFormatter& f) { f.SetZLUpperValue(std::nextafter(0.0, 1.0)); },
        [](ZNumberFormatter& f) { f.SetExponentStyle(1); },
        [](ZNumberFormatter& f) { f.SetDateTimeFormat(0); },
        [](ZNumberFormatter& f) { f.SetElapsedTime(true); },
        [](ZNumberFormatter& f) { f.SetSignificantFigures(7); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        ZNumberFormatter changed(source);
        changes[i](changed);
        EXPECT_TRUE(changed.DiffersFrom(source)) << "change " << i;
        // Asked in both directions, since the answer must not depend on which object is the
        // argument.
        EXPECT_TRUE(source.DiffersFrom(changed)) << "change " << i;
    }
}

TEST(NumberFormatter, StaticTextHelpers)
{
    LoadFormatTestLanguage(QStringLiteral("enu"));
    struct DoubleCase
    {
        double mValue;
        int mDecimals;
        bool mTrim;
        QString mText;
    };
    // Trimming removes trailing zeros and then a bare separator, so 2.0 gives "2" while 100 keeps
    // its zeros. Zero is written as "0" even untrimmed with three decimals, and 20 decimals of 0.1
    // bring out no binary digits.
    const DoubleCase doubles[] = {
        { 1.5, 6, true, "1.5" },
        { 2.0, 6, true, "2" },
        { 0.0, 6, true, "0" },
        { 0.0, 3, false, "0" },
        { -1.25, 6, true, "-1.25" },
        { 1.5, 3, false, "1.500" },
        { 100.0, 2, true, "100" },
        { 0.1, 20, true, "0.1" },
    };
    for (const DoubleCase& c : doubles)
        EXPECT_EQ(ZNumberFormatter::FormatDouble(c.mValue, c.mTrim, c.mDecimals, false, true), c.mText)
            << c.mValue;

    // The smallest int has no positive counterpart, so code that negates the number before writing
    // its digits would overflow here.
    EXPECT_EQ(
        ZNumberFormatter::IntegerToString(std::numeric_limits<int>::min(), false, false), "-2147483648");
    // The last argument asks for a plus sign on positive numbers; zero gets none.
    EXPECT_EQ(ZNumberFormatter::IntegerToString(42, false, true), "+42");
    EXPECT_EQ(ZNumberFormatter::IntegerToString(-7, true, false), "-7");
    EXPECT_EQ(ZNumberFormatter::IntegerToString(0, false, true), "0");

    // Trailing zeros are not counted, so "1.2300" has two decimals, but the zero inside "1.05"
    // counts.
    EXPECT_EQ(ZNumberFormatter::CountShownDecimals("1.2300"), 2);
    EXPECT_EQ(ZNumberFormatter::CountShownDecimals("1.05"), 2);
    EXPECT_EQ(ZNumberFormatter::CountShownDecimals("12"), 0);
}

TEST(NumberFormatter, NativeDigitsReplaceWesternOnes)
{
    LoadFormatTestLanguage(QStringLiteral("enu"), QLocale(QLocale::Arabic, QLocale::Egypt));
    // The checks below mean something only if this locale really has other digits, so the test
    // stops here if it does not.
    ASSERT_FALSE(ZLocaleSettings::UsesWesternDigits());
    const QString digits = ZLocaleSettings::GetNativeDigits();
    // Works on its own copy and replaces only 0 to 9, using the character's distance from '0' as
    // index into the ten native digits. Separators and signs stay as they are, which is what the
    // formatter is expected to do too.
    auto native = [&](QString text) {
        for (QChar& c : text)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                c = digits.at(c.unicode() - '0');
        return text;
    };
    ZNumberFormatter format;
    EXPECT_EQ(format.FormatValue(12.5), native("12.50"));
    // With native digits the minus sign goes behind the number unless the second argument asks for
    // it in front.
    EXPECT_EQ(ZNumberFormatter::IntegerToString(-12, false, false), native("12-"));
    EXPECT_EQ(ZNumberFormatter::IntegerToString(-12, true, false), native("-12"));
    EXPECT_EQ(ZNumberFormatter::FormatDouble(-1.5, true, 3, true, true), native("-1.5"));
    EXPECT_EQ(ZNumberFormatter::FormatDouble(0.0, true, 3, true, true), native("0"));

    bool error = true;
    // The parser has to accept native digits as well as western ones for a shown value to be read
    // back.
    EXPECT_DOUBLE_EQ(ZNumberFormatter::ParseNumberText(format.FormatValue(-3.25), &error), -3.25);
    EXPECT_FALSE(error);

    char* converted = nullptr;
    // On true the function hands over a new array that the caller must release with delete[]; on
    // false it leaves the pointer alone. The pointer is therefore set back to null before the
    // second call, so that a stray write would be seen.
    EXPECT_TRUE(LocalizeDigitsUtf8("a1", &converted));
    EXPECT_EQ(QString::fromUtf8(converted), native("a1"));
    delete[] converted;
    converted = nullptr;
    EXPECT_FALSE(LocalizeDigitsUtf8("abc", &converted));
    EXPECT_EQ(converted, nullptr);
}

TEST(NumberFormatter, SplitsMantissaAndPowerOfTen)
{
    LoadFormatTestLanguage(QStringLiteral("enu"));
    struct SplitCase
    {
        int mMode;
        int mDigits;
        int mFixedExponent;
        double mValue;
        QString mText;
        QString mMantissa;
        QString mPower;
        int mModeUsed;
    };
    // The whole text uses the E form here, while the power part is given separately with
    // superscript digits and is empty if no power is used. A fixed exponent of 0 leaves the choice
    // to the value. With 3 fixed, 25.0 becomes 0.025 and rounds half up to "0.03" at two decimals.
    const SplitCase cases[] = {
        { 0, 3, 0, 12345.0, "1.23E+4", "1.23", "10⁴", 0 },
        { 0, 3, 0, 0.00123, "1.23E-3", "1.23", "10⁻³", 0 },
        { 1, 2, 0, 3.14159, "3.14", "3.14", "", 1 },
        { 1, 2, 0, 1e8, "1.00E+8", "1.00", "10⁸", 0 },
        // A fixed exponent re-plans the digits around it.
        { 1, 2, 3, 25000.0, "25.00E+3", "25.00", "10³", 0 },
        { 1, 2, 3, 2500.0, "2.50E+3", "2.50", "10³", 0 },
        { 1, 2, 3, 250.0, "0.25E+3", "0.25", "10³", 0 },
        { 1, 1, -3, 0.0025, "2.5E-3", "2.5", "10⁻³", 0 },
        // The decimal point moves; the digits stay those of the decimal text.
        { 1, 2, 3, 25.0, "0.03E+3", "0.03", "10³", 0 },
        { 1, 2, 3, 0.0, "0.00E+3", "0.00", "10³", 0 },
        { 1, 15, 0, 123.456, "123.456000000000000", "123.456000000000000", "", 1 },
        { 1, 15, 3, 123.456, "0.123456000000000E+3", "0.123456000000000", "10³", 0 },
        { 2, 3, 6, 123456789.0, "123E+6", "123", "10⁶", 0 },
        { 2, 3, 3, 2.5, "0.003E+3", "0.003", "10³", 0 },
        { 0, 4, -2, 0.9999, "99.99E-2", "99.99", "10⁻²", 0 },
        { 3, 2, 3, 1234.5, "1.23E+3", "1.23", "10³", 3 },
        { 3, 2, 3, 1235.0, "1.24E+3", "1.24", "10³", 3 },
    };
    for (const SplitCase& c : cases) {
        ZNumberFormatter format;
        format.SetOutputFormatMode(c.mMode);
        format.SetDigits(c.mDigits);
        format.SetFixedExponent(c.mFixedExponent);
        QString power;
        QString mantissa;
        // No mode has the number -1, so a call that failed to report the mode would be noticed.
        // The mode reported can differ from the one set: 1e8 in mode 1 comes out as mode 0.
        int modeUsed = -1;
        EXPECT_EQ(format.FormatValueSplit(c.mValue, power, mantissa, modeUsed), c.mText) << c.mValue;
        EXPECT_EQ(mantissa, c.mMantissa) << c.mValue;
        EXPECT_EQ(power, c.mPower) << c.mValue;
        EXPECT_EQ(modeUsed, c.mModeUsed) << c.mValue;
    }
}

// A statistic or a fitted value is written with at least the digits it needs, in the mode its format
// writes it in: the digits rise as far as that needs, never fall.
TEST(NumberFormatter, ARaisedCopyWritesAtLeastTheSignificantDigitsAskedForInItsMode)
{
    LoadFormatTestLanguage(QStringLiteral("enu"));
    struct RaiseCase
    {
        const char* mName;
        int mMode;
        int mDigits;
        double mValue;
        QString mText;
    };
    // Four significant digits are asked for. 0.123456 with two decimals shows only two, so it
    // rises to four decimals; 123.456 with two decimals already shows five and stays. 3.2e-6 is
    // written with a power of ten, where one digit stands before the point, so three decimals are
    // enough.
    const RaiseCase cases[] = {
        { "fixed decimals of a small value", 1, 2, 0.123456, "0.1235" },
        { "fixed decimals enough already", 1, 2, 123.456, "123.46" },
        { "fixed decimals written with a power of ten", 1, 1, 3.2e-6, "3.200E-6" },
        { "fixed decimals of a power of ten enough already", 1, 5, 6.88781e-6, "6.88781E-6" },
        { "significant figures", 2, 3, 2764.6, "2765" },
        { "scientific", 0, 2, 12345.0, "1.235E+4" },
        { "engineering", 3, 1, 12345.6, "12.35E+3" },
        { "zero", 1, 2, 0.0, "0.00" },
        { "not a number's digits", 1, 2, std::nan(""), QString() },
    };
    for (const RaiseCase& c : cases) {
        SCOPED_TRACE(c.mName);
        ZNumberFormatter format;
        format.SetOutputFormatMode(c.mMode);
        format.SetDigits(c.mDigits);
        format.SetExponentStyle(0);
        format.SetSuperscriptExponent(false);
        ZNumberFormatter raised = format.WithSignificantAtLeast(c.mValue, 4);
        EXPECT_EQ(raised.GetOutputFormatMode(), c.mMode);
        // An empty expected text marks the row without usable digits: there the digit count must
        // simply stay as it was.
        if (c.mText.isEmpty())
            EXPECT_EQ(raised.GetDigits(), c.mDigits);
        else
            EXPECT_EQ(raised.FormatValue(c.mValue), c.mText);
    }
}

TEST(NumberFormatter, AnUncertaintySupportsTheDigitsDownToItsOwnLastOne)
{
    struct SupportCase
    {
        double mValue;
        double mUncertainty;
        int mUncertaintyDigits;
        int mSupported;
    };
    // The count runs from the value's first digit down to the uncertainty's last. 2764.6 begins at
    // the thousands and 0.34 with two digits ends at the hundredths, which makes six places; 12
    // with two digits ends at the ones, which makes four, and with one digit at the tens, which
    // makes three. The result is 0 for a zero or NaN uncertainty, for a zero value, and for 1 ±
    // 1e-15.
    const SupportCase cases[] = {
        { 2764.6, 0.34, 2, 6 },
        { 2764.6, 12.0, 2, 4 },
        { 2764.6, 12.0, 1, 3 },
        { -0.5, 1.9e-5, 2, 6 },
        { 440.0, 0.0, 2, 0 },
        { 440.0, std::nan(""), 2, 0 },
        { 0.0, 0.1, 2, 0 },
        { 1.0, 1e-9, 2, ZNumberFormatter::MostSupportedDigits },
        { 1.0, 1e-15, 2, 0 },
    };
    for (const SupportCase& c : cases)
        EXPECT_EQ(
            ZNumberFormatter::SignificantDigitsSupported(c.mValue, c.mUncertainty, c.mUncertaintyDigits),
            c.mSupported)
            << c.mValue << " ± " << c.mUncertainty;
}

TEST(NumberFormatter, ProgramLanguagesFormatAsTheirLocale)
{
    // Local time on both sides again, so the expected hour does not depend on the machine's zone.
    const QDateTime when(QDate(2026, 3, 5), QTime(13, 5));
    struct LanguageCase
    {
        QString mLanguage;
        QString mNegative;
        QString mScientific;
        QString mDateTime;
    };
    const LanguageCase cases[] = {
        { "enu", "-1234.50", "1.23×10⁻⁴", "03/05/2026 01:05:00 pm" },
        { "dex", "-1234,50", "1,23×10⁻⁴", "05.03.2026 13:05:00" },
    };
    for (const LanguageCase& c : cases) {
        LoadProgramLanguage(c.mLanguage);
        ZNumberFormatter format;
        EXPECT_EQ(format.FormatValue(-1234.5), c.mNegative) << qPrintable(c.mLanguage);
        // This value lies below the lower threshold, so the default fixed mode switches to a power
        // of ten by itself.
        EXPECT_EQ(format.FormatValue(0.000123), c.mScientific) << qPrintable(c.mLanguage);
        // The parser follows the loaded language: under "dex" the comma has to be read as the
        // decimal separator.
        EXPECT_EQ(ZNumberFormatter::ParseNumberText(c.mNegative), -1234.5) << qPrintable(c.mLanguage);
        format.SetOutputFormatMode(ZNumberFormatter::DateTimeSecondsMode);
        // The start-up routine gives the marker tables their texts.
        SetLowerPmText(ZResourceManager::GetString(36058));
        EXPECT_EQ(format.FormatValue(static_cast<double>(when.toSecsSinceEpoch())), c.mDateTime)
            << qPrintable(c.mLanguage);
    }
}

// Values within one second share their text; a change of zone or of the marker texts between two of
// them must still show.
TEST(NumberFormatter, DateTimesWithinOneSecondFollowZoneAndMarkers)
{
    LoadProgramLanguage(QStringLiteral("enu"));
    // A null array means TZ was not set, which differs from set but empty; the end of the test
    // relies on this to restore the right one.
    const QByteArray kept = qgetenv("TZ");
    const QString keptPm = DateTables::LowerPmMarker;
    ZNumberFormatter format;
    format.SetOutputFormatMode(ZNumberFormatter::DateTimeSecondsMode);
    // Built in UTC so that the instant stays fixed while the rows change TZ.
    const double second = double(QDateTime(QDate(2026, 3, 5), QTime(12, 5), Qt::UTC).toSecsSinceEpoch());
    const struct
    {
        const char* zone;
        const char* pm;
        double fraction;
        const char* text;
    } cases[] = {
        { "UTC", "pm", 0.25, "03/05/2026 12:05:00 pm" },
        { "UTC", "pm", 0.75, "03/05/2026 12:05:00 pm" },
        { "Asia/Kathmandu", "pm", 0.5, "03/05/2026 05:50:00 pm" },
        { "Asia/Kathmandu", "p.m.", 0.25, "03/05/2026 05:50:00 p.m." },
        { "UTC", "p.m.", 0.75, "03/05/2026 12:05:00 p.m." },
    };
    for (const auto& c : cases) {
        qputenv("TZ", c.zone);
        // Changing the environment is not enough by itself; tzset makes the C library read TZ
        // again.
        tzset();
        SetLowerPmText(QString::fromUtf8(c.pm));
        // The fraction makes each value differ from the one before, so the formatter cannot simply
        // return its last text for an equal value.
        EXPECT_EQ(format.FormatValue(second + c.fraction), c.text) << c.zone << ' ' << c.pm;
    }
    SetLowerPmText(keptPm);
    if (kept.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", kept);
    tzset();
}

TEST(NumberFormatter, LocalDateTimesFollowTheZoneAcrossItsChanges)
{
    LoadProgramLanguage(QStringLiteral("dex"));
    const QByteArray kept = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    ZNumberFormatter format;
    format.SetOutputFormatMode(ZNumberFormatter::DateTimeSecondsMode);
    // Summer time begins at 01:00 UTC: the clock goes from 01:59:59 to 03:00:00.
    const qint64 change = QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC).toSecsSinceEpoch();
    const struct
    {
        qint64 offset;
        const char* text;
    } cases[] = {
        { -901, "29.03.2026 01:44:59" },
        { -1, "29.03.2026 01:59:59" },
        { 0, "29.03.2026 03:00:00" },
        { 899, "29.03.2026 03:14:59" },
        { -1, "29.03.2026 01:59:59" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(format.FormatValue(double(change + c.offset)), c.text) << c.offset;
    // Another zone in the same process.
    qputenv("TZ", "Asia/Kathmandu");
    tzset();
    // The same instant, 01:00 UTC, plus 5 h 45 min. The formatter was last used under Berlin time,
    // so it must notice the new zone without being reset.
    EXPECT_EQ(format.FormatValue(double(change)), "29.03.2026 06:45:00");
    if (kept.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", kept);
    tzset();
}
