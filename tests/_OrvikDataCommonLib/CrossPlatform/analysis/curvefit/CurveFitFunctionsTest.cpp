/*
 * Checks the built-in curve-fit functions through the interface that the factory returns: which
 * type codes yield a function, how the term count changes the number of parameters, and what
 * Evaluate gives inside and outside each formula's domain. The tests create a function by code,
 * set its terms where the kind has any, and only then size or supply the parameter list, because
 * the number of values Evaluate needs follows from the term count. The tables hold the expected
 * results, and each loop names its row in the failure output.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitFunctionFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"
#include "framework/constants/DataModelNameTables.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitParameterValues.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

namespace {

using Function = ZData::IDataCurveFitFunction;

// Creates the function and sets its terms in one step. The result is null for a code the factory
// makes nothing for, so a caller that walks over all codes has to test it before use.
std::unique_ptr<Function> MadeWithTerms(int kind, int terms)
{
    std::unique_ptr<Function> function = CreateCurveFitFunction(kind);
    if (function)
        function->SetTermCount(terms);
    return function;
}

} // namespace

TEST(CurveFitFunctions, FactoryCountsAndWeighting)
{
    // parametersNew: as created; parametersTwoTerms: after SetTermCount(2).
    const struct
    {
        int code;
        bool made;
        // The difference between the two counts shows which kinds have terms. Code 12 goes from 1
        // to 7, one offset plus three parameters for each term; code 0 goes from 0 to 2, one
        // coefficient for each term; the others stay as they are.
        int parametersNew;
        int parametersTwoTerms;
        bool keepsWeighting;
    } cases[] = {
        { -1, false, 0, 0, false },
        { 0, true, 0, 2, true },
        { 1, true, 4, 4, false },
        { 2, true, 3, 3, false },
        { 3, true, 3, 3, false },
        { 4, true, 4, 4, false },
        { 5, true, 5, 5, false },
        { 6, true, 3, 3, false },
        { 7, true, 3, 3, false },
        { 8, true, 4, 4, false },
        { 9, true, 5, 5, false },
        { 10, true, 4, 4, false },
        { 11, true, 4, 4, false },
        { 12, true, 1, 7, false },
        { 13, true, 4, 4, false },
        { 14, true, 3, 3, false },
        { 15, true, 5, 5, false },
        { 16, false, 0, 0, false },
        { 17, true, 4, 4, false },
        { 18, true, 1, 7, false },
        { 19, false, 0, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::unique_ptr<Function> function = CreateCurveFitFunction(c.code);
        // Fatal on a mismatch, so the null that passes here is an expected one and the row ends
        // without being dereferenced.
        ASSERT_EQ(function != nullptr, c.made);
        if (!function)
            continue;
        EXPECT_EQ(function->GetType(), c.code);
        EXPECT_EQ(function->GetParameterCount(), c.parametersNew);
        EXPECT_EQ(function->GetTermCount(), 0);
        EXPECT_FALSE(function->IsWeighted());
        function->SetTermCount(2);
        EXPECT_EQ(function->GetParameterCount(), c.parametersTwoTerms);
        // Equal counts mark a kind without terms, which must go on reporting 0 after the request
        // for 2.
        EXPECT_EQ(function->GetTermCount(), c.parametersTwoTerms == c.parametersNew ? 0 : 2);
        function->SetWeighted(true);
        // Setting the flag is accepted for every kind but has an effect on code 0 alone; the
        // others still report unweighted.
        EXPECT_EQ(function->IsWeighted(), c.keepsWeighting);
    }
}

TEST(CurveFitFunctions, EdgesOfTheKinds)
{
    const double inf = std::numeric_limits<double>::infinity();
    // A new polynomial is 0 everywhere; with two terms it is the straight line p0 + p1·x.
    std::unique_ptr<Function> polynomial = CreateCurveFitFunction(Function::Polynomial);
    // An empty list is long enough here, as a polynomial without terms has no parameters.
    EXPECT_EQ(polynomial->Evaluate(5.0, {}), 0.0);
    polynomial->SetTermCount(2);
    EXPECT_EQ(polynomial->Evaluate(3.0, FitValues({ 1.5, -2.0 })), 1.5 - 6.0);
    EXPECT_EQ(polynomial->Evaluate(0.0, FitValues({ 1.5, -2.0 })), 1.5);

    // In a two-term sine p4 is the second amplitude and p5 its angular frequency.
    std::unique_ptr<Function> sine = MadeWithTerms(Function::Sine, 2);
    // The first term's amplitude p1 is 0, so only the second contributes: 3·sin(π·0.5) = 3.
    EXPECT_DOUBLE_EQ(sine->Evaluate(0.5, FitValues({ 0, 0, 0, 0, 3.0, M_PI, 0 })), 3.0);
    // The phase p6 = π turns the second term over: 3·sin(1.5π) = −3, and the offset 1 makes it −2.
    EXPECT_DOUBLE_EQ(sine->Evaluate(0.5, FitValues({ 1.0, 0, 0, 0, 3.0, M_PI, M_PI })), 1.0 - 3.0);

    // Outside the domain the C library's answer comes through.
    const struct
    {
        int kind;
        QVector<ZCurveFitParameter> parameters;
        double x;
        bool nan;
        // Read only when nan is false; the 0 in the NaN rows is a filler.
        double infinity;
    } outside[] = {
        { Function::LogNatural, FitValues({ 1, 2, 3, 0 }), 2.5, true, 0 },
        { Function::LogNatural, FitValues({ 1, 2, 3, 0 }), -10, true, 0 },
        // At x = p2 itself the logarithm of 0 is the infinity.
        { Function::LogNatural, FitValues({ 1, 2, 3, 0 }), 3, false, -inf },
        { Function::Inverse, FitValues({ 0, 1, 2 }), 2, false, inf },
        { Function::GaussianNormalized, FitValues({ 0, 0, 0 }), 1, true, 0 },
    };
    for (const auto& c : outside) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.x);
        const double y = CreateCurveFitFunction(c.kind)->Evaluate(c.x, c.parameters);
        // NaN compares unequal even to itself, so it needs its own check instead of EXPECT_EQ.
        if (c.nan)
            EXPECT_TRUE(std::isnan(y)) << y;
        else
            EXPECT_EQ(y, c.infinity);
    }

    // Names and built-in functions do not match one to one: 16 has a name though the factory
    // returns null for it, while 18 makes a function but has an empty name.
    EXPECT_EQ(CurveFitTypeNames.at(16), QStringLiteral("USER"));
    EXPECT_TRUE(CurveFitTypeNames.at(18).isEmpty());
}

// Each kind at three x, the values worked out from the formulas.
TEST(CurveFitFunctions, ValuesOfEveryKind)
{
    // As a rate, ln 2 turns e^(−x·ln 2) into 2^(−x), which keeps the expected values short enough
    // to check by hand.
    const double ln2 = M_LN2;
    const double quarterTurn = M_PI / 2;
    const double normal = 0.3989422804014327; // 1/√(2π)
    const struct
    {
        int kind;
        // 0 for the kinds that take no terms, where the call to SetTermCount changes nothing.
        int terms;
        QVector<ZCurveFitParameter> parameters;
        double x[3];
        double y[3];
    } cases[] = {
        // 1 + 2x + 3x²
        { Function::Polynomial, 3, FitValues({ 1, 2, 3 }), { 0, 1, -2 }, { 1, 6, 9 } },
        // 1 + 2(x − 1)²
        { Function::Power, 0, FitValues({ 1, 2, 1, 2 }), { 1, 2, 3 }, { 1, 3, 9 } },
        // 1 + 4/(x − 2)
        { Function::Inverse, 0, FitValues({ 1, 4, 2 }), { 3, 4, 0 }, { 5, 3, -1 } },
        // 1 + 4/(x − 2)²
        { Function::InverseSquare, 0, FitValues({ 1, 4, 2 }), { 3, 4, 0 }, { 5, 2, 2 } },
        // 8/(x − 1)³
        { Function::InverseNth, 0, FitValues({ 0, 8, 1, 3 }), { 2, 3, 5 }, { 8, 1, 0.125 } },
        // 1 + 3·2^(2(x − 1))
        { Function::Exponential, 0, FitValues({ 1, 3, 2, 1, 2 }), { 1, 2, 0.5 }, { 4, 13, 2.5 } },
        // 1 + 2·10^x
        { Function::ExponentialBase10, 0, FitValues({ 1, 2, 1 }), { 0, 1, -1 }, { 3, 21, 1.2 } },
        // 1 + 2·2^(−x)
        { Function::ExponentialNatural, 0, FitValues({ 1, 2, ln2 }), { 1, 2, -1 }, { 2, 1.5, 5 } },
        // 1 + 2(1 − 2^(−(x − 1)))
        { Function::InverseExponential, 0, FitValues({ 1, 2, ln2, 1 }), { 1, 2, 3 }, { 1, 2, 2.5 } },
        // 1 + 3·log2(2(x − 1))
        { Function::Log, 0, FitValues({ 1, 3, 2, 1, 2 }), { 1.5, 2, 5 }, { 1, 4, 10 } },
        // 2·log10(10(x − 1)) + 1
        { Function::LogBase10, 0, FitValues({ 2, 10, 1, 1 }), { 1.1, 2, 11 }, { 1, 3, 5 } },
        // 2·ln(x) + 1
        { Function::LogNatural, 0, FitValues({ 2, 1, 0, 1 }), { 1, M_E, M_E * M_E }, { 1, 3, 5 } },
        // 1 + 2·sin(πx/2)
        { Function::Sine, 1, FitValues({ 1, 2, quarterTurn, 0 }), { 0, 1, 3 }, { 1, 3, -1 } },
        // 2·e^(−(x − 1)²) + 0.5: the width 1/√2 makes 2·p2² one
        { Function::Gaussian, 0, FitValues({ 2, 1, M_SQRT1_2, 0.5 }),
            { 1, 1 + std::sqrt(ln2), 1 - std::sqrt(2 * ln2) }, { 2.5, 1.5, 1.0 } },
        // e^(−x²/2)/√(2π) + 1
        { Function::GaussianNormalized, 0, FitValues({ 0, 1, 1 }),
            { 0, std::sqrt(2 * ln2), -std::sqrt(4 * ln2) }, { 1 + normal, 1 + normal / 2, 1 + normal / 4 } },
        // 2·2^(−x)·sin(πx/2) + 1
        { Function::SineDamped, 0, FitValues({ 2, ln2, quarterTurn, 0, 1 }), { 0, 1, 3 }, { 1, 2, 0.75 } },
        // 1 + 2·cos²(πx/2)
        { Function::CosineSquared, 0, FitValues({ 1, 2, quarterTurn, 0 }), { 0, 1, 0.5 }, { 3, 1, 2 } },
        // 1 + 2·cosh(x·ln 2) = 1 + 2^x + 2^(−x)
        { Function::CosineHyperbolic, 1, FitValues({ 1, 2, ln2, 0 }), { 0, 1, -2 }, { 3, 3.5, 5.25 } },
    };
    for (const auto& c : cases) {
        std::unique_ptr<Function> function = MadeWithTerms(c.kind, c.terms);
        // Stops at a row whose list has the wrong length, before its values are compared.
        ASSERT_EQ(function->GetParameterCount(), c.parameters.size()) << c.kind;
        for (int i = 0; i < 3; ++i) {
            // The tolerance is relative above 1 and absolute below: 2.1e-11 for an expected 21,
            // but 1e-12 for 0.125.
            EXPECT_NEAR(
                function->Evaluate(c.x[i], c.parameters), c.y[i], 1e-12 * std::fmax(1.0, std::fabs(c.y[i])))
                << "kind " << c.kind << " at x = " << c.x[i];
        }
    }
}

// A list shorter than the function's parameters, as after a change of the term count that the owner
// has not followed yet, gives NaN rather than a read past the list.
TEST(CurveFitFunctions, ShortParameterListGivesNaN)
{
    for (int kind = 0; kind < Function::KindCount; ++kind) {
        // Three terms give the polynomial parameters to fall short of; without any, count − 1
        // would be a negative size. Its list here has 2 of 3 values, the sine's 9 of 10.
        std::unique_ptr<Function> function = MadeWithTerms(kind, 3);
        if (!function)
            continue;
        const int count = function->GetParameterCount();
        QVector<ZCurveFitParameter> parameters(count - 1);
        EXPECT_TRUE(std::isnan(function->Evaluate(1.0, parameters))) << kind;
    }
}

TEST(CurveFitFunctions, TermCountsStayWithinTheKindsMaximum)
{
    const struct
    {
        int kind;
        int requested;
        // The count after clamping to the range from 0 to the kind's maximum, 7 for the polynomial
        // and 4 for the sine and the hyperbolic cosine.
        int kept;
        bool logged;
    } cases[] = {
        { Function::Polynomial, 7, 7, false },
        { Function::Polynomial, 8, 7, true },
        { Function::Polynomial, -1, 0, true },
        { Function::Sine, 4, 4, false },
        { Function::Sine, 1000000000, 4, true },
        { Function::CosineHyperbolic, 5, 4, true },
        { Function::CosineHyperbolic, -2147483647 - 1, 0, true },
        // Kinds without terms ignore any count.
        { Function::Power, 1000000000, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " with " << c.requested);
        // Has to exist before the function is made, since the message comes from the SetTermCount
        // call inside MadeWithTerms.
        LogCapture log;
        std::unique_ptr<Function> function = MadeWithTerms(c.kind, c.requested);
        EXPECT_EQ(function->GetTermCount(), c.kept);
        EXPECT_EQ(log.Contains(QStringLiteral("SetTermCount")), c.logged);
        const int count = function->GetParameterCount();
        // A list sized by the reported count must be long enough, or the result would be NaN. An
        // unclamped sine request of 1000000000 would need 3000000001 parameters, more than a
        // 32-bit int holds.
        EXPECT_TRUE(std::isfinite(function->Evaluate(0.5, QVector<ZCurveFitParameter>(count))));
    }
}
