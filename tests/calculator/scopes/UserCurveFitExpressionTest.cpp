/*
 * Checks how a curve-fit formula typed by the user turns into an ordered list of parameters, one
 * of which may be picked as the independent variable. The fixture wires a parser to a function
 * table and two scopes; each test then sets a formula, usually picks the variable, and only then
 * asks for names, template or values. Indices always refer to the full list of names, whichever
 * variable is picked at the moment.
 */
#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/language/ZCalcFunctionTable.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZUserCurveFitExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "tests/support/calculator/PlacingParser.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

class UserCurveFit : public ::testing::Test
{
protected:
    // The table is in place before the function names are registered, and both scopes exist before
    // one is made current. The calculator scope chosen last is the state to which setting a
    // formula has to return.
    UserCurveFit()
    {
        mParser.SetFunctionTable(&mTable);
        mParser.RegisterFunctionNames();
        mParser.SetFunctionExcluded(ZCalcParserLib::FuncNeg, true);
        ZCalcScopeSet* scopes = ZCalcScopeSet::CreateScopeSet(&mParser);
        scopes->CreateScope(ZCalcScopeSet::ConstantsScope, true);
        scopes->CreateScope(ZCalcScopeSet::CalculatorScope, true);
        mParser.SetCurrentScope(ZCalcScopeSet::CalculatorScope);
    }

    QStringList Names(bool includeIndependent)
    {
        QStringList names;
        mFit.GetParameterNames(includeIndependent, names);
        return names;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // expression goes before the parser it points to, and the parser before its table.
    ZCalcFunctionTable mTable;
    PlacingParser mParser;
    ZUserCurveFitExpression mFit { &mParser };
};

} // namespace

TEST_F(UserCurveFit, ParametersInTheOrderOfTheFormula)
{
    mFit.SetExpression(QStringLiteral("A*exp(-k*t)+C"));
    // Names are listed by first appearance in the text, not by alphabet, and exp is not among them
    // because it is a function.
    EXPECT_EQ(Names(true), QStringList({ "A", "k", "t", "C" }));
    // As long as no independent variable is picked, leaving it out changes nothing and all four
    // names count.
    EXPECT_EQ(mFit.GetParameterCount(false), 4);
    EXPECT_EQ(mFit.SetIndependentVariable(QStringLiteral("t")), 2);
    EXPECT_EQ(mFit.GetParameterCount(false), 3);
    EXPECT_EQ(mFit.GetParameterCount(true), 4);
    EXPECT_EQ(Names(false), QStringList({ "A", "k", "C" }));
    // Back to the parser's own state once the formula is in.
    EXPECT_EQ(mParser.GetCurrentScope(), ZCalcScopeSet::CalculatorScope);
    EXPECT_TRUE(mParser.GetAllowMeasurements());
    // The scope used for reading the formula must be gone again afterwards, or its names would
    // stay visible to the parser.
    EXPECT_EQ(mParser.GetScope(ZUserCurveFitExpression::ScopeId), nullptr);
}

TEST_F(UserCurveFit, IndependentVariableSwitches)
{
    mFit.SetExpression(QStringLiteral("a*x+b"));
    // An unknown name gives -1 and picks nothing, so all three names still count as parameters.
    EXPECT_EQ(mFit.SetIndependentVariable(QStringLiteral("q")), -1);
    EXPECT_EQ(mFit.GetParameterCount(false), 3);
    EXPECT_EQ(mFit.SetIndependentVariable(QStringLiteral("x")), 1);
    // b is number 2 in the full list a, x, b although x is the independent variable at this
    // moment. The switch makes x an ordinary parameter again.
    EXPECT_EQ(mFit.SetIndependentVariable(QStringLiteral("b")), 2);
    EXPECT_EQ(Names(false), QStringList({ "a", "x" }));
    // This overload takes an index; with three names only 0 to 2 are valid.
    EXPECT_EQ(mFit.SetIndependentVariable(5), -1);
    EXPECT_EQ(mFit.SetIndependentVariable(0), 0);
    EXPECT_EQ(Names(false), QStringList({ "x", "b" }));

    // A new formula forgets the choice.
    mFit.SetExpression(QStringLiteral("m*x"));
    EXPECT_EQ(Names(false), QStringList({ "m", "x" }));
    // Without an independent variable there is nothing to put a placeholder for, so the template
    // is empty.
    EXPECT_TRUE(mFit.GetExpressionTemplate().isEmpty());
}

