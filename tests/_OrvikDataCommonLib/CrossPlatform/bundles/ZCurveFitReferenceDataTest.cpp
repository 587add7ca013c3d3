// Fits of published reference data sets against their certified values: parameters, standard
// deviations and residual sums to the digits each reaches, the status each reports, formulas typed as
// a user types them into the fit editor.
#include "tests/_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitParameterValues.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/bundles/CurveFitFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/bundles/CurveFitReferenceData.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitFunctionFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/UserCurveFitFunction.h"
#include "calculator/expressions/IUserCurveFitExpressionAccess.h"
#include "calculator/manager/ZCalcManager.h"

#include <QMap>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
using Function = ZData::IDataCurveFitFunction;
namespace Data = CurveFitReferenceData;

// The log relative error: the digits a value shares with the certified one (15 at most).
double Digits(double value, double certified)
{
    // Equal values would give an error of 0, whose logarithm is infinite, so they take the cap of
    // 15 directly.
    if (value == certified)
        return 15.0;
    // A certified 0 has no relative error, so the absolute size is scored instead: 1e-9 against 0
    // gives 9 digits, as 1.001 against 1 gives 3.
    const double error = certified != 0.0 ? std::fabs((value - certified) / certified) : std::fabs(value);
    // The check for a finite error matters because std::min(15.0, NaN) returns 15.0, which would
    // score a NaN result as perfect; it scores 0 here. An error above 1 gives a negative score, so
    // it fails a digit limit too.
    return std::isfinite(error) ? std::min(15.0, -std::log10(error)) : 0.0;
}

// Formulas need the calculator to be parsed and evaluated, so each test gets a freshly reset
// ZCalcManager whose services are handed to the repository. The formulas live in the fixture,
// because the fit refers to them after the call that made them has returned.
class ReferenceFitTest : public CurveFitTest
{
protected:
    void SetUp() override
    {
        CurveFitTest::SetUp();
        ZCalcManager::CreateInstance();
        ZCalcManager::Instance()->Reset();
        mRepository->SetCalculationServices(ZCalcManager::Instance()->GetCalculationServices());
    }
    void TearDown() override
    {
        // The order matters: the fit lets go of its function before the formulas are destroyed,
        // and the repository drops the calculation services before the manager that provides them
        // goes. The base class comes last because mRepository and mFit belong to it. mFit may be
        // null if the test never made a fit.
        if (mFit)
            mFit->SetFitFunction(nullptr);
        mFormulas.clear();
        mRepository->SetCalculationServices(nullptr);
        ZCalcManager::DestroyInstance();
        CurveFitTest::TearDown();
    }

