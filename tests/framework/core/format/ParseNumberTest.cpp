/*
 * Pins down how typed texts become doubles, which details of the written form the parser reports,
 * and how a changed value is written again in the style of the old text. ParseNumber gets its
 * decimal separator as an argument, while ParseNumberText, IsNumberText and IsPlainDecimalText
 * follow the loaded language. That language outlives a single test, so each test loads the one it
 * needs before parsing. The tables run from single forms to exact bit patterns and then to the
 * quick check that spares plain texts the full reader.
 */
#include "framework/core/format/NumberTexts.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "tests/framework/core/format/FormatTestLanguage.h"
#include "tests/support/SameBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

TEST(ParseNumber, ReadsEveryWrittenForm)
{
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    LoadFormatTestLanguage(QStringLiteral("enu"));
    // One text with everything the parser reports about it. mForm is 0 for an E marker, 1 for
    // "·10", 2 for "×10" and 3 when there is none. mMantissaDigits counts leading zeros, so
    // "0.001e311" has 4, but stays 0 for form 3. mIncomplete marks an E without digits after it,
    // as in "1.5E".
    struct ParseCase
    {
        QString mText;
        QString mSeparator;
        double mValue;
        bool mError;
        int mFractionDigits;
        int mExponent;
        bool mHasExponent;
        bool mIncomplete;
        int mForm;
        int mMantissaDigits;
    };
    // An error doesn't discard the number: "12a" still gives 12 and "1E2E3" gives 100, the value
    // up to the second marker. Spaces and a repeated separator are no errors, so "1.2.3" reads as
    // 1.23 with two fraction digits. Only the reported exponent is limited to ±308, the value uses
    // the typed one: "0.001e311" is 1e308, whereas 0.001 times 10^308 would be 1e305.
    const ParseCase cases[] = {
        { " 5 678.5 ", ".", 5678.5, false, 1, 0, false, false, 3, 0 },
        { "-2.5", ".", -2.5, false, 1, 0, false, false, 3, 0 },
        { "2.5-", ".", -2.5, false, 1, 0, false, false, 3, 0 },
        { "+4", ".", 4.0, false, 0, 0, false, false, 3, 0 },
        { "1.2.3", ".", 1.23, false, 2, 0, false, false, 3, 0 },
        { "", ".", 0.0, false, 0, 0, false, false, 3, 0 },
        { "12a", ".", 12.0, true, 0, 0, false, false, 3, 0 },
        { "3,25", ",", 3.25, false, 2, 0, false, false, 3, 0 },
        { "3.25", ",", 3.0, true, 0, 0, false, false, 3, 0 },
        { "1.5E-3", ".", 0.0015, false, 1, -3, true, false, 0, 2 },
        { "1.5E+3", ".", 1500.0, false, 1, 3, true, false, 0, 2 },
        { "1.5E", ".", 1.5, true, 1, 0, true, true, 0, 2 },
        { "1E2E3", ".", 100.0, true, 0, 2, true, false, 0, 1 },
        // Past the double range: infinite or 0, never the largest or smallest finite number; the
        // exponent of the typed form stops at the range's edge.
        { "1E400", ".", Infinity, false, 0, 308, true, false, 0, 1 },
        { "-1e400", ".", -Infinity, false, 0, 308, true, false, 0, 1 },
        { "1e-400", ".", 0.0, false, 0, -308, true, false, 0, 1 },
        { "0.001e311", ".", 1e308, false, 3, 308, true, false, 0, 4 },
        { "1000e-311", ".", 1e-308, false, 0, -308, true, false, 0, 4 },
        { "1E99999999999999", ".", Infinity, false, 0, 308, true, false, 0, 1 },
        { "1E-99999999999999", ".", 0.0, false, 0, -308, true, false, 0, 1 },
        // The marker letter in either case.
        { "1.5e3", ".", 1500.0, false, 1, 3, true, false, 0, 2 },
        { "1.5e-3", ".", 0.0015, false, 1, -3, true, false, 0, 2 },
        { "1.5e", ".", 1.5, true, 1, 0, true, true, 0, 2 },
        { "1e2E3", ".", 100.0, true, 0, 2, true, false, 0, 1 },
        { "2×10⁻³", ".", 0.002, false, 0, -3, true, false, 2, 1 },
        { "2.5·10^5", ".", 250000.0, false, 1, 5, true, false, 1, 2 },
        { "2×10", ".", 2.0, true, 0, 0, false, false, 2, 0 },
        { "2×1x4", ".", 2.0, true, 0, 0, false, false, 2, 0 },
        { "2×10⁺⁴", ".", 20000.0, false, 0, 4, true, false, 2, 1 },
        { "٣٫٥", "٫", 3.5, false, 1, 0, false, false, 3, 0 },
    };
    for (const ParseCase& c : cases) {
        // Each output starts with a value the row doesn't expect, so an output that the parser
        // leaves unwritten fails the comparison.
        bool error = !c.mError;
        int fractionDigits = -1;
        int exponent = -1;
        bool hasExponent = !c.mHasExponent;
        bool incomplete = !c.mIncomplete;
        int form = -1;
        int mantissaDigits = -1;
        const double value = ZNumberFormatter::ParseNumber(c.mText, c.mSeparator, &error, &fractionDigits,
            &exponent, &hasExponent, &mantissaDigits, &incomplete, &form);
        // Keeps the UTF-8 bytes alive for the messages below; constData() only points into them.
        const QByteArray where = c.mText.toUtf8();
        // Allows a difference of four units in the last place; TypedTextsGiveTheNearestDouble
        // holds the parser to the exact double.
        EXPECT_DOUBLE_EQ(value, c.mValue) << where.constData();
        EXPECT_EQ(error, c.mError) << where.constData();
        EXPECT_EQ(fractionDigits, c.mFractionDigits) << where.constData();
        EXPECT_EQ(exponent, c.mExponent) << where.constData();
        EXPECT_EQ(hasExponent, c.mHasExponent) << where.constData();
        EXPECT_EQ(incomplete, c.mIncomplete) << where.constData();
        EXPECT_EQ(form, c.mForm) << where.constData();
        EXPECT_EQ(mantissaDigits, c.mMantissaDigits) << where.constData();
    }
    // Every out-pointer may be null.
    EXPECT_DOUBLE_EQ(ZNumberFormatter::ParseNumber(QStringLiteral("7.5"), QStringLiteral(".")), 7.5);
}

