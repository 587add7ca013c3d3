#include "framework/core/format/NumberTexts.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "tests/framework/core/format/FormatTestLanguage.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ParseNumber, ReadsEveryWrittenForm)
{
    LoadFormatTestLanguage(QStringLiteral("enu"));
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
        { "1E400", ".", 1e308, false, 0, 308, true, false, 0, 1 },
        { "1E99999999999999", ".", 1e308, false, 0, 308, true, false, 0, 1 },
        { "1E-99999999999999", ".", 1e-308, false, 0, -308, true, false, 0, 1 },
        { "2×10⁻³", ".", 0.002, false, 0, -3, true, false, 2, 1 },
        { "2.5·10^5", ".", 250000.0, false, 1, 5, true, false, 1, 2 },
        { "2×10", ".", 2.0, true, 0, 0, false, false, 2, 0 },
        { "2×1x4", ".", 2.0, true, 0, 0, false, false, 2, 0 },
        { "2×10⁺⁴", ".", 20000.0, false, 0, 4, true, false, 2, 1 },
        { "٣٫٥", "٫", 3.5, false, 1, 0, false, false, 3, 0 },
    };
    for (const ParseCase& c : cases) {
        bool error = !c.mError;
        int fractionDigits = -1;
        int exponent = -1;
        bool hasExponent = !c.mHasExponent;
        bool incomplete = !c.mIncomplete;
        int form = -1;
        int mantissaDigits = -1;
        const double value = ZNumberFormatter::ParseNumber(c.mText, c.mSeparator, &error, &fractionDigits,
            &exponent, &hasExponent, &mantissaDigits, &incomplete, &form);
        const QByteArray where = c.mText.toUtf8();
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
    LoadFormatTestLanguage(QStringLiteral("dex"));
    EXPECT_TRUE(IsNumberText(QStringLiteral("-1,5E3")));
    EXPECT_FALSE(IsNumberText(QStringLiteral("1.5")));
    EXPECT_FALSE(IsNumberText(QStringLiteral("1,5E")));
    EXPECT_DOUBLE_EQ(ZNumberFormatter::ParseNumberText(QStringLiteral("2,25")), 2.25);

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
    format.SetFixedDecimals(4);
    struct TypedCase
    {
        QString mTyped;
        double mValue;
        QString mText;
    };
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
    EXPECT_EQ(format.GetFixedDecimals(), 4);
}