    // The formula as the fit editor sets it, with x as the independent variable.
    UserCurveFitFunction& Formula(const QString& text)
    {
        // The vector holds pointers, so the returned reference stays valid while later calls add
        // formulas, up to the clear in TearDown.
        mFormulas.push_back(CreateUserCurveFitFunction());
        UserCurveFitFunction& function = *mFormulas.back();
        if (auto* access
            = ZCalcManager::Instance()->ToUserCurveFitExpressionAccess(function.GetExpression())) {
            access->SetExpression(text);
            access->SetIndependentVariable(QStringLiteral("x"));
        }
        return function;
    }
    // The formula's records by name, x's own locked as the editor locks it.
    static QStringList Names(const UserCurveFitFunction& function)
    {
        // The order of this list is the order of the fit's records: Start builds the records from
        // it and ValueOf turns a name back into an index with it, so both must ask for the same
        // names. Without access to the expression the list is empty.
        QStringList names;
        if (auto* access = ZCalcManager::Instance()->ToUserCurveFitExpressionAccess(function.GetExpression()))
            access->GetParameterNames(true, names);
        return names;
    }
    // Builds one record for each name, x included, since the fit expects its parameters to line up
    // with the formula's own list.
    static QVector<ZCurveFitParameter> Start(
        const UserCurveFitFunction& function, const QMap<QString, double>& values)
    {
        QVector<ZCurveFitParameter> records;
        for (const QString& name : Names(function)) {
            ZCurveFitParameter record;
            // A name missing from the map starts at 777, as x does in these tests. The polynomial
            // test passes an empty map, so all its coefficients start there, which a direct
            // solution must not depend on.
            record.mValue = values.value(name, 777.0);
            record.mLocked = name == QLatin1String("x");
            records.append(record);
        }
        return records;
    }
    // Looks a result up by name because the formula's list also holds x and need not follow b0,
    // b1, b2. An unknown name or a short result gives NaN, which Digits scores as 0, so a
    // comparison by digits then fails rather than reading out of range.
    static double ValueOf(const UserCurveFitFunction& function, const QVector<ZCurveFitParameter>& fitted,
        const QString& name, bool uncertainty = false)
    {
        const int index = Names(function).indexOf(name);
        if (index < 0 || index >= fitted.size())
            return std::nan("");
        return uncertainty ? fitted[index].mUncertainty : fitted[index].mValue;
    }
    void Load(const double* x, const double* y, int count)
    {
        // The source is shared by all sets of a test, so the points of the previous one have to go
        // first.
        mSource.Clear();
        for (int i = 0; i < count; ++i)
            mSource.Append(x[i], y[i]);
    }
    // The mean squared error divides by the number of points, not by the degrees of freedom, so
    // multiplying by that number gives back the residual sum: for the 6 points of BoxBOD, a mean
    // of about 194.67 stands for 1168.0.
    double ResidualSquares() const { return mFit->GetMeanSquaredError() * mSource.mX.size(); }

    std::vector<std::unique_ptr<UserCurveFitFunction>> mFormulas;
};

// One polynomial data set with its certified answer. The arrays are borrowed and must hold mCount
// numbers; mValues and mDeviations hold mDegree + 1 entries each, the constant term first.
struct LinearSet
{
    const char* mName;
    const double* mX;
    const double* mY;
    int mCount;
    int mDegree;
    std::vector<double> mValues;
    // An entry of 0 marks data that lie exactly on the polynomial; the test then checks an
    // absolute bound, not digits.
    std::vector<double> mDeviations;
    double mResidualDeviation;
};

// Degree 2 gives "b0+b1*x+b2*x^2". One arg call fills both places of %1, so the coefficient's
// index and the power cannot drift apart.
QString PolynomialFormula(int degree)
{
    QString text = QStringLiteral("b0");
    for (int k = 1; k <= degree; ++k)
        text += k == 1 ? QStringLiteral("+b1*x") : QStringLiteral("+b%1*x^%1").arg(k);
    return text;
}

} // namespace