TEST(ParseNumber, ChecksNumberTexts)
{
    // This language has a decimal comma, so "1.5" is not a number here, and an exponent marker
    // without digits is refused as well.
    LoadFormatTestLanguage(QStringLiteral("dex"));
    EXPECT_TRUE(IsNumberText(QStringLiteral("-1,5E3")));
    EXPECT_FALSE(IsNumberText(QStringLiteral("1.5")));
    EXPECT_FALSE(IsNumberText(QStringLiteral("1,5E")));
    EXPECT_DOUBLE_EQ(ZNumberFormatter::ParseNumberText(QStringLiteral("2,25")), 2.25);

    // A much narrower check than the parser's: digits and the point pass, but a minus sign or an
    // exponent letter counts as non-numeric. Null and empty texts contain nothing to object to.
    EXPECT_FALSE(HasNonNumericChars(nullptr));
    EXPECT_FALSE(HasNonNumericChars("12.5"));
    EXPECT_FALSE(HasNonNumericChars(""));
    EXPECT_TRUE(HasNonNumericChars("-12"));
    EXPECT_TRUE(HasNonNumericChars("1e5"));
}

TEST(ParseNumber, ReformatsLikeTheTypedText)
{
    LoadFormatTestLanguage(QStringLiteral("enu"));
    ZNumberFormatter format;
    // Differs from the decimals in every typed text below, so the results show that the typed text
    // decides: "1.50" has two decimals and turns 2.3456 into "2.35".
    format.SetFixedDecimals(4);
    struct TypedCase
    {
        QString mTyped;
        double mValue;
        QString mText;
    };
    // The digits before the separator are kept too: "12.50E3" has two, so 25000 becomes "25.00E+3"
    // and not "2.50E+4". An empty text stays empty although the value is still stored.
    const TypedCase cases[] = {
        { "1.50", 2.3456, "2.35" },
        { "7", 2.6, "3" },
        { "1.5E3", 2500.0, "2.5E+3" },
        { "12.50E3", 25000.0, "25.00E+3" },
        { "", 9.0, "" },
    };
    for (const TypedCase& c : cases) {
        TypedNumber record { 1.0, c.mTyped };
        ReformatLikeTypedText(record, c.mValue, format);
        EXPECT_EQ(record.mValue, c.mValue) << qPrintable(c.mTyped);
        EXPECT_EQ(record.mText, c.mText) << qPrintable(c.mTyped);
    }
    // The caller's formatter must come back unchanged, whatever decimals the typed text asked for.
    EXPECT_EQ(format.GetFixedDecimals(), 4);
}

namespace {

} // namespace

