/*
 * Checks the table of built-in functions, which is addressed in two ways: by function id and, in
 * the methods ending in At, by row. IndexOfFunction leads from an id to its row, and the two
 * numberings part at 27, so one must not be used for the other. Localised names lie over the
 * built-in ones, which stay readable beside them. Aliases and Greek letters are lists with indexes
 * of their own. Each test makes its own table, so a name set in one test is not seen by the next.
 */
#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/language/ZCalcFunctionTable.h"

#include <gtest/gtest.h>

using namespace ZCalcParserLib;

TEST(ZCalcFunctionTable, RowsAndIdsPartFromRow27)
{
    const ZCalcFunctionTable table;
    // The rows run from 0 to 70, so 71 is the first index past the end.
    EXPECT_EQ(table.GetFunctionCount(), 71u);
    // Id 27 has no row.
    EXPECT_EQ(table.GetArgumentCount(27), 0);
    // An id without a row gives the row count, not -1. That index can be passed on to the At
    // methods, which answer it with "none", null or false.
    EXPECT_EQ(table.IndexOfFunction(27), 71);
    EXPECT_TRUE(table.GetName(27).isNull());
    EXPECT_TRUE(table.LookupStringById(27).isEmpty());
    EXPECT_EQ(table.GetFunctionAt(71), FuncNone);
    EXPECT_EQ(table.GetFunctionAt(-1), FuncNone);
    EXPECT_EQ(table.GetFunctionAt(26), FuncFactorial);
    // Row 27 is in use although id 27 is not: it holds "not".
    EXPECT_EQ(table.GetFunctionAt(27), FuncNot);
    EXPECT_EQ(table.IndexOfFunction(FuncSingleSum), 70);
    EXPECT_STREQ(table.GetBuiltInNameAt(27), "not");
    EXPECT_EQ(table.GetBuiltInNameAt(71), nullptr);
}

TEST(ZCalcFunctionTable, ArgumentAndResultKinds)
{
    const ZCalcFunctionTable table;
    const int smooth = table.IndexOfFunction(FuncSmooth);
    EXPECT_EQ(table.GetArgumentKindAt(smooth, 0), ArgOddInteger);
    EXPECT_EQ(table.GetArgumentKindAt(smooth, 1), ArgMeasurement);
    // Positions count from 0, so smooth's two arguments are 0 and 1, and position 2 already
    // answers ArgNone, as an invalid row does.
    EXPECT_EQ(table.GetArgumentKindAt(smooth, 2), ArgNone);
    EXPECT_EQ(table.GetArgumentKindAt(-1, 0), ArgNone);

    const int random = table.IndexOfFunction(FuncRandom);
    EXPECT_EQ(table.GetArgumentCountAt(random), 0);
    EXPECT_EQ(table.GetResultKindAt(random), ArgNumber);
    // Period and amplitude share one signature: three number literals followed by the measurement.
    for (const FuncType cycle : { FuncPeriod, FuncAmplitude }) {
        const int index = table.IndexOfFunction(cycle);
        EXPECT_EQ(table.GetArgumentCountAt(index), 4);
        for (int argument = 0; argument < 3; ++argument)
            EXPECT_EQ(table.GetArgumentKindAt(index, argument), ArgNumberLiteral);
        EXPECT_EQ(table.GetArgumentKindAt(index, 3), ArgMeasurement);
        EXPECT_EQ(table.GetResultKindAt(index), ArgNumber);
    }
    const int derivative = table.IndexOfFunction(FuncDerivative);
    // The first argument must be an integer of 2 or more, and the third a reference to a
    // measurement, a kind distinct from the plain measurement that smooth takes.
    EXPECT_EQ(table.GetArgumentKindAt(derivative, 0), ArgIntegerAtLeast2);
    EXPECT_EQ(table.GetArgumentKindAt(derivative, 2), ArgMeasurementRef);
}

// Scalar and output-control functions are not series functions; the other categories listed here
// are. FuncNeg counts as output control, unlike FuncAdd.
TEST(ZCalcFunctionTable, CategoriesSeparateSeriesFunctions)
{
    const ZCalcFunctionTable table;
    const struct
    {
        FuncType id;
        FunctionCategory category;
        bool series;
    } cases[] = {
        { FuncAdd, CategoryScalar, false },
        { FuncNeg, CategoryOutputControl, false },
        { FuncOutputState, CategoryOutputControl, false },
        { FuncLimit, CategoryRangeTest, true },
        { FuncFirst, CategoryRunningStatistics, true },
        { FuncDiff, CategoryNeighbourPoints, true },
        { FuncTimeAtValue, CategoryFilter, true },
        { FuncChgfilter, CategoryPeak, true },
        { FuncAvgfilter, CategoryCycle, true },
        { FuncSmooth, CategorySmooth, true },
        { FuncSingleSum, CategoryRunSummary, true },
    };
    for (const auto& c : cases) {
        const int index = table.IndexOfFunction(c.id);
        EXPECT_EQ(table.GetCategoryAt(index), c.category) << c.id;
        EXPECT_EQ(table.IsSeriesFunctionAt(index), c.series) << c.id;
    }
    EXPECT_FALSE(table.IsSeriesFunctionAt(71));
    // This check takes an id and needs no table. FuncSum is not a run summary in spite of its
    // likeness to FuncSingleSum.
    EXPECT_TRUE(ZCalcFunctionTable::IsRunSummaryFunction(FuncFinalValue));
    EXPECT_TRUE(ZCalcFunctionTable::IsRunSummaryFunction(FuncSingleSum));
    EXPECT_FALSE(ZCalcFunctionTable::IsRunSummaryFunction(FuncSum));
}