TEST_F(UserCurveFit, TemplateShowsTheVariableAsPlaceholder)
{
    mFit.SetExpression(QStringLiteral("A*exp(-k*t)+C"));
    ASSERT_EQ(mFit.SetIndependentVariable(QStringLiteral("t")), 2);
    const QString text = mFit.GetExpressionText(false);
    const QString pattern = mFit.GetExpressionTemplate();
    // The check for a bare letter works only because neither exp nor the other names contain a t;
    // keep that in mind when changing the formula.
    EXPECT_FALSE(pattern.contains(QLatin1Char('t'))) << pattern.toStdString();
    // The placeholder has the form QString::arg understands, so filling in the name must give back
    // the full text.
    EXPECT_EQ(pattern.arg(QStringLiteral("t")), text);
    // The variable keeps its name afterwards.
    EXPECT_EQ(Names(true).at(2), QStringLiteral("t"));
    EXPECT_EQ(mFit.GetExpressionText(false), text);
}

TEST_F(UserCurveFit, EvaluatesAsTheDirectComputation)
{
    mFit.SetExpression(QStringLiteral("A*exp(-k*t)+C"));
    ASSERT_EQ(mFit.SetIndependentVariable(QStringLiteral("t")), 2);
    // Values are matched to the full list A, k, t, C. The third one belongs to t and is ignored,
    // because the first argument of EvaluateExpression supplies it.
    const std::vector<double> parameters { 2.5, 0.75, 0.0, -1.25 };
    for (int i = 0; i < 100; ++i) {
        const double t = -3.0 + 0.1 * i;
        double y = 0.0;
        ASSERT_TRUE(mFit.EvaluateExpression(t, parameters, y)) << t;
        EXPECT_NEAR(y, 2.5 * std::exp(-0.75 * t) - 1.25, 1e-12) << t;
    }
    // Parameters beyond the vector count as 0.
    double y = 0.0;
    // Only A is given, so k and C are 0 and the result is 2 * exp(0) + 0 = 2.
    ASSERT_TRUE(mFit.EvaluateExpression(1.0, { 2.0 }, y));
    EXPECT_NEAR(y, 2.0, 1e-12);
}

TEST_F(UserCurveFit, ConstantsAreNoParameters)
{
    ZCalcSymbol* g = mParser.GetScope(ZCalcScopeSet::ConstantsScope)->LookupSymbol("g");
    ASSERT_NE(g, nullptr);
    // g has to be a constant before the formula is set, since the parameters are collected at that
    // point.
    g->stype = ZCalcSymbol::Constant;
    g->value = 9.81;
    mFit.SetExpression(QStringLiteral("g*t^2/2 + v*t"));
    EXPECT_EQ(Names(true), QStringList({ "t", "v" }));
    ASSERT_EQ(mFit.SetIndependentVariable(QStringLiteral("t")), 0);
    double y = 0.0;
    // The first value is the unused place of t and 3.0 belongs to v: 9.81 * 4 / 2 + 3 * 2 = 25.62.
    ASSERT_TRUE(mFit.EvaluateExpression(2.0, { 0.0, 3.0 }, y));
    EXPECT_NEAR(y, 9.81 * 2.0 + 6.0, 1e-12);
}

TEST_F(UserCurveFit, WithoutFormula)
{
    // Starts at 1 so that the 0 expected below proves the call has written it.
    ushort errorChar = 1;
    EXPECT_EQ(mFit.GetExpressionState(errorChar), 3);
    EXPECT_EQ(errorChar, 0);
    EXPECT_EQ(mFit.GetParameterCount(true), 0);
    EXPECT_TRUE(mFit.GetExpressionText(false).isEmpty());
    EXPECT_EQ(mFit.SetIndependentVariable(QStringLiteral("x")), -1);
    EXPECT_EQ(mFit.RenameIndependentVariable(QStringLiteral("x"), QStringLiteral("y")), -1);
    double y = 7.0;
    EXPECT_FALSE(mFit.EvaluateExpression(1.0, { 1.0 }, y));
    // A failed evaluation leaves the output as it was.
    EXPECT_EQ(y, 7.0);
    EXPECT_FALSE(Names(true).size());

    // Without a parser a formula can be set but has no effect: the state stays the same as with no
    // formula at all.
    ZUserCurveFitExpression unplaced(nullptr);
    unplaced.SetExpression(QStringLiteral("a*x"));
    EXPECT_EQ(unplaced.GetExpressionState(errorChar), 3);
}

TEST_F(UserCurveFit, RenamedVariableTakesThePlace)
{
    mFit.SetExpression(QStringLiteral("a*x+b"));
    ASSERT_EQ(mFit.SetIndependentVariable(QStringLiteral("x")), 1);
    EXPECT_EQ(mFit.RenameIndependentVariable(QStringLiteral("x"), QStringLiteral("s")), 1);
    EXPECT_EQ(Names(true), QStringList({ "a", "s", "b" }));
    // The new name keeps both the position and the role, so s is now the variable that is left
    // out.
    EXPECT_EQ(Names(false), QStringList({ "a", "b" }));
}
