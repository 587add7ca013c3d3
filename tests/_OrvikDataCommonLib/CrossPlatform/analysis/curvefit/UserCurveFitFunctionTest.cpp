#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/UserCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitFunctionFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/LinearModelFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/IUserCurveFitExpression.h"
#include "calculator/expressions/IUserCurveFitExpressionAccess.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/constants/DataModelNameTables.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CountingCurveFitServices.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitParameterValues.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace {

using Function = ZData::IDataCurveFitFunction;

// User fit functions from the calculation manager, reached as the program reaches it: through the
// services that the repository holds.
class UserCurveFit : public ::testing::Test
{
protected:
    UserCurveFit()
    {
        ZCalcManager::CreateInstance();
        // The function names come with the reset that every new experiment makes.
        ZCalcManager::Instance()->Reset();
        mServices = std::make_unique<CountingCurveFitServices>(ZCalcManager::Instance());
    }
    ~UserCurveFit() override
    {
        mServices.reset();
        ZCalcManager::DestroyInstance();
    }

    // A function whose formula the fit editor set, with x chosen as the independent variable.
    std::unique_ptr<UserCurveFitFunction> WithFormula(const QString& text, const QString& independent = "x")
    {
        std::unique_ptr<UserCurveFitFunction> function = CreateUserCurveFitFunction();
        ZCalcParserLib::IUserCurveFitExpressionAccess* access
            = ZCalcManager::Instance()->ToUserCurveFitExpressionAccess(function->GetExpression());
        if (access) {
            access->SetExpression(text);
            access->SetIndependentVariable(independent);
        }
        return function;
    }

    QStringList Names(const UserCurveFitFunction& function)
    {
        QStringList names;
        if (auto* access = ZCalcManager::Instance()->ToUserCurveFitExpressionAccess(function.GetExpression()))
            access->GetParameterNames(true, names);
        return names;
    }

    std::unique_ptr<CountingCurveFitServices> mServices;
};

} // namespace

TEST_F(UserCurveFit, FormulaFromTheCalculator)
{
    std::unique_ptr<UserCurveFitFunction> function = WithFormula(QStringLiteral("a*x+b"));
    ASSERT_EQ(mServices->created.size(), 1);
    EXPECT_EQ(function->GetExpression(), mServices->created.first());
    EXPECT_EQ(function->GetType(), Function::User);
    EXPECT_EQ(Names(*function), QStringList({ "a", "x", "b" }));
    EXPECT_EQ(function->GetParameterCount(), 3);
    // a = 2, x's own record (its value is the x evaluated at), b = 1.
    EXPECT_DOUBLE_EQ(function->Evaluate(3.0, FitValues({ 2.0, 99.0, 1.0 })), 7.0);
    EXPECT_DOUBLE_EQ(function->Evaluate(-0.5, FitValues({ 2.0, 99.0, 1.0 })), 0.0);

    // Terms and weighting are no part of a formula.
    function->SetTermCount(4);
    function->SetWeighted(true);
    EXPECT_EQ(function->GetTermCount(), 0);
    EXPECT_FALSE(function->IsWeighted());
    EXPECT_EQ(function->GetParameterCount(), 3);

    ZCalculationSupport::IUserCurveFitExpression* expression = function->GetExpression();
    function.reset();
    EXPECT_EQ(mServices->handedBack, QList<ZCalculationSupport::IUserCurveFitExpression*>({ expression }));
}

// A failed evaluation is NaN, so the fit sees no residual against a made-up 0.
TEST_F(UserCurveFit, FailedEvaluationIsNaN)
{
    std::unique_ptr<UserCurveFitFunction> ratio = WithFormula(QStringLiteral("a*(x-b)/(x-b)"));
    const QVector<ZCurveFitParameter> parameters = FitValues({ 3.0, 0.0, 2.0 });
    EXPECT_DOUBLE_EQ(ratio->Evaluate(1.0, parameters), 3.0);
    EXPECT_TRUE(std::isnan(ratio->Evaluate(2.0, parameters)));
    EXPECT_DOUBLE_EQ(ratio->Evaluate(2.5, parameters), 3.0);
    // A finite numerator over zero is the infinity the calculator computes, not a failure.
    std::unique_ptr<UserCurveFitFunction> inverse = WithFormula(QStringLiteral("a/(x-b)"));
    EXPECT_TRUE(std::isinf(inverse->Evaluate(2.0, parameters)));
    // A root of a negative number has no real value.
    std::unique_ptr<UserCurveFitFunction> root = WithFormula(QStringLiteral("sqrt(x-a)"));
    EXPECT_DOUBLE_EQ(root->Evaluate(7.0, FitValues({ 0.0, 3.0 })), 2.0);
    EXPECT_TRUE(std::isnan(root->Evaluate(2.0, FitValues({ 0.0, 3.0 }))));
}