// Polynomials typed as formulas are solved directly, as the built-in polynomial is: no minimiser,
// status 0, and the certified digits.
TEST_F(ReferenceFitTest, LinearSetsTypedAsFormulasKeepTheirCertifiedDigits)
{
    static double wamplerX[21];
    for (int i = 0; i < 21; ++i)
        wamplerX[i] = i;
    // Degree 5 has six coefficients, b0 to b5.
    const std::vector<double> ones(6, 1.0);
    // Wampler3, 4 and 5 share the same exact coefficients while their deviations grow by 100 each
    // time (2152.3, 215232.6, 21523262.5 for b0), so they show how well the same answer survives
    // ever larger residuals.
    const LinearSet sets[] = {
        { "Filip", Data::FilipX, Data::FilipY, 82, 10,
            { -1467.48961422980, -2772.17959193342, -2316.37108160893, -1127.97394098372, -354.478233703349,
                -75.1242017393757, -10.8753180355343, -1.06221498588947, -0.670191154593408e-01,
                -0.246781078275479e-02, -0.402962525080404e-04 },
            { 298.084530995537, 559.779865474950, 466.477572127796, 227.204274477751, 71.6478660875927,
                15.2897178747400, 2.23691159816033, 0.221624321934227, 0.142363763154724e-01,
                0.535617408889821e-03, 0.896632837373868e-05 },
            0.334801051324544e-02 },
        { "Wampler1", wamplerX, Data::Wampler1Y, 21, 5, ones, std::vector<double>(6, 0.0), 0.0 },
        { "Wampler2", wamplerX, Data::Wampler2Y, 21, 5, { 1.0, 0.1, 0.01, 0.001, 1e-4, 1e-5 },
            std::vector<double>(6, 0.0), 0.0 },
        { "Wampler3", wamplerX, Data::Wampler3Y, 21, 5, ones,
            { 2152.32624678170, 2363.55173469681, 779.343524331583, 101.475507550350, 5.64566512170752,
                0.112324854679312 },
            2360.14502379268 },
        { "Wampler4", wamplerX, Data::Wampler4Y, 21, 5, ones,
            { 215232.624678170, 236355.173469681, 77934.3524331583, 10147.5507550350, 564.566512170752,
                11.2324854679312 },
            236014.502379268 },
        { "Wampler5", wamplerX, Data::Wampler5Y, 21, 5, ones,
            { 21523262.4678170, 23635517.3469681, 7793435.24331583, 1014755.07550350, 56456.6512170752,
                1123.24854679312 },
            23601450.2379268 },
    };
    for (const LinearSet& set : sets) {
        SCOPED_TRACE(set.mName);
        Load(set.mX, set.mY, set.mCount);
        UserCurveFitFunction& formula = Formula(PolynomialFormula(set.mDegree));
        ASSERT_TRUE(Fit(formula, Start(formula, {})));
        EXPECT_EQ(mFit->GetFitStatus(), 0);
        EXPECT_EQ(mLog->mEvaluations, 0) << "solved directly";
        const QVector<ZCurveFitParameter> fitted = mFit->GetParameters();
        // Both start at the cap of Digits and are only lowered, so they end as the worst
        // coefficient's score. With all certified deviations 0 the second stays at 15 and its
        // limit below holds trivially; the bound inside the loop does the checking for those sets.
        double leastValue = 15.0, leastDeviation = 15.0;
        for (int k = 0; k <= set.mDegree; ++k) {
            const QString name = QStringLiteral("b%1").arg(k);
            const double value = ValueOf(formula, fitted, name);
            const double deviation = ValueOf(formula, fitted, name, true);
            leastValue = std::min(leastValue, Digits(value, set.mValues[size_t(k)]));
            // The bound scales with the coefficient: for b5 = 1e-5 of Wampler2 it is 1e-14, for a
            // coefficient of 1 it is 1e-9.
            if (set.mDeviations[size_t(k)] == 0.0)
                EXPECT_LE(deviation, 1e-9 * std::fabs(set.mValues[size_t(k)])) << name.toStdString();
            else
                leastDeviation = std::min(leastDeviation, Digits(deviation, set.mDeviations[size_t(k)]));
        }
        // The residual deviation divides by the points left over after the coefficients: 82 − 11 =
        // 71 for Filip, 21 − 6 = 15 for the Wampler sets. The locked x takes no degree of freedom.
        const int free = set.mDegree + 1;
        const double residualDeviation = std::sqrt(ResidualSquares() / (set.mCount - free));
        // Printed ahead of the checks, so the digits reached can be read whether or not the limits
        // hold.
        std::printf("digits %s: values %.1f, deviations %.1f, residual deviation %.1f\n", set.mName,
            leastValue, leastDeviation, Digits(residualDeviation, set.mResidualDeviation));
        EXPECT_GE(leastValue, 7.0);
        EXPECT_GE(leastDeviation, 7.0);
        if (set.mResidualDeviation == 0.0)
            EXPECT_LE(residualDeviation, 1e-9);
        else
            EXPECT_GE(Digits(residualDeviation, set.mResidualDeviation), 7.0);
    }
}

