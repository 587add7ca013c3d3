/*
 * Checks how ZColumnNumberFormat picks one number format for a whole column from the column's own
 * format, its largest value and its step. The chosen formatter then writes several values through
 * ColumnTexts, which gives the texts and, where asked, the mode used for each value. The point is
 * that rows of one column do not mix fixed decimals with the exponent form once the largest value
 * is known.
 */
#include "framework/core/format/ZColumnNumberFormat.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "tests/framework/core/format/FormatTestLanguage.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// NaN tells Choose that the column's largest value is not known yet.
constexpr double UnknownLargest = std::numeric_limits<double>::quiet_NaN();

ZNumberFormatter OwnFixedDecimals(int decimals)
{
    ZNumberFormatter format;
    format.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    format.SetFixedDecimals(decimals);
    return format;
}

// The texts of the values in the column's one format; the mode each was written in.
QStringList ColumnTexts(
    const ZNumberFormatter& column, const std::vector<double>& values, QList<int>* modes = nullptr)
{
    QStringList texts;
    for (double value : values) {
        QString power;
        QString mantissa;
        int used = -1;
        texts << column.FormatValueSplit(value, power, mantissa, used);
        if (modes)
            *modes << used;
    }
    return texts;
}

// Loads the language before each test, so the expected texts with a full stop do not depend on
// what an earlier test loaded.
class ColumnNumberFormat : public ::testing::Test
{
protected:
    void SetUp() override { LoadFormatTestLanguage(QStringLiteral("enu")); }
};

} // namespace