// Formula texts come from the user and from files: what the calculator does not accept, or what leaves
// a fit nothing or too much to vary, makes a function without parameters that no fit evaluates.
TEST_F(UserCurveFit, UnusableFormulasGiveNoParameters)
{
    QString many = QStringLiteral("x");
    for (int i = 0; i < UserCurveFitFunction::MaxParameterCount; ++i)
        many += QStringLiteral("+p%1").arg(i);
    QString most = QStringLiteral("x");
    for (int i = 0; i < UserCurveFitFunction::MaxParameterCount - 1; ++i)
        most += QStringLiteral("+p%1").arg(i);
    const struct
    {
        QString text;
        int parameters;
    } cases[] = {
        { QStringLiteral("a*x+"), 0 },
        { QStringLiteral("a*x)+b"), 0 },
        { QString(), 0 },
        { QStringLiteral("3+4"), 0 },
        { QStringLiteral("x"), 0 },
        { many, 0 },
        { most, UserCurveFitFunction::MaxParameterCount },
        { QStringLiteral("k*x"), 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        LogCapture log;
        std::unique_ptr<UserCurveFitFunction> function = WithFormula(c.text);
        EXPECT_EQ(function->GetParameterCount(), c.parameters);
        EXPECT_EQ(function->GetParameterCount(), c.parameters);
        const QVector<ZCurveFitParameter> values(UserCurveFitFunction::MaxParameterCount + 1);
        if (c.parameters == 0) {
            EXPECT_TRUE(std::isnan(function->Evaluate(1.0, values)));
            // One line for the formula, not one per evaluation.
            EXPECT_EQ(log.Count(QStringLiteral("UserCurveFitFunction")), 1)
                << log.Lines().join('\n').toStdString();
        } else {
            EXPECT_TRUE(std::isfinite(function->Evaluate(1.0, values)));
            EXPECT_FALSE(log.Contains(QStringLiteral("UserCurveFitFunction")));
        }
    }
}

TEST_F(UserCurveFit, WithoutTheCalculatorsService)
{
    const struct
    {
        const char* name;
        bool calculations;
        bool expressions;
    } cases[] = {
        { "no calculation services", false, true },
        { "no expression service", true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mServices->mWithCalculations = c.calculations;
        mServices->mWithExpressionService = c.expressions;
        LogCapture log;
        std::unique_ptr<UserCurveFitFunction> function = CreateUserCurveFitFunction();
        EXPECT_EQ(function->GetExpression(), nullptr);
        EXPECT_EQ(function->GetParameterCount(), 0);
        EXPECT_TRUE(std::isnan(function->Evaluate(0.0, {})));
        EXPECT_TRUE(std::isnan(function->Evaluate(2.0, FitValues({ 1.0, 2.0 }))));
        EXPECT_TRUE(log.Contains(QStringLiteral("UserCurveFitFunction")));
    }
    EXPECT_TRUE(mServices->created.isEmpty());

    // The calculator gone by the time the function goes: nothing is handed back.
    mServices->mWithCalculations = true;
    mServices->mWithExpressionService = true;
    std::unique_ptr<UserCurveFitFunction> function = CreateUserCurveFitFunction();
    ASSERT_NE(function->GetExpression(), nullptr);
    mServices->mWithExpressionService = false;
    function.reset();
    EXPECT_TRUE(mServices->handedBack.isEmpty());
}

// Every kind with its name and its parameters, as the fit editor lists them. An "offset" parameter
// raises the curve by what it is raised: that is how a person recognises it.
TEST_F(UserCurveFit, KindNamesAndParameters)
{
    const struct
    {
        int kind;
        int terms;
        const char* name;
        QStringList parameters;
    } cases[] = {
        { 0, 3, "POLYNOMIAL", { "offset", "coefficient of x", "coefficient of x²" } },
        { 1, 0, "POWER", { "offset", "scale", "shift", "exponent" } },
        { 2, 0, "INVERSE", { "offset", "scale", "shift" } },
        { 3, 0, "INVERSE_SQUARE", { "offset", "scale", "shift" } },
        { 4, 0, "INVERSE_NTH", { "offset", "scale", "shift", "exponent" } },
        { 5, 0, "EXPONENTIAL", { "offset", "scale", "rate", "shift", "base" } },
        { 6, 0, "EXPONENTIAL_BASE_10", { "offset", "scale", "rate" } },
        { 7, 0, "EXPONENTIAL_NATURAL", { "offset", "scale", "decay rate" } },
        { 8, 0, "INVERSE_EXPONENTIAL", { "offset", "rise", "rate", "start" } },
        { 9, 0, "LOG", { "offset", "scale", "rate", "shift", "base" } },
        { 10, 0, "LOG_BASE_10", { "scale", "rate", "shift", "offset" } },
        { 11, 0, "LOG_NATURAL", { "scale", "rate", "shift", "offset" } },
        { 12, 1, "SINE", { "offset", "amplitude", "angular frequency", "phase" } },
        { 13, 0, "GAUSSIAN", { "height", "centre", "width", "offset" } },
        { 14, 0, "GAUSSIAN_NORMALIZED", { "centre", "offset", "width" } },
        { 15, 0, "SINE_DAMPED", { "amplitude", "damping rate", "angular frequency", "phase", "offset" } },
        { 16, 0, "USER", { "a", "x", "b" } },
        { 17, 0, "COSINE_SQUARED", { "offset", "amplitude", "angular frequency", "phase" } },
        { 18, 1, "", { "offset", "amplitude", "rate", "phase" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Function> function;
        if (c.kind == Function::User) {
            std::unique_ptr<UserCurveFitFunction> user = WithFormula(QStringLiteral("a*x+b"));
            EXPECT_EQ(Names(*user), c.parameters);
            function = std::move(user);
        } else {
            function = CreateCurveFitFunction(c.kind);
            function->SetTermCount(c.terms);
        }
        EXPECT_EQ(function->GetType(), c.kind);
        EXPECT_EQ(CurveFitTypeNames.at(c.kind), QString::fromUtf8(c.name));
        ASSERT_EQ(function->GetParameterCount(), c.parameters.size());
        QVector<ZCurveFitParameter> values(c.parameters.size());
        for (ZCurveFitParameter& value : values)
            value.mValue = 0.5;
        const int offset = c.parameters.indexOf(QStringLiteral("offset"));
        if (offset < 0)
            continue;
        for (double x : { 1.5, 3.0, 7.25 }) {
            const double before = function->Evaluate(x, values);
            values[offset].mValue += 1.0;
            EXPECT_NEAR(function->Evaluate(x, values) - before, 1.0, 1e-12) << x;
            values[offset].mValue -= 1.0;
        }
    }
}

// Whether a model is solved directly is read from the model: a formula's tree is a sum of free
// parameters times expressions of x (a locked parameter counting as its number), a built-in kind by
// the parameters that enter it as factors. Never from values: a Gaussian far from x = 0 stays no
// linear model.
TEST_F(UserCurveFit, LinearModelsAreKnownFromTheirFormOnly)
{
    struct Formula
    {
        const char* mText;
        std::vector<const char*> mLocked;
        bool mLinear;
    };
    const Formula formulas[] = {
        { "a*x+b", {}, true },
        { "c*x^2+b*x+a", {}, true },
        { "a*sin(x)+b*cos(x)+3", {}, true },
        { "(a+b)*x", {}, true },
        { "a/x+b/2", {}, true },
        { "-(a*x)+2*b*x*x", {}, true },
        { "a*exp(-k*x)", {}, false },
        { "a*exp(-k*x)", { "k" }, true },
        { "a*b*x", {}, false },
        { "x/a", {}, false },
        { "a^2*x", {}, false },
        { "sqrt(a)*x", {}, false },
        { "b1/b2*exp(-0.5*((x-b3)/b2)^2)", {}, false },
    };
    for (const Formula& f : formulas) {
        SCOPED_TRACE(f.mText);
        std::unique_ptr<UserCurveFitFunction> function = WithFormula(QString::fromUtf8(f.mText));
        const QStringList names = Names(*function);
        QVector<ZCurveFitParameter> values(names.size());
        for (int i = 0; i < names.size(); ++i) {
            values[i].mValue = 0.5;
            values[i].mLocked = names[i] == QLatin1String("x");
            for (const char* locked : f.mLocked)
                values[i].mLocked = values[i].mLocked || names[i] == QLatin1String(locked);
        }
        EXPECT_EQ(LinearModelFit::IsLinear(*function, values), f.mLinear);
    }

    struct Kind
    {
        const char* mName;
        int mKind;
        int mTerms;
        std::vector<int> mLocked;
        bool mLinear;
    };
    const Kind kinds[] = {
        { "polynomial", Function::Polynomial, 4, {}, true },
        { "Gaussian", Function::Gaussian, 0, {}, false },
        { "Gaussian of fixed centre and width", Function::Gaussian, 0, { 1, 2 }, true },
        { "inverse", Function::Inverse, 0, {}, false },
        { "inverse of fixed shift", Function::Inverse, 0, { 2 }, true },
        { "sine of fixed frequency and phase", Function::Sine, 1, { 2, 3 }, true },
        { "sine", Function::Sine, 1, { 3 }, false },
        { "natural logarithm of fixed rate and shift", Function::LogNatural, 0, { 1, 2 }, true },
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.mName);
        std::unique_ptr<Function> function = CreateCurveFitFunction(k.mKind);
        if (k.mTerms > 0)
            function->SetTermCount(k.mTerms);
        QVector<ZCurveFitParameter> values(function->GetParameterCount());
        for (int index : k.mLocked)
            values[index].mLocked = true;
        EXPECT_EQ(LinearModelFit::IsLinear(*function, values), k.mLinear);
    }
}