// The quadratic of x in the millions typed as a formula gives what the built-in polynomial gives:
// y = 7 − 3x + 2x² plus residuals orthogonal to 1, k and k², so the coefficients are exact.
TEST_F(ReferenceFitTest, AQuadraticFarFromZeroTypedAsAFormulaKeepsItsDigits)
{
    // Here s2 = 770 and s4 = 50666, so the residual is 770·k³ − 50666·k. It is odd in k, hence
    // orthogonal to 1 and k², and its product with k sums to s2·s4 − s4·s2 = 0.
    long double s2 = 0.0L, s4 = 0.0L;
    for (int k = -10; k <= 10; ++k) {
        s2 += k * k;
        s4 += std::pow(k, 4);
    }
    for (int k = -10; k <= 10; ++k) {
        const long double x = 1e6L + k;
        // All terms are integers and y stays near 2·10¹², well below 2⁵³, so the conversion to
        // double loses nothing and the coefficients remain the exact solution.
        mSource.Append(double(x), double(7.0L - 3.0L * x + 2.0L * x * x + s2 * k * k * k - s4 * k));
    }
    auto builtIn = CreateCurveFitFunction(Function::Polynomial);
    builtIn->SetTermCount(3);
    ASSERT_TRUE(Fit(*builtIn, FitValues({ 0.0, 0.0, 1.0 })));
    // Kept before the next fit replaces the results: its uncertainties are the reference for those
    // of the formula.
    const QVector<ZCurveFitParameter> polynomial = mFit->GetParameters();
    // Written out of order, with a constant factor: the terms are read from the formula's tree.
    UserCurveFitFunction& formula = Formula(QStringLiteral("c*x^2+b*x+a"));
    // Only c gets a start; a and b begin at 777.
    ASSERT_TRUE(Fit(formula, Start(formula, { { "c", 1.0 } })));
    EXPECT_EQ(mFit->GetFitStatus(), 0);
    EXPECT_EQ(mLog->mEvaluations, 0);
    const QVector<ZCurveFitParameter> fitted = mFit->GetParameters();
    // Listed by rising power, so that index k means the same term here, in exact and in the
    // built-in polynomial's records, whatever order the formula names them in.
    const char* names[] = { "a", "b", "c" };
    const double exact[] = { 7.0, -3.0, 2.0 };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(names[k]);
        EXPECT_GE(Digits(ValueOf(formula, fitted, names[k]), exact[k]), 10.0);
        EXPECT_GE(Digits(ValueOf(formula, fitted, names[k], true), polynomial[k].mUncertainty), 10.0);
    }
}

