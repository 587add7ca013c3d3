/*
 * Holds the curve fit tables to a full list of expected values for the type codes 0 to 24. For a
 * code, the tables choose a fit function, name it, give its formula as a pattern, describe its
 * parameters and supply default values. Function and tables have to agree on the number of terms
 * and parameters, so the tests create the real function and feed its counts back into the tables.
 * Further tests cover term counts, naming after the independent variable and fit status names.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitFunctionFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

#include <gtest/gtest.h>

namespace {

// The function the box makes for a type, configured as at creation; null for 16 and 17.
std::unique_ptr<ZData::IDataCurveFitFunction> TableFunction(int32_t type)
{
    // Filled by FunctionFor only when it answers true, so it is not looked at otherwise.
    CurveFitTypes::FunctionChoice choice;
    if (!CurveFitTypes::FunctionFor(type, choice))
        return nullptr;
    std::unique_ptr<ZData::IDataCurveFitFunction> function = CreateCurveFitFunction(choice.mKind);
    // A term count of 0 means that the choice sets none, and the function keeps the count it was
    // created with.
    if (function && choice.mTermCount > 0)
        function->SetTermCount(choice.mTermCount);
    return function;
}

struct FitTypeRow
{
    int32_t type;
    const char* name;
    const char* formula; // with x for the independent name
    // Counts the descriptions for the largest number of terms, so it can exceed the number of
    // defaults. The polynomial has 8 for its maximum of 7 terms but 5 defaults for the initial 4,
    // and the sine series has 13 against 7.
    int descriptions;
    int results;
    // Ordered by parameter index, which is not the order of the descriptions. For the linear fit {
    // 0, 1 } is intercept 0 and slope 1, although the slope is described first.
    std::vector<double> defaults;
    // Runs parallel to defaults and must have the same length, because one index reads both.
    std::vector<bool> locks;
};

TEST(CurveFitTypeTablesTest, EveryFitCodeHasItsNameFormulaDescriptionsResultsAndDefaults)
{
    const FitTypeRow rows[] = {
        { 0, "Proportional", "Ax", 1, 2, { 0, 1 }, { true, false } },
        { 1, "Linear", "mx + b", 2, 3, { 0, 1 }, { false, false } },
        { 2, "Quadratic", "A*x^2 + B*x + C", 3, 2, { 0, 0, 1 }, { false, false, false } },
        { 3, "Polynomial", "A + B*x + C*x^2 + D*x^3 + E*x^4", 8, 2, { 1, 1, 1, 1, 1 },
            { false, false, false, false, false } },
        { 4, "Power", "(A * (x-C)^n ) + b", 4, 2, { 0, 0, 0, 3 }, { false, false, false, false } },
        { 5, "Inverse", "a/(x-C) + b", 3, 2, { 0, 1, -0.1 }, { false, false, false } },
        { 6, "Inverse Square", "a/(x-C)^2 + b", 3, 2, { 0, 1, -0.1 }, { false, false, false } },
        { 7, "", "", 4, 2, { 0, 1, 0, 3 }, { false, false, true, false } },
        { 8, "Natural Exponential", "(A * e^(-C(x-D)) )+ B", 3, 2, { 0, 1, 0.1 }, { false, false, false } },
        { 9, "Natural Logarithm", "A * ln(B*(x-C) ) + D", 4, 2, { 1, 1, 0, 0 },
            { false, false, false, true } },
        { 10, "Base 10 Exponential", "A*(10^(B*(x-C)) + D", 3, 2, { 0, 1, 1 }, { false, false, false } },
        { 11, "Base 10 Logarithm", "A * log(B*(x-C) ) + D", 4, 2, { 0, 0.1, 0, 0 },
            { false, false, false, true } },
        { 12, "Inverse Exponential", "A * ( 1-(e^(-C*(x-D))) ) + B", 4, 2, { 0, 0, 0.1, 0 },
            { false, false, false, true } },
        { 13, "Sine", "A * sin(B*x - C) + D", 4, 2, { 0, 1, 1, 0 }, { false, false, false, false } },
        { 14, "Sine Series", "A0*sin(B0*x - C0) + A1*sin(B1*x - C1) + D", 13, 2, { 0, 1, 1, 0, 1, 1, 0 },
            { false, false, false, false, false, false, false } },
        { 15, "Gaussian", "A + B*e^( -(x-C)^2 / (2*D)^2 )", 4, 2, { 1, 1, 1, 0 },
            { false, false, false, false } },
        { 16, "UserDefined ", "D*x + K", 0, 2, {}, {} },
        { 17, "", "", 0, 0, {}, {} },
        { 18, "Cubic", "A + B*x + C*x^2 + D*x^3", 4, 2, { 1, 1, 1, 1 }, { false, false, false, false } },
        { 19, "Normalized Gaussian", "A + B*e^( -(x-C)^2 / (2*D)^2 )", 3, 2, { 0, 0, 1 },
            { false, false, false } },
        { 20, "Damped", "A * sin(B*x - C) + D", 5, 2, { 0, 1, 1, 0, 0 },
            { false, false, false, false, false } },
        { 21, "Weighted Linear", "mx + b", 2, 3, { 0, 1 }, { false, false } },
        { 22, "Cosine Squared", "A * (cos(B*x + C))^2 + D", 4, 2, { 0, 1, 1, 0 },
            { false, false, false, false } },
        { 23, "Inverse", "a/(x + b", 2, 2, { 0, 1, 0 }, { false, false, true } },
        { 24, "Inverse Square", "a/x^2 + b", 2, 2, { 0, 1, 0 }, { false, false, true } },
    };
    for (const FitTypeRow& row : rows) {
        const CurveFitTypes::TermRange range = CurveFitTypes::TermRangeOf(row.type);
        std::unique_ptr<ZData::IDataCurveFitFunction> function = TableFunction(row.type);
        // The function's own count comes first. Without a function, or when it reports 0 terms,
        // the table's initial count stands in.
        const int terms = function && function->GetTermCount() ? function->GetTermCount() : range.mInitial;
        EXPECT_EQ(CurveFitTypes::TypeName(row.type), QString::fromLatin1(row.name)) << row.type;
        EXPECT_EQ(
            CurveFitTypes::FillPattern(CurveFitTypes::FormulaPattern(row.type, terms), QStringLiteral("x")),
            QString::fromLatin1(row.formula))
            << row.type;
        EXPECT_EQ(
            CurveFitTypes::ParameterDescriptions(row.type, QStringLiteral("x")).size(), row.descriptions)
            << row.type;
        EXPECT_EQ(CurveFitTypes::ResultLines(row.type).size(), row.results) << row.type;
        // Codes 16 and 17 have no function, so they ask with 0 parameters and must get an empty
        // list.
        const QVector<ZCurveFitParameter> defaults
            = CurveFitTypes::DefaultParameters(row.type, function ? function->GetParameterCount() : 0, terms);
        // Has to stop the test on a mismatch, as the loop below uses the size of one list to index
        // the other.
        ASSERT_EQ(defaults.size(), static_cast<int>(row.defaults.size())) << row.type;
        for (int index = 0; index < defaults.size(); ++index) {
            EXPECT_EQ(defaults[index].mValue, row.defaults[index]) << row.type << " p" << index;
            EXPECT_EQ(defaults[index].mLocked, row.locks[index]) << row.type << " p" << index;
            EXPECT_TRUE(defaults[index].mAutoInitialize) << row.type;
        }
    }
    // 25 and -1 lie just outside the codes on either side and must give empty answers.
    EXPECT_TRUE(CurveFitTypes::ResultLines(25).isEmpty());
    EXPECT_TRUE(CurveFitTypes::ResultLines(-1).isEmpty());
    EXPECT_TRUE(CurveFitTypes::TypeName(25).isEmpty());
    CurveFitTypes::FunctionChoice choice;
    EXPECT_FALSE(CurveFitTypes::FunctionFor(17, choice));
    ASSERT_TRUE(CurveFitTypes::FunctionFor(21, choice));
    // Code 21 shares its formula, description count and defaults with code 1. The weighting in the
    // function choice is what sets it apart.
    EXPECT_TRUE(choice.mWeighted);
}

TEST(CurveFitTypeTablesTest, TermRangesAndTheFormulasByCountOfTerms)
{
    EXPECT_TRUE(CurveFitTypes::TermRangeOf(3).mVariable);
    EXPECT_EQ(CurveFitTypes::TermRangeOf(3).mMaximum, 7);
    // Four initial terms are the powers x to x^4. With the constant A that makes the five
    // parameters A to E in the table above.
    EXPECT_EQ(CurveFitTypes::TermRangeOf(3).mInitial, 4);
    EXPECT_EQ(CurveFitTypes::TermRangeOf(14).mMaximum, 4);
    EXPECT_EQ(CurveFitTypes::TermRangeOf(14).mInitial, 2);
    EXPECT_FALSE(CurveFitTypes::TermRangeOf(17).mVariable);
    EXPECT_EQ(CurveFitTypes::FormulaPattern(3, 1), QStringLiteral("y = A"));
    // 8 is above the maximum of 7, and such a count gets the fixed cubic pattern. The %1 stays in
    // the pattern until FillPattern puts in the variable's name.
    EXPECT_EQ(CurveFitTypes::FormulaPattern(3, 8), QStringLiteral("A + B%1 + C%1^2 + D%1^3"));
    EXPECT_EQ(CurveFitTypes::FormulaPattern(14, 3),
        QStringLiteral("A0*sin(B0*%1 - C0) + A1*sin(B1*%1 - C1) + A2*sin(B2*%1 - C2) + D"));
    // A sine series's defaults need the function's 3 n + 1 parameters.
    const QVector<ZCurveFitParameter> short_ = CurveFitTypes::DefaultParameters(14, 5, 2);
    // Two terms need 3 * 2 + 1 = 7 parameters, and 5 are given. The first value is then 1 and not
    // the 0 that the sine series has in the table above.
    EXPECT_EQ(short_[0].mValue, 1.0);
}

TEST(CurveFitTypeTablesTest, ASineSeriesOfTwoTermsHasSevenValidDescriptionsOfThirteen)
{
    std::unique_ptr<ZData::IDataCurveFitFunction> sine = TableFunction(14);
    ASSERT_NE(sine, nullptr);
    const QVector<ZCurveFitParameterDescription> descriptions
        = CurveFitTypes::ParameterDescriptions(14, QStringLiteral("x"));
    QStringList valid;
    for (const ZCurveFitParameterDescription& description : descriptions) {
        // The descriptions cover the maximum of four terms, 3 * 4 + 1 = 13. Comparing the index
        // with the function's 7 parameters leaves those that exist with two terms, so a caller has
        // to filter in this way before showing them.
        if (description.mParameterIndex < sine->GetParameterCount())
            valid << description.mAbbreviation;
    }
    EXPECT_EQ(descriptions.size(), 13);
    EXPECT_EQ(valid, QStringList({ "B", "A1", "Omega1", "Phi1", "A2", "Omega2", "Phi2" }));
}

TEST(CurveFitTypeTablesTest, TheShiftIsNamedAfterTheIndependentVariable)
{
    EXPECT_EQ(CurveFitTypes::ParameterDescriptions(4, QStringLiteral("x"))[1].mAbbreviation,
        QStringLiteral("xNaught"));
    EXPECT_EQ(CurveFitTypes::ParameterDescriptions(4, QStringLiteral("t"))[1].mAbbreviation,
        QStringLiteral("tNaught"));
    EXPECT_EQ(
        CurveFitTypes::ParameterDescriptions(7, QStringLiteral("t"))[3].mLongName, QStringLiteral("Power n"));
    const QVector<ZCurveFitParameterDescription> linear
        = CurveFitTypes::ParameterDescriptions(1, QStringLiteral("x"));
    EXPECT_EQ(linear[0].mAbbreviation, QStringLiteral("m"));
    EXPECT_EQ(linear[0].mLongName, QStringLiteral("Slope"));
    // Position in the list and parameter index differ: the slope is described first but is
    // parameter 1, so values have to be looked up through mParameterIndex.
    EXPECT_EQ(linear[0].mParameterIndex, 1);
    EXPECT_EQ(linear[1].mLongName, QStringLiteral("Y Intercept"));
    // Case-sensitive: "%1" only.
    EXPECT_EQ(
        CurveFitTypes::FillPattern(QStringLiteral("%1 %1x"), QStringLiteral("t")), QStringLiteral("t tx"));
}

TEST(CurveFitTypeTablesTest, StatusNames)
{
    // Samples both ends and the values beyond them. Cancelling has two codes, -3 and 11, with one
    // name, and numbers above 12 are undefined however large they are.
    const std::pair<int, const char*> names[] = { { -3, "USER_CANCELED" }, { 0, "SUCCESS_CONVERGENCE" },
        { 3, "SUCCESS_SUM_AND_ERROR_SMALL" }, { 5, "FAIL_MAX_ITERATONS" }, { 10, "INVALID_INPUT" },
        { 11, "USER_CANCELED" }, { 12, "IN_PROGRESS" }, { 13, "UNDEFINED" }, { 1000, "UNDEFINED" } };
    for (const auto& entry : names)
        EXPECT_EQ(CurveFitTypes::StatusName(entry.first), QString::fromLatin1(entry.second)) << entry.first;
    // 3 is still a success and 4 is not, so these two pin the upper edge. Negative codes do not
    // count as success either.
    EXPECT_TRUE(CurveFitTypes::IsSuccessStatus(3));
    EXPECT_FALSE(CurveFitTypes::IsSuccessStatus(4));
    EXPECT_FALSE(CurveFitTypes::IsSuccessStatus(-1));
}

} // namespace