// Texts as people type them, in both program languages: the value is the double nearest to the
// decimal text, the one the same text gives in C++.
TEST(ParseNumber, TypedTextsGiveTheNearestDouble)
{
    struct TypedCase
    {
        const char* mEnglish; // the German text has a decimal comma in place of the point
        double mValue;
        bool mError;
    };
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even one,
    // 9007199254740992. "0.000049E-308" must keep its digits as the subnormal 4.9e-313, while
    // "0.0000000000000001E-308" is 1e-324, less than half the smallest subnormal, and gives 0.
    const TypedCase cases[] = {
        { "0.3", 0.3, false },
        { "0.7", 0.7, false },
        { "-0.1", -0.1, false },
        { "1.005", 1.005, false },
        { "2.675", 2.675, false },
        { "123.456", 123.456, false },
        { "0.30000000000000004", 0.1 + 0.2, false },
        { "000.0300", 0.03, false },
        { "3.14159265358979323846264338327950288", 3.14159265358979323846, false },
        { "9007199254740993", 9007199254740992.0, false },
        { "1.5E-3", 1.5e-3, false },
        { "0.1E1", 1.0, false },
        { "6.02×10²³", 6.02e23, false },
        { "6.02×10^23", 6.02e23, false },
        { "1.6·10⁻¹⁹", 1.6e-19, false },
        // What lies beyond the doubles is infinite or zero, never the last finite double.
        { "1E-330", 0.0, false },
        { "1E-320", 1e-320, false },
        { "0.000049E-308", 4.9e-313, false },
        { "0.0000000000000001E-308", 0.0, false },
        { "17E308", std::numeric_limits<double>::infinity(), false },
        { "-0", -0.0, false },
        { "2.5-", -2.5, false },
        { "12.5a", 12.5, true },
        { "1.5E", 1.5, true },
        { "0.3E2E1", 30.0, true },
    };
    for (const QString& language : { QStringLiteral("enu"), QStringLiteral("dex") }) {
        LoadProgramLanguage(language);
        const bool german = language == QLatin1String("dex");
        for (const TypedCase& c : cases) {
            QString text = QString::fromUtf8(c.mEnglish);
            if (german)
                text.replace(QLatin1Char('.'), QLatin1Char(','));
            bool error = !c.mError;
            const double value = ZNumberFormatter::ParseNumberText(text, &error);
            // Compared by SameBits because -0.0 equals 0.0 under ==, and EXPECT_DOUBLE_EQ would
            // also accept a neighbouring double.
            EXPECT_TRUE(SameBits(value, c.mValue))
                << qPrintable(language) << " " << qPrintable(text) << " read as " << value;
            EXPECT_EQ(error, c.mError) << qPrintable(language) << " " << qPrintable(text);
        }
    }
}

// The check per imported cell: a text of the plain form is known as a number without the full reader,
// and only when the full reader takes it too, to the same decimals.
TEST(ParseNumber, PlainDecimalTextsAreThoseTheReaderTakes)
{
    // The plain form is an optional minus and ASCII digits, with a separator only if digits stand
    // on both sides of it. mDecimals is compared only in rows where mPlain is true.
    const struct
    {
        const char* mLanguage;
        const char* mText;
        bool mPlain;
        int mDecimals;
    } cases[] = {
        { "enu", "0", true, 0 },
        { "enu", "-12.5", true, 1 },
        { "enu", "1811.78705", true, 5 },
        { "enu", "0.30000000000000004", true, 17 },
        { "enu", "123456789012345678901234", true, 0 },
        // Anything else goes to the full reader, which may still take it.
        { "enu", "", false, 0 },
        { "enu", "-", false, 0 },
        { "enu", "1.", false, 0 },
        { "enu", ".5", false, 0 },
        { "enu", "+4", false, 0 },
        { "enu", " 5", false, 0 },
        { "enu", "1.5E-3", false, 0 },
        { "enu", "1.2.3", false, 0 },
        { "enu", "12a", false, 0 },
        { "enu", "3,25", false, 0 },
        { "enu", "٣", false, 0 },
        { "dex", "3,25", true, 2 },
        { "dex", "3.25", false, 0 },
    };
    for (const auto& c : cases) {
        LoadFormatTestLanguage(QString::fromLatin1(c.mLanguage));
        const QString text = QString::fromUtf8(c.mText);
        int decimals = -1;
        EXPECT_EQ(ZNumberFormatter::IsPlainDecimalText(text, &decimals), c.mPlain) << c.mText;
        if (!c.mPlain)
            continue;
        EXPECT_EQ(decimals, c.mDecimals) << c.mText;
        // Both start with values that can't pass, so the full reader has to clear the error and
        // report the same number of decimals as the quick check.
        bool error = true;
        int parsedDecimals = -1;
        ZNumberFormatter::ParseNumberText(text, &error, &parsedDecimals);
        EXPECT_FALSE(error) << c.mText;
        EXPECT_EQ(parsedDecimals, decimals) << c.mText;
    }
    // The last rows load the language with the decimal comma; this puts the English one back for
    // whatever runs next.
    LoadFormatTestLanguage(QStringLiteral("enu"));
}