// Eckerle4 typed as a formula from both published starts, and with the built-in Gaussian from the
// values the program takes from the data (its offset locked at 0; b1 = amplitude·width): converged,
// with the certified digits, or reported as not converged.
TEST_F(ReferenceFitTest, Eckerle4ReachesItsCertifiedValuesOrSaysItDidNotConverge)
{
    // In the order b1, b2, b3, the peak being b1/b2 high, b2 wide and centred at b3.
    const double certified[] = { 1.5543827178, 4.0888321754, 451.54121844 };
    const double deviations[] = { 1.5408051163e-02, 4.6803020753e-02, 4.6800518816e-02 };
    const double squares = 1.4635887487e-03;
    Load(Data::Eckerle4X, Data::Eckerle4Y, 35);
    struct Begin
    {
        const char* mName;
        double mB1, mB2, mB3;
        // Chooses the checks for a row: a converged status with six digits, or one of the statuses
        // for a fit that did not converge.
        bool mConverges;
    };
    const Begin starts[] = { { "start 1", 1.0, 10.0, 500.0, true }, { "start 2", 1.5, 5.0, 450.0, true } };
    for (const Begin& start : starts) {
        SCOPED_TRACE(start.mName);
        UserCurveFitFunction& formula = Formula(QStringLiteral("b1/b2*exp(-0.5*((x-b3)/b2)^2)"));
        ASSERT_TRUE(
            Fit(formula, Start(formula, { { "b1", start.mB1 }, { "b2", start.mB2 }, { "b3", start.mB3 } })));
        const int status = mFit->GetFitStatus();
        const QVector<ZCurveFitParameter> fitted = mFit->GetParameters();
        double leastValue = 15.0, leastDeviation = 15.0;
        for (int k = 0; k < 3; ++k) {
            const QString name = QStringLiteral("b%1").arg(k + 1);
            // Negating b1 and b2 together leaves b1/b2 and the squared term unchanged, so the fit
            // may end on either sign and only the sizes are compared. The deviations need no such
            // care.
            leastValue
                = std::min(leastValue, Digits(std::fabs(ValueOf(formula, fitted, name)), certified[k]));
            leastDeviation
                = std::min(leastDeviation, Digits(ValueOf(formula, fitted, name, true), deviations[k]));
        }
        std::printf("digits Eckerle4 %s: status %d, values %.1f, deviations %.1f, residual squares %.1f\n",
            start.mName, status, leastValue, leastDeviation, Digits(ResidualSquares(), squares));
        if (start.mConverges) {
            EXPECT_TRUE(status >= 1 && status <= 3) << status;
            EXPECT_GE(leastValue, 6.0);
            EXPECT_GE(leastDeviation, 6.0);
            EXPECT_GE(Digits(ResidualSquares(), squares), 6.0);
        } else {
            EXPECT_TRUE(status == 4 || status == 8 || status == 5) << status;
        }
    }

    // The built-in Gaussian, a·exp(−(x − c)²/(2w²)) + offset: not linear with its centre and width free.
    auto gaussian = CreateCurveFitFunction(Function::Gaussian);
    // The second list names the values the program estimates from the data. The offset is left out
    // of it and locked, so three parameters are free, as in the formula, and the results can be
    // compared.
    QVector<ZCurveFitParameter> values = FitValues({ 1, 1, 1, 0 }, { 0, 1, 2 });
    values[3].mLocked = true;
    ASSERT_TRUE(Fit(*gaussian, values));
    const int status = mFit->GetFitStatus();
    EXPECT_TRUE(status >= 1 && status <= 3) << status;
    EXPECT_GT(mLog->mEvaluations, 0) << "fitted by the minimiser";
    const QVector<ZCurveFitParameter> p = mFit->GetParameters();
    // The width enters the curve only as a square, so its sign is arbitrary.
    const double width = std::fabs(p[2].mValue);
    std::printf(
        "digits Eckerle4 built-in Gaussian: status %d, b1 %.1f, b2 %.1f, b3 %.1f, deviations %.1f %.1f, "
        "residual squares %.1f\n",
        status, Digits(p[0].mValue * width, certified[0]), Digits(width, certified[1]),
        Digits(p[1].mValue, certified[2]), Digits(p[2].mUncertainty, deviations[1]),
        Digits(p[1].mUncertainty, deviations[2]), Digits(ResidualSquares(), squares));
    // The built-in records run amplitude, centre, width, offset, so p[2] answers to b2 and p[1] to
    // b3. The height is b1/b2, about 0.380, so b1 is the amplitude times the width. Its deviation
    // is not compared, as that of a product would also need the covariance of the two.
    EXPECT_GE(Digits(p[0].mValue * width, certified[0]), 6.0);
    EXPECT_GE(Digits(width, certified[1]), 6.0);
    EXPECT_GE(Digits(p[1].mValue, certified[2]), 6.0);
    EXPECT_GE(Digits(p[2].mUncertainty, deviations[1]), 6.0);
    EXPECT_GE(Digits(p[1].mUncertainty, deviations[2]), 6.0);
    EXPECT_GE(Digits(ResidualSquares(), squares), 6.0);
}