TEST(ColumnNumberFormatDecimals, AreTheFewestThatResolveTheStepOrAFewMoreThatGiveItExactly)
{
    const struct
    {
        double mStep;
        // 0.025 needs two decimals to be resolved and gets three, which give it exactly; 1/3 has
        // no exact form and stays at one. 1/11025 is about 0.0000907 and needs five. A tiny step
        // is capped at MaxDigits, and a zero, negative, NaN or infinite step gives 0.
        int mDecimals;
    } cases[] = { { 5e-5, 5 }, { 1.0 / 20000, 5 }, { 1.0 / 11025, 5 }, { 0.1, 1 }, { 0.025, 3 }, { 0.5, 1 },
        { 1.0 / 3, 1 }, { 1.0, 0 }, { 2.0, 0 }, { 60.0, 0 }, { 1e-20, ZNumberFormatter::MaxDigits },
        { 0.0, 0 }, { -0.1, 0 }, { UnknownLargest, 0 }, { std::numeric_limits<double>::infinity(), 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(ZColumnNumberFormat::DecimalsOfStep(c.mStep), c.mDecimals) << c.mStep;
}

TEST_F(ColumnNumberFormat, TimesOfA20kHzRunShowTheDecimalsOfTheirStepInEveryRow)
{
    // A formatter alone writes the second row in the exponent form.
    ZNumberFormatter own = OwnFixedDecimals(3);
    QList<int> alone;
    ColumnTexts(own, { 0.0, 5e-5 }, &alone);
    ASSERT_EQ(alone, (QList<int> { ZNumberFormatter::FixedDecimalsMode, ZNumberFormatter::ScientificMode }));

    // The step 5e-5 raises the three decimals to five. The last argument permits this; with false,
    // as further down, three stay and 5e-5 reads 0.000 rather than taking the exponent form.
    const ZNumberFormatter column = ZColumnNumberFormat::Choose(own, 1811.787, 5e-5, true);
    EXPECT_EQ(ColumnTexts(column, { 0.0, 5e-5, 1e-4, 0.30000000000000004, 1811.787 }),
        (QStringList { "0.00000", "0.00005", "0.00010", "0.30000", "1811.78700" }));
    // What a file keeps is the column's own format: the choice leaves it as it was.
    EXPECT_FALSE(own.DiffersFrom(OwnFixedDecimals(3)));
    // Decimals the person set stay, in one format.
    EXPECT_EQ(ColumnTexts(ZColumnNumberFormat::Choose(own, 1811.787, 5e-5, false), { 0.0, 5e-5, 1.5 }),
        (QStringList { "0.000", "0.000", "1.500" }));
    // More decimals than the step needs stay too.
    EXPECT_EQ(ColumnTexts(ZColumnNumberFormat::Choose(OwnFixedDecimals(6), 2.0, 0.1, true), { 0.1 }),
        (QStringList { "0.100000" }));
}

TEST_F(ColumnNumberFormat, AColumnBeyondTheSwitchIsWrittenInTheExponentFormInEveryRow)
{
    // A step of 0.0 means that there is none to take decimals from. In the last case 2e6 has 7
    // digits before the point and a step of 1e-12 asks for 12 after it; these 19 are more than a
    // double holds.
    const struct
    {
        const char* mName;
        ZNumberFormatter mOwn;
        double mLargest;
        double mStep;
        std::vector<double> mValues;
    } cases[] = {
        { "small currents", OwnFixedDecimals(3), 4e-9, 0.0, { 4e-9, 0.0, -2.5e-10 } },
        { "large counts", OwnFixedDecimals(2), 3.2e7, 0.0, { 3.2e7, 12.0, 0.0 } },
        { "more digits than a double holds", OwnFixedDecimals(3), 2e6, 1e-12, { 2e6, 1e-12 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        QList<int> modes;
        ColumnTexts(ZColumnNumberFormat::Choose(c.mOwn, c.mLargest, c.mStep, true), c.mValues, &modes);
        for (int mode : modes)
            EXPECT_EQ(mode, ZNumberFormatter::ScientificMode);
    }
    // The mantissa keeps the digits the switch gave a single value.
    ZNumberFormatter own = OwnFixedDecimals(3);
    EXPECT_EQ(
        ColumnTexts(ZColumnNumberFormat::Choose(own, 4e-9, 0.0, true), { 4e-9 }), ColumnTexts(own, { 4e-9 }));
}

TEST_F(ColumnNumberFormat, SignificantFiguresLoseTheSwitchAndOtherModesAndUnknownSizesKeepTheirs)
{
    ZNumberFormatter figures;
    figures.SetOutputFormatMode(ZNumberFormatter::SignificantFiguresMode);
    figures.SetSignificantFigures(3);
    QList<int> modes;
    // Both values keep significant figures, although 3e-5 is far smaller than the column's largest
    // value of 0.5.
    ColumnTexts(ZColumnNumberFormat::Choose(figures, 0.5, 0.0, true), { 0.5, 3e-5 }, &modes);
    EXPECT_EQ(modes,
        (QList<int> { ZNumberFormatter::SignificantFiguresMode, ZNumberFormatter::SignificantFiguresMode }));

    ZNumberFormatter scientific;
    scientific.SetOutputFormatMode(ZNumberFormatter::ScientificMode);
    // Formats already in scientific or date mode come back unchanged, whatever the size and the
    // step.
    EXPECT_FALSE(ZColumnNumberFormat::Choose(scientific, 1811.787, 5e-5, true).DiffersFrom(scientific));
    ZNumberFormatter dates;
    dates.SetOutputFormatMode(ZNumberFormatter::DateTimeSecondsMode);
    EXPECT_FALSE(ZColumnNumberFormat::Choose(dates, 1e9, 1.0, true).DiffersFrom(dates));

    // Until the column's largest value is known each value keeps its own switch, in the step's decimals.
    const ZNumberFormatter waiting
        = ZColumnNumberFormat::Choose(OwnFixedDecimals(3), UnknownLargest, 5e-5, true);
    // The decimals already rise from 3 to 5 here, but the switch to the exponent form stays
    // allowed for single values.
    EXPECT_TRUE(waiting.GetSNThresholdAllowed());
    EXPECT_EQ(waiting.GetFixedDecimals(), 5);
}