TEST(ZCalcFunctionTable, LocalisedNamesReplaceBuiltInOnes)
{
    ZCalcFunctionTable table;
    // GetLocalisedName tells whether a local name was set, whereas GetName falls back to the
    // built-in one.
    EXPECT_TRUE(table.GetLocalisedName(FuncSin).isNull());
    EXPECT_EQ(table.GetName(FuncSin), QByteArray("sin"));
    table.SetLocalisedName(FuncSin, QStringLiteral("sinus"));
    EXPECT_EQ(table.GetLocalisedName(FuncSin), QByteArray("sinus"));
    EXPECT_EQ(table.GetName(FuncSin), QByteArray("sinus"));
    EXPECT_EQ(table.GetNameAt(11), QByteArray("sinus"));
    // The built-in name survives the change, so the row can still be recognised whatever the
    // language.
    EXPECT_STREQ(table.GetBuiltInNameAt(11), "sin");
    EXPECT_EQ(table.LookupStringById(FuncSin), QStringLiteral("sinus"));
    EXPECT_EQ(table.GetDisplayNameAt(11), QStringLiteral("sinus"));

    // Nothing is cut: a name far beyond any fixed buffer comes back whole.
    const QString longName = QString(300, QChar(0x00E9));
    // Each of the 300 letters takes two bytes in UTF-8, so the name is 600 bytes long, and a cut
    // could also split a letter.
    table.SetLocalisedName(FuncCos, longName);
    EXPECT_EQ(QString::fromUtf8(table.GetName(FuncCos)), longName);
}

TEST(ZCalcFunctionTable, MathMLNamesPreferEntities)
{
    const ZCalcFunctionTable table;
    EXPECT_STREQ(table.GetMathMLName(FuncLessEqual), "&le;");
    EXPECT_STREQ(table.GetMathMLName(FuncSin), "sin");
    // An id without a row has no name to fall back on, so the answer is null.
    EXPECT_EQ(table.GetMathMLName(27), nullptr);
    EXPECT_EQ(table.GetMathMLNameOr(FuncSqrt, QStringLiteral("x")), QStringLiteral("&Sqrt;"));
    // Here the caller's text replaces a missing entity: "x" comes back for sin, where
    // GetMathMLName would give "sin".
    EXPECT_EQ(table.GetMathMLNameOr(FuncSin, QStringLiteral("x")), QStringLiteral("x"));
}

TEST(ZCalcFunctionTable, GreekLettersByName)
{
    ZCalcFunctionTable table;
    EXPECT_STREQ(table.GreekLetterForName("alpha"), "α");
    EXPECT_STREQ(table.GreekLetterForName("Alpha"), "Α");
    // A capital first letter is enough for the capital form, and the rest may be in either case.
    // The name must be complete, so "alph" finds nothing.
    EXPECT_STREQ(table.GreekLetterForName("ALPHA"), "Α");
    EXPECT_EQ(table.GreekLetterForName("alph"), nullptr);
    EXPECT_EQ(table.GreekLetterForName(nullptr), nullptr);
    for (int index = 0; index < table.GetGreekLetterCount(); ++index) {
        // Index 15 is pi. It is left out to show that a letter without a local name still answers
        // to its built-in one.
        if (index != 15)
            table.SetLocalisedLetterName(index, QStringLiteral("local%1").arg(index));
    }
    // The letter pi keeps its name; the other letters answer to their local names only.
    EXPECT_STREQ(table.GreekLetterForName("pi"), "π");
    EXPECT_STREQ(table.GreekLetterForName("PI"), "Π");
    EXPECT_EQ(table.GreekLetterForName("alpha"), nullptr);
    EXPECT_STREQ(table.GreekLetterForName("local0"), "α");
    // Local names follow the same rule for capitals; 23 is the last of the 24 letters.
    EXPECT_STREQ(table.GreekLetterForName("LOCAL23"), "Ω");

    QString name;
    QString lower;
    QString capital;
    EXPECT_TRUE(table.GetGreekLetterAt(0, name, lower, capital));
    EXPECT_EQ(name, QStringLiteral("local0"));
    EXPECT_EQ(lower, QStringLiteral("α"));
    EXPECT_EQ(capital, QStringLiteral("Α"));
    EXPECT_FALSE(table.GetGreekLetterAt(24, name, lower, capital));
    EXPECT_FALSE(table.GetGreekLetterAt(-1, name, lower, capital));
    // The list has no separate final sigma, so rho at 16 is followed by sigma at 17 and omega ends
    // the list at 23.
    EXPECT_STREQ(table.GetGreekLetter(17, false), "σ");
    EXPECT_STREQ(table.GetGreekLetter(17, true), "Σ");
    EXPECT_EQ(table.GetGreekLetter(24, false), nullptr);
}

TEST(ZCalcFunctionTable, TheOneAlias)
{
    const ZCalcFunctionTable table;
    EXPECT_STREQ(table.GetAliasAt(0), "sen");
    EXPECT_EQ(table.GetAliasFunctionAt(0), FuncSin);
    // The null past the last alias marks the end of the list.
    EXPECT_EQ(table.GetAliasAt(1), nullptr);
    EXPECT_EQ(table.GetAliasFunctionAt(1), FuncNone);
}