// A spectrum line at 450 nm and a pulse at 45 s, every parameter of the built-in Gaussian free and
// estimated by the program: on data far from x = 0 the curves are no linear model, and the minimiser
// gives the peaks back.
TEST_F(ReferenceFitTest, GaussianPeaksFarFromZeroAreFitted)
{
    // The curve to sample and, at the same time, the answer the fit has to return; mFrom and mTo
    // are both sampled.
    struct Peak
    {
        const char* mName;
        double mFrom, mTo;
        int mPoints;
        double mAmplitude, mCentre, mWidth, mOffset;
    };
    const Peak peaks[] = { { "a line at 450 nm", 400.0, 500.0, 101, 0.37, 450.0, 4.0, 0.002 },
        { "a pulse at 45 s", 30.0, 60.0, 101, 2.5, 45.0, 1.5, -0.1 } };
    auto gaussian = CreateCurveFitFunction(Function::Gaussian);
    for (const Peak& peak : peaks) {
        SCOPED_TRACE(peak.mName);
        mSource.Clear();
        for (int i = 0; i < peak.mPoints; ++i) {
            // Dividing by mPoints − 1 puts the last point on mTo: 101 points from 400 to 500 lie 1
            // apart, those from 30 to 60 lie 0.3 apart, and the point with i = 50 falls on the
            // centre in both.
            const double x = peak.mFrom + (peak.mTo - peak.mFrom) * i / (peak.mPoints - 1);
            const double z = (x - peak.mCentre) / peak.mWidth;
            // No noise is added, which is what allows limits as tight as 1e-8.
            mSource.Append(x, peak.mAmplitude * std::exp(-0.5 * z * z) + peak.mOffset);
        }
        ASSERT_TRUE(Fit(*gaussian, FitValues({ 1, 1, 1, 1 }, { 0, 1, 2, 3 })));
        const int status = mFit->GetFitStatus();
        EXPECT_TRUE(status >= 1 && status <= 3) << status;
        EXPECT_GT(mLog->mEvaluations, 0);
        const QVector<ZCurveFitParameter> p = mFit->GetParameters();
        EXPECT_NEAR(p[0].mValue, peak.mAmplitude, 1e-8 * peak.mAmplitude);
        EXPECT_NEAR(p[1].mValue, peak.mCentre, 1e-8 * peak.mCentre);
        EXPECT_NEAR(std::fabs(p[2].mValue), peak.mWidth, 1e-8 * peak.mWidth);
        // An absolute limit, unlike the others: the offset may be negative, as −0.1 is, and a
        // limit scaled by it would be negative too.
        EXPECT_NEAR(p[3].mValue, peak.mOffset, 1e-8);
    }
}

namespace {

struct NonlinearStart
{
    const char* mName;
    // In the order b1, b2, …; the test makes the names from the index.
    std::vector<double> mValues;
};

// A fit of the formula from a start: converged with the digits asked for, or reported as not converged
// (never a converged status short of the minimum). The digits reached are printed.
struct NonlinearOutcome
{
    // No fit reports −1, so an outcome never filled in matches neither group of statuses; the
    // digits start at the cap and are lowered to the worst parameter's.
    int mStatus = -1;
    double mValueDigits = 15.0;
    double mDeviationDigits = 15.0;
    double mSquaresDigits = 15.0;
};

} // namespace

// Bennett5's model and published starts over its span of x, with a residual of its size made
// orthogonal to the model's derivatives at the certified values, which are then the exact minimum: the
// valley is as long and flat as the published set's. BoxBOD as published.
TEST_F(ReferenceFitTest, HardNonlinearSetsReachSixDigitsFromBothStartsOrSayTheyDidNotConverge)
{
    const std::vector<double> bennett = { -2.5235058043e+03, 4.6736564644e+01, 9.3218483193e-01 };
    const int count = 154;
    std::vector<long double> x(count), f(count), r(count);
    std::vector<std::vector<long double>> columns(3, std::vector<long double>(count));
    // A fixed seed makes the residual, and with it the minimum and its deviations, the same on
    // every run.
    uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < count; ++i) {
        // The power 0.6 spaces the points unevenly from 7.447168 to 11.95: the first step is about
        // 0.22, the last about 0.018.
        x[i] = 7.447168L + (11.95L - 7.447168L) * std::pow(i / (count - 1.0L), 0.6L);
        // The base runs from about 54.2 to 58.7, so the fractional power and the logarithm below
        // are defined.
        const long double base = bennett[1] + x[i];
        const long double power = std::pow(base, -1.0L / bennett[2]);
        f[i] = bennett[0] * power;
        // The derivatives of b1·(b2 + x)^(−1/b3) by b1, b2 and b3 at the certified values. If the
        // residual is orthogonal to all three, the gradient of the sum of squares is 0 there.
        columns[0][i] = power;
        columns[1][i] = bennett[0] * (-1.0L / bennett[2]) * power / base;
        columns[2][i] = f[i] * std::log(base) / (bennett[2] * bennett[2]);
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits over 2⁵² give [0, 2), so less 1 and scaled, r lies in [−1.86e-3,
        // 1.86e-3) before the projection.
        r[i] = 1.86e-3L * (double(state >> 11) / 4503599627370496.0 - 1.0);
    }
    // Gram-Schmidt twice over the three columns: what is left of r is orthogonal to each.
    std::vector<std::vector<long double>> q = columns;
    // The three columns are nearly parallel over this short span of x, so one pass leaves rounding
    // errors that are large next to what remains of a column; the second pass removes them.
    for (int pass = 0; pass < 2; ++pass) {
        for (int j = 0; j < 3; ++j) {
            // Only the columns before j are taken out; they are already normalised in this pass,
            // so the dot product is the whole coefficient.
            for (int k = 0; k < j; ++k) {
                long double dot = 0.0L;
                for (int i = 0; i < count; ++i)
                    dot += q[k][i] * q[j][i];
                for (int i = 0; i < count; ++i)
                    q[j][i] -= dot * q[k][i];
            }
            long double norm = 0.0L;
            for (int i = 0; i < count; ++i)
                norm += q[j][i] * q[j][i];
            for (int i = 0; i < count; ++i)
                q[j][i] /= std::sqrt(norm);
        }
        // With orthonormal columns the parts of r can be removed one after another without
        // bringing an earlier one back.
        for (int j = 0; j < 3; ++j) {
            long double dot = 0.0L;
            for (int i = 0; i < count; ++i)
                dot += q[j][i] * r[i];
            for (int i = 0; i < count; ++i)
                r[i] -= dot * q[j][i];
        }
    }
    // The sets below keep plain pointers to these vectors, so they must not be resized or go out
    // of scope before the last fit.
    std::vector<double> bx(count), by(count);
    long double squares = 0.0L;
    for (int i = 0; i < count; ++i) {
        bx[i] = double(x[i]);
        by[i] = double(f[i] + r[i]);
        squares += r[i] * r[i];
    }
    // The deviations (JᵀJ)⁻¹·s² at the minimum, by the cofactors of the 3 × 3 matrix.
    long double g[3][3] = {};
    // JᵀJ from the derivatives as they were before the orthogonalisation, since the deviations
    // belong to b1, b2 and b3 themselves.
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < count; ++i)
                g[j][k] += columns[j][i] * columns[k][i];
    const long double det = g[0][0] * (g[1][1] * g[2][2] - g[1][2] * g[2][1])
        - g[0][1] * (g[1][0] * g[2][2] - g[1][2] * g[2][0])
        + g[0][2] * (g[1][0] * g[2][1] - g[1][1] * g[2][0]);
    // 154 points less 3 parameters leave 151 degrees of freedom.
    const long double variance = squares / (count - 3);
    // Each diagonal entry of the inverse is the 2 × 2 determinant left after striking out that
    // parameter's row and column, over det.
    const std::vector<double> bennettDeviations = {
        double(std::sqrt((g[1][1] * g[2][2] - g[1][2] * g[2][1]) / det * variance)),
        double(std::sqrt((g[0][0] * g[2][2] - g[0][2] * g[2][0]) / det * variance)),
        double(std::sqrt((g[0][0] * g[1][1] - g[0][1] * g[1][0]) / det * variance)),
    };

    // The data are borrowed; mValues, mDeviations and the values of each start run in parallel, b1
    // first.
    struct Set
    {
        const char* mName;
        QString mFormula;
        const double* mX;
        const double* mY;
        int mCount;
        std::vector<double> mValues;
        std::vector<double> mDeviations;
        double mSquares;
        std::vector<NonlinearStart> mStarts;
    };
    const Set sets[] = {
        { "Bennett5", QStringLiteral("b1*(b2+x)^(-1/b3)"), bx.data(), by.data(), count, bennett,
            bennettDeviations, double(squares),
            { { "start 1", { -2000.0, 50.0, 0.8 } }, { "start 2", { -1500.0, 45.0, 0.85 } } } },
        { "BoxBOD", QStringLiteral("b1*(1-exp(-b2*x))"), Data::BoxBodX, Data::BoxBodY, 6,
            { 2.1380940889e+02, 5.4723748542e-01 }, { 1.2354515176e+01, 1.0455993237e-01 }, 1.1680088766e+03,
            { { "start 1", { 1.0, 1.0 } }, { "start 2", { 100.0, 0.75 } } } },
    };
    for (const Set& set : sets) {
        Load(set.mX, set.mY, set.mCount);
        for (const NonlinearStart& start : set.mStarts) {
            SCOPED_TRACE(std::string(set.mName) + " " + start.mName);
            // A new formula for each start, so nothing of the previous fit is carried over in the
            // function.
            UserCurveFitFunction& formula = Formula(set.mFormula);
            QMap<QString, double> values;
            for (size_t k = 0; k < start.mValues.size(); ++k)
                values.insert(QStringLiteral("b%1").arg(k + 1), start.mValues[k]);
            ASSERT_TRUE(Fit(formula, Start(formula, values)));
            NonlinearOutcome outcome;
            outcome.mStatus = mFit->GetFitStatus();
            const QVector<ZCurveFitParameter> fitted = mFit->GetParameters();
            for (size_t k = 0; k < set.mValues.size(); ++k) {
                const QString name = QStringLiteral("b%1").arg(k + 1);
                // Signs are compared as they are, unlike for Eckerle4: in neither model does
                // changing the sign of its parameters give the same curve.
                outcome.mValueDigits
                    = std::min(outcome.mValueDigits, Digits(ValueOf(formula, fitted, name), set.mValues[k]));
                outcome.mDeviationDigits = std::min(outcome.mDeviationDigits,
                    Digits(ValueOf(formula, fitted, name, true), set.mDeviations[k]));
            }
            outcome.mSquaresDigits = Digits(ResidualSquares(), set.mSquares);
            std::printf("digits %s %s: status %d, values %.1f, deviations %.1f, residual squares %.1f\n",
                set.mName, start.mName, outcome.mStatus, outcome.mValueDigits, outcome.mDeviationDigits,
                outcome.mSquaresDigits);
            // A status of 1 to 3 claims a minimum and must then show six digits in the values,
            // deviations and residual sum alike. A status of 0, a direct solution, falls to the
            // other branch and fails there, as these models are not linear in their parameters.
            if (outcome.mStatus >= 1 && outcome.mStatus <= 3) {
                EXPECT_GE(outcome.mValueDigits, 6.0);
                EXPECT_GE(outcome.mDeviationDigits, 6.0);
                EXPECT_GE(outcome.mSquaresDigits, 6.0);
            } else {
                EXPECT_TRUE(outcome.mStatus == 4 || outcome.mStatus == 5 || outcome.mStatus == 8)
                    << outcome.mStatus;
            }
        }
    }
}
