/*
 * Runs a curve-fit bundle against an in-memory source and checks status, parameters, uncertainties
 * and notifications. A test fills mSource, builds a model and hands it to mFit with starting
 * values; the results are then read back from mFit, and mLog holds the events and evaluation
 * counts. Polynomials are expected to be solved directly with status 0, other models go through a
 * minimiser that ends in 1 to 3 when it converges, and 4, 10 and 13 stand for fits that did not
 * succeed. Source, bundle and log belong to the fixture, so table-driven tests must clear the
 * source before each case.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitParameterValues.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/bundles/CurveFitFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZErrorOptionsChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitFunctionFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZDataBundleDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"

#include <QDomDocument>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {
// Serves as a model result, a starting value and an expected value. NaN compares unequal to
// itself, so checks against it must go through std::isnan.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Builds a library model of the given kind. With terms left at 0 the model keeps the term count it
// was created with. The caller owns the result and must keep it alive while a fit uses its raw
// pointer.
std::unique_ptr<ZData::IDataCurveFitFunction> Model(int kind, int terms = 0)
{
    // The factory's result may be null, so it is tested before the term count is set and passed on
    // as it is.
    std::unique_ptr<ZData::IDataCurveFitFunction> function = CreateCurveFitFunction(kind);
    if (function && terms > 0)
        function->SetTermCount(terms);
    return function;
}

// y = p0 + p1·x + 0·p2: p2 has no influence on the points.
class LineWithIdleTerm : public ZData::IDataCurveFitFunction
{
public:
    // Reporting User instead of Polynomial matters: the model is linear, but it is meant to reach
    // the minimiser and not the direct solve.
    int GetType() const override { return User; }
    int GetParameterCount() const override { return 3; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override
    {
        // A short parameter vector gives NaN instead of a read past its end. p[2] is required but
        // never used, which is what leaves its uncertainty undetermined.
        return p.size() < 3 ? NaN : p[0].mValue + p[1].mValue * x;
    }
};

// y = p0 + p1·x, NaN left of the cut: a model that cannot be evaluated at every point.
class LineUndefinedBelow : public ZData::IDataCurveFitFunction
{
public:
    int GetType() const override { return User; }
    int GetParameterCount() const override { return 2; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override
    {
        // The cut itself is still defined. With mCut = 4, x = 3 gives NaN and x = 4 gives p0 +
        // 4·p1.
        return p.size() < 2 || x < mCut ? NaN : p[0].mValue + p[1].mValue * x;
    }
    // Set by the test after construction; at 0 the model is defined for every x from 0 upwards.
    double mCut = 0.0;
};

// Eight points on the line with noise of zero sum and no trend (+, −, −, +, ...): the least-squares line
// is the line itself.
void FillLineWithBalancedNoise(CurveFitSource& source, double intercept, double slope, double noise)
{
    // Over one period the signs sum to 0, and so do their products with x: 0 − 1 − 2 + 3 = 0, then
    // 4 − 5 − 6 + 7 = 0. This holds only for whole periods, so the number of points must stay a
    // multiple of four. Intercept 5, slope 2 and noise 0.1 give 5.1, 6.9, 8.9, 11.1 and so on.
    const double pattern[] = { 1.0, -1.0, -1.0, 1.0 };
    for (int i = 0; i < 8; ++i)
        source.Append(i, intercept + slope * i + noise * pattern[i % 4]);
}

using ZCurveFitBundleTest = CurveFitTest;
} // namespace

// Points exactly on 2 + 3x leave no residual, so the uncertainties and the mean squared error must
// be exactly 0 and the correlation exactly 1, without a tolerance.
TEST_F(ZCurveFitBundleTest, AStraightLineIsSolvedInClosedForm)
{
    FillLine(mSource, 10, 2.0, 3.0);
    auto line = Model(ZData::IDataCurveFitFunction::Polynomial, 2);
    ASSERT_TRUE(Fit(*line, FitValues({ 0.0, 0.0 })));
    EXPECT_EQ(mFit->GetFitStatus(), 0);
    const QVector<ZCurveFitParameter> fitted = mFit->GetParameters();
    ASSERT_EQ(fitted.size(), 2);
    EXPECT_NEAR(fitted[0].mValue, 2.0, 1e-12);
    EXPECT_NEAR(fitted[1].mValue, 3.0, 1e-12);
    EXPECT_EQ(fitted[0].mUncertainty, 0.0);
    EXPECT_EQ(fitted[1].mUncertainty, 0.0);
    EXPECT_EQ(mFit->GetCorrelation(), 1.0);
    EXPECT_EQ(mFit->GetMeanSquaredError(), 0.0);
    EXPECT_FALSE(mFit->IsFitRunning());
    // No minimiser: no evaluation, and the progress event goes before the data change.
    EXPECT_EQ(mLog->mLines, QStringList({ "progress 0 0", "changed 10" }));
    // The curve is read between two data points: 2 + 3·4.5 = 15.5.
    ZDataValue y;
    EXPECT_EQ(mFit->GetDependentValueAt(ZDataValue::MakeSet(4.5), y), 0);
    EXPECT_NEAR(y.GetValue(), 15.5, 1e-12);
}

// The starting values are 9 and 9, so a result of 0 shows that a failed direct solve overwrites
// the parameters with zeros instead of leaving them as they were.
TEST_F(ZCurveFitBundleTest, StraightLineEdgeCases)
{
    struct Case
    {
        const char* mName;
        std::vector<std::pair<double, double>> mPoints;
        int mStatus;
        double mIntercept;
        double mSlope;
        double mCorrelation;
    };
    // The noisy row by hand: both means are 1.5, Sxy = 13 − 9 = 4 and Sxx = Syy = 14 − 9 = 5. That
    // gives slope 4/5 = 0.8, intercept 1.5 − 0.8·1.5 = 0.3 and correlation 4/5 = 0.8. For constant
    // y the correlation formula would be 0/0; the expected value is 1. The same value is expected
    // when all x are equal, although that fit fails with status 10.
    const Case cases[] = {
        { "one point", { { 1.0, 4.0 } }, 10, 0.0, 0.0, 0.0 },
        { "no point", {}, 10, 0.0, 0.0, 0.0 },
        { "all x equal", { { 2.0, 1.0 }, { 2.0, 5.0 }, { 2.0, 7.0 } }, 10, 0.0, 0.0, 1.0 },
        { "constant y", { { 0.0, 4.0 }, { 1.0, 4.0 }, { 3.0, 4.0 } }, 0, 4.0, 0.0, 1.0 },
        { "falling", { { 0.0, 1.0 }, { 1.0, -1.0 }, { 2.0, -3.0 } }, 0, 1.0, -2.0, -1.0 },
        { "noisy", { { 0.0, 0.0 }, { 1.0, 2.0 }, { 2.0, 1.0 }, { 3.0, 3.0 } }, 0, 0.3, 0.8, 0.8 },
    };
    auto line = Model(ZData::IDataCurveFitFunction::Polynomial, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Rows are appended, so the points of the previous case have to go first.
        mSource.Clear();
        for (const auto& point : c.mPoints)
            mSource.Append(point.first, point.second);
        ASSERT_TRUE(Fit(*line, FitValues({ 9.0, 9.0 })));
        EXPECT_EQ(mFit->GetFitStatus(), c.mStatus);
        const QVector<ZCurveFitParameter> fitted = mFit->GetParameters();
        EXPECT_NEAR(fitted[0].mValue, c.mIntercept, 1e-12);
        EXPECT_NEAR(fitted[1].mValue, c.mSlope, 1e-12);
        EXPECT_NEAR(mFit->GetCorrelation(), c.mCorrelation, 1e-12);
    }
}

// Equal weights cancel out of the line itself, so the weighted and the plain fit must agree in
// their values. They differ in the uncertainties: the weighted ones follow from the weights, the
// plain ones from the scatter of the points.
TEST_F(ZCurveFitBundleTest, AWeightedLineWithoutErrorsWeighsEveryPointAlike)
{
    FillLine(mSource, 20, 1.0, 0.5, 0.1);
    auto weighted = Model(ZData::IDataCurveFitFunction::Polynomial, 2);
    weighted->SetWeighted(true);
    ASSERT_TRUE(Fit(*weighted, FitValues({ 0.0, 0.0 })));
    const QVector<ZCurveFitParameter> byWeights = mFit->GetParameters();
    auto plain = Model(ZData::IDataCurveFitFunction::Polynomial, 2);
    ASSERT_TRUE(Fit(*plain, FitValues({ 0.0, 0.0 })));
    const QVector<ZCurveFitParameter> unweighted = mFit->GetParameters();
    EXPECT_NEAR(byWeights[0].mValue, unweighted[0].mValue, 1e-9);
    EXPECT_NEAR(byWeights[1].mValue, unweighted[1].mValue, 1e-9);
    // Every point weighs 1/ε²: the uncertainties are of the order of ε.
    EXPECT_GT(byWeights[1].mUncertainty, 0.0);
    EXPECT_LT(byWeights[1].mUncertainty, 1e-15);
    // The plain fit takes its uncertainty from the noise of 0.1, which puts it many orders of
    // magnitude above the weighted one.
    EXPECT_GT(unweighted[1].mUncertainty, 1e-4);

    // With errors on y, the smallest one sets the weights and the uncertainties.
    mSource.mErrors[1][0] = 0.5;
    ASSERT_TRUE(Fit(*weighted, FitValues({ 0.0, 0.0 })));
    // Σx² for x = 0 to 19 is 2470 and Σx is 190. Each weight is 1/0.5² = 4, so delta = (20·2470 −
    // 190²)/0.25² = 13300/0.0625 = 212800. The slope's uncertainty is √(Σw/delta) = √(80/212800),
    // about 0.0194.
    const double sumXX = 2470.0;
    const double delta = (20.0 * sumXX - 190.0 * 190.0) / 0.0625;
    EXPECT_NEAR(mFit->GetParameters()[1].mUncertainty, std::sqrt(20.0 / 0.25 / delta), 1e-12);
}

// Each case samples a model at known parameters, adds a small disturbance and expects the fit to
// find the parameters again from a different start.
TEST_F(ZCurveFitBundleTest, KnownCurvesAreRecoveredFromStartingValues)
{
    using Function = ZData::IDataCurveFitFunction;
    struct Case
    {
        const char* mName;
        int mKind;
        int mTerms;
        std::vector<double> mTruth;
        std::vector<double> mStart;
        // Indexes handed to FitValues together with the starting values; they mark the parameters
        // whose start is to be estimated.
        std::vector<int> mEstimated;
        // Indexes of parameters that are held at their starting value. That value must equal the
        // truth, or the comparison after the fit fails.
        std::vector<int> mLocked;
        double mFrom;
        double mTo;
    };
    // The gaussian's 0.98 is 2·0.7², with p2 = 0.7 as the width. The sine starts with amplitude 0,
    // where frequency and phase have no effect on the curve, so all four of its parameters are
    // listed as estimated.
    const Case cases[] = {
        { "exponential 1 + 3·e^(−0.8x)", Function::Exponential, 0, { 1.0, 3.0, -0.8, 0.0, M_E },
            { 0.0, 1.0, -0.2, 0.0, M_E }, {}, { 3, 4 }, 0.0, 6.0 },
        { "gaussian 4·e^(−(x−2)²/0.98) + 0.5", Function::Gaussian, 0, { 4.0, 2.0, 0.7, 0.5 },
            { 3.0, 0.0, 1.0, 0.0 }, { 1, 2 }, {}, -2.0, 6.0 },
        { "sine 1 + 2·sin(3x + 0.5)", Function::Sine, 1, { 1.0, 2.0, 3.0, 0.5 }, { 0.0, 0.0, 0.0, 0.0 },
            { 0, 1, 2, 3 }, {}, 0.0, 10.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        auto function = Model(c.mKind, c.mTerms);
        ASSERT_TRUE(function);
        const QVector<ZCurveFitParameter> truth = FitValues(c.mTruth);
        mSource.Clear();
        const int count = 500;
        for (int i = 0; i < count; ++i) {
            // Dividing by count − 1 puts the first point on mFrom and the last one on mTo.
            const double x = c.mFrom + (c.mTo - c.mFrom) * i / (count - 1);
            // The disturbance alternates between −0.001 and +0.001, so it nearly cancels in the
            // parameters but leaves a mean squared residual of 1e-6, the figure checked below.
            mSource.Append(x, function->Evaluate(x, truth) + (i % 2 ? 1e-3 : -1e-3));
        }
        QVector<ZCurveFitParameter> start = FitValues(c.mStart, c.mEstimated);
        for (int index : c.mLocked)
            start[index].mLocked = true;
        ASSERT_TRUE(Fit(*function, start));
        EXPECT_GE(mFit->GetFitStatus(), 1);
        EXPECT_LE(mFit->GetFitStatus(), 3);
        EXPECT_GT(mLog->mEvaluations, 0);
        const QVector<ZCurveFitParameter> fitted = mFit->GetParameters();
        // The tolerance is 1% of the true value and therefore 0 where the truth is 0. The
        // exponential's p3 passes only because it is locked and comes back unchanged.
        for (int i = 0; i < int(c.mTruth.size()); ++i) {
            EXPECT_NEAR(fitted[i].mValue, c.mTruth[size_t(i)], std::fabs(c.mTruth[size_t(i)]) * 0.01)
                << "p" << i;
        }
        EXPECT_NEAR(mFit->GetMeanSquaredError(), 1e-6, 1e-7);
        // A fit by the minimiser reports a correlation of 0, unlike the direct solve of a full
        // straight line.
        EXPECT_EQ(mFit->GetCorrelation(), 0.0);
    }
}

// Covers how a minimiser fit ends when it has nothing to do, cannot start, cannot evaluate the
// model or cannot determine a parameter. Where values are listed they equal the starting values,
// so the fit must have left them alone.
TEST_F(ZCurveFitBundleTest, MinimiserFitEdgeCases)
{
    struct Case
    {
        const char* mName;
        std::function<void(CurveFitSource&)> mPoints;
        std::function<std::unique_ptr<ZData::IDataCurveFitFunction>()> mModel;
        QVector<ZCurveFitParameter> mStart;
        // A negative entry accepts any converged status from 1 to 3, for cases where the exact
        // stopping reason does not matter.
        int mStatus;
        // The values expected afterwards; empty to skip.
        std::vector<double> mValues;
        // The records whose uncertainty cannot be computed.
        std::vector<int> mNaNRecords;
    };
    const auto line = [] { return std::make_unique<HeldLineFunction>(); };
    QVector<ZCurveFitParameter> locked = FitValues({ 1.0, 1.0 });
    // With no free parameter the fit still reports 3, and keeps 1 and 1 although the points lie
    // near 2 + 3x.
    locked[0].mLocked = locked[1].mLocked = true;
    QVector<ZCurveFitParameter> lockedIntercept = FitValues({ 2.0, 0.0 });
    lockedIntercept[0].mLocked = true;
    const Case cases[] = {
        { "every parameter locked", [](CurveFitSource& s) { FillLine(s, 10, 2.0, 3.0, 0.1); }, line, locked,
            3, { 1.0, 1.0 }, {} },
        { "exact at the start", [](CurveFitSource& s) { FillLine(s, 10, 2.0, 3.0); }, line,
            FitValues({ 2.0, 3.0 }), 0, { 2.0, 3.0 }, {} },
        { "fewer points than free parameters", [](CurveFitSource& s) { FillLine(s, 1, 2.0, 3.0); }, line,
            FitValues({ 5.0, 5.0 }), 10, { 5.0, 5.0 }, { 0, 1 } },
        { "NaN starting values", [](CurveFitSource& s) { FillLine(s, 10, 2.0, 3.0, 0.1); }, line,
            FitValues({ NaN, 1.0 }), 10, { NaN, 1.0 }, {} },
        { "a model undefined at some points", [](CurveFitSource& s) { FillLine(s, 10, 2.0, 3.0, 0.1); },
            [] {
                auto model = std::make_unique<LineUndefinedBelow>();
                // The points are at x = 0 to 9, so the first four have no model value, which is
                // enough for status 13.
                model->mCut = 4.0;
                return model;
            },
            FitValues({ 1.0, 1.0 }), 13, { 1.0, 1.0 }, {} },
        { "more parameters than the model has", [](CurveFitSource& s) { FillLine(s, 10, 2.0, 3.0, 0.1); },
            line, FitValues({ 1.0, 1.0, 1.0 }), 10, { 1.0, 1.0, 1.0 }, {} },
        // The minimum does not depend on p2: not converged, and only p2's uncertainty is unknown.
        { "a parameter without influence", [](CurveFitSource& s) { FillLine(s, 10, 2.0, 3.0, 0.1); },
            [] { return std::make_unique<LineWithIdleTerm>(); }, FitValues({ 0.0, 0.0, 0.0 }), 4, {}, { 2 } },
        // An uncertainty far above its value is still what the data say.
        { "an intercept lost in the noise",
            [](CurveFitSource& s) { FillLineWithBalancedNoise(s, 0.001, 3.0, 1.0); }, line,
            FitValues({ 0.0, 0.0 }), -1, {}, {} },
        { "a well determined line", [](CurveFitSource& s) { FillLineWithBalancedNoise(s, 5.0, 2.0, 0.1); },
            line, FitValues({ 0.0, 0.0 }), -1, {}, {} },
    };
    // The intercept of 0.001 under noise of 1 has a standard uncertainty of about 0.75: SSR = 8,
    // s² = 8/6, Σx² = 140 and Σ(x − 3.5)² = 42 give √(8/6 · 140/(8·42)). The check asks only that
    // such a large value is still reported as a number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mSource.Clear();
        c.mPoints(mSource);
        auto model = c.mModel();
        ASSERT_TRUE(Fit(*model, c.mStart));
        const int status = mFit->GetFitStatus();
        if (c.mStatus >= 0)
            EXPECT_EQ(status, c.mStatus);
        else
            EXPECT_TRUE(status >= 1 && status <= 3) << status;
        const QVector<ZCurveFitParameter> fitted = mFit->GetParameters();
        ASSERT_EQ(fitted.size(), c.mStart.size());
        // The comparison is exact on purpose: untouched values must come back bit for bit, with
        // NaN handled apart because it never equals itself.
        for (int i = 0; i < int(c.mValues.size()); ++i) {
            if (std::isnan(c.mValues[size_t(i)]))
                EXPECT_TRUE(std::isnan(fitted[i].mValue));
            else
                EXPECT_EQ(fitted[i].mValue, c.mValues[size_t(i)]) << "p" << i;
        }
        // Checked in both directions: a listed record must have a NaN uncertainty and an unlisted
        // one must not.
        for (int i = 0; i < fitted.size(); ++i) {
            const bool unknown
                = std::find(c.mNaNRecords.begin(), c.mNaNRecords.end(), i) != c.mNaNRecords.end();
            EXPECT_EQ(std::isnan(fitted[i].mUncertainty), unknown)
                << "p" << i << " " << fitted[i].mUncertainty;
        }
    }
}

// A polynomial with a locked term is still linear in the others: solved directly, no minimiser.
TEST_F(ZCurveFitBundleTest, ALockedInterceptLeavesTheSlopeToTheDirectSolve)
{
    // The noise keeps the slope's uncertainty above 0, so that it can be compared with the formula
    // worked out below.
    FillLine(mSource, 10, 2.0, 3.0, 0.1);
    auto line = Model(ZData::IDataCurveFitFunction::Polynomial, 2);
    QVector<ZCurveFitParameter> start = FitValues({ 2.0, 0.0 });
    start[0].mLocked = true;
    ASSERT_TRUE(Fit(*line, start));
    EXPECT_EQ(mFit->GetFitStatus(), 0);
    // A count of 0 shows that no minimiser ran, even though one parameter is locked.
    EXPECT_EQ(mLog->mEvaluations, 0);
    const QVector<ZCurveFitParameter> fitted = mFit->GetParameters();
    // The locked value must come back exactly, not merely close.
    EXPECT_EQ(fitted[0].mValue, 2.0);
    // Through (0, 2): m = Σx(y − 2)/Σx², its standard uncertainty s/√Σx² with s² = SSR/(n − 1).
    double sumXY = 0.0;
    double sumXX = 0.0;
    for (int i = 0; i < 10; ++i) {
        sumXY += i * (mSource.mY[i].GetValue() - 2.0);
        sumXX += double(i) * i;
    }
    const double slope = sumXY / sumXX;
    EXPECT_NEAR(fitted[1].mValue, slope, 1e-14);
    double ssr = 0.0;
    for (int i = 0; i < 10; ++i) {
        const double residual = 2.0 + slope * i - mSource.mY[i].GetValue();
        ssr += residual * residual;
    }
    // One free parameter leaves 10 − 1 = 9 degrees of freedom here, while the mean squared error
    // below divides by all 10 points.
    const double expected = std::sqrt(ssr / 9.0) / std::sqrt(sumXX);
    EXPECT_NEAR(fitted[1].mUncertainty, expected, expected * 1e-12);
    EXPECT_NEAR(mFit->GetMeanSquaredError(), ssr / 10.0, 1e-15);
    EXPECT_EQ(mFit->GetCorrelation(), 0.0);
}

// Six good rows on 2 + 3x alternate with six rows that must be ignored. A single y of 100 let into
// the fit would pull the line away from 2 and 3.
TEST_F(ZCurveFitBundleTest, OnlyUsableRowsAreFitted)
{
    struct Case
    {
        const char* mName;
        uint32_t mFlags;
        bool mSkipMarked;
        bool mSelections;
        bool mUnsetY;
        double mY;
    };
    const Case cases[] = {
        { "unset y", 0, false, false, true, 0.0 },
        { "y not a number", 0, false, false, false, NaN },
        { "infinite y", 0, false, false, false, std::numeric_limits<double>::infinity() },
        { "excluded", 0x20000, false, false, false, 100.0 },
        { "placeholder skipped", 0x400, true, false, false, 100.0 },
        { "not selected while the bundle has selections", 0, false, true, false, 100.0 },
    };
    auto line = Model(ZData::IDataCurveFitFunction::Polynomial, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mSource.Clear();
        mSource.mHasSelection = c.mSelections;
        // When the bundle has selections, the good rows carry the selected flag and the rows
        // between them do not, so only the good ones may count.
        const uint32_t selected = c.mSelections ? 0x10000 : 0;
        for (int i = 0; i < 6; ++i) {
            mSource.Append(i, 2.0 + 3.0 * i, selected);
            if (c.mUnsetY) {
                // Append takes y as a number, so a row with an unset y is put into the columns
                // directly.
                mSource.mX.append(ZDataValue::MakeSet(i + 0.5));
                mSource.mY.append(ZDataValue());
            } else {
                mSource.Append(i + 0.5, c.mY, c.mFlags);
            }
        }
        // The setting stays on the bundle between cases, so it is set for each one.
        mFit->SetSkipMarkedPoints(c.mSkipMarked);
        ASSERT_TRUE(Fit(*line, FitValues({ 0.0, 0.0 })));
        EXPECT_EQ(mFit->GetFitStatus(), 0);
        EXPECT_NEAR(mFit->GetParameters()[0].mValue, 2.0, 1e-12);
        EXPECT_NEAR(mFit->GetParameters()[1].mValue, 3.0, 1e-12);
    }
    // A placeholder counts when it is not to be skipped.
    mSource.Clear();
    // The last case leaves the selection switch on; it is turned off so that rows without the
    // selected flag count again.
    mSource.mHasSelection = false;
    FillLine(mSource, 6, 2.0, 3.0);
    mSource.Append(10.0, 0.0, 0x400);
    mFit->SetSkipMarkedPoints(false);
    ASSERT_TRUE(Fit(*line, FitValues({ 0.0, 0.0 })));
    // The point (10, 0) drags the slope from 3 to (7·195 − 25·57)/(7·155 − 25²) = −60/460, about
    // −0.13, far beyond the margin of 0.5.
    EXPECT_GT(std::fabs(mFit->GetParameters()[1].mValue - 3.0), 0.5);
}

// The x values run from 100 to 107 and the shift is 100, so the fit has to see 0 to 7. Without the
// subtraction the intercept would be 2 − 300 = −298.
TEST_F(ZCurveFitBundleTest, ClockTimeColumnsLoseTheirShift)
{
    for (int i = 0; i < 8; ++i)
        mSource.Append(i + 100.0, 2.0 + 3.0 * i);
    mSource.mClockTime[0] = true;
    mSource.mTimeShift[0] = ZDataValue::MakeSet(100.0);
    auto line = Model(ZData::IDataCurveFitFunction::Polynomial, 2);
    ASSERT_TRUE(Fit(*line, FitValues({ 0.0, 0.0 })));
    EXPECT_NEAR(mFit->GetParameters()[0].mValue, 2.0, 1e-9);
    EXPECT_NEAR(mFit->GetParameters()[1].mValue, 3.0, 1e-9);
    EXPECT_EQ(mFit->GetSourceTimeShift(0), 100.0);
    // Index 1 is the y column, which was not marked as clock time and so reports no shift.
    EXPECT_EQ(mFit->GetSourceTimeShift(1), 0.0);
}

// A source that cannot be read in full must end the fit with status 10 and leave the log empty,
// whichever read fails.
TEST_F(ZCurveFitBundleTest, UnreadableSourcesGiveStatusTenAndNoNotification)
{
    FillLine(mSource, 25000, 2.0, 3.0);
    auto line = Model(ZData::IDataCurveFitFunction::Polynomial, 2);
    mFit->SetSourceBundle(&mSource);
    mFit->SetFitFunction(line.get());
    mFit->SetParameters(FitValues({ 0.0, 0.0 }));
    struct Case
    {
        const char* mName;
        int mRowCount;
        int mFailFrom;
        int mReads;
    };
    // Blocks of ZCurveFit::ReadBlockRows: the read that fails is the first starting at or past
    // 20,000, or the one reaching past the 25,000 rows there are.
    const int block = ZCurveFit::ReadBlockRows;
    // The expected reads count the failing one too. Were a block 10000 rows, reads would start at
    // 0, 10000 and 20000: the third is the first at or past 20000, and also the first to reach
    // past row 25000, so both formulas give 2 + 1 = 3.
    const Case cases[] = {
        { "row count unavailable", -1, -1, 0 },
        { "a block at 20000 or later fails", 25000, 20000, (20000 + block - 1) / block + 1 },
        { "a block shorter than the count it answers", 30000, -1, 25000 / block + 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const int rowCount = c.mRowCount;
        // The source keeps a pointer to this local, so it is reset at the end of each pass, before
        // rowCount goes out of scope and after the worker has finished.
        mSource.mRowCount = &rowCount;
        mSource.mFailReadFrom = c.mFailFrom;
        mSource.mReads = 0;
        mFit->StartFit();
        // The rows are read on the worker: its end is awaited, it posts no notification.
        ASSERT_TRUE(WaitHandingOutEvents([&] { return !mFit->IsFitRunning(); }));
        EXPECT_EQ(mFit->GetFitStatus(), 10);
        EXPECT_EQ(mSource.mReads.load(), c.mReads);
        // Anything still queued is delivered first; otherwise an empty log would prove nothing.
        HandOutPostedEvents();
        EXPECT_TRUE(mLog->mLines.isEmpty());
        mSource.mRowCount = nullptr;
    }
    // The next change of the source's data tries again.
    mSource.mFailReadFrom = -1;
    // StartFit is not called here: the change signal alone must start the new fit, which now reads
    // all rows and completes.
    mSource.RaiseDataChanged();
    ASSERT_TRUE(mLog->WaitForCompletions(1));
    EXPECT_EQ(mFit->GetFitStatus(), 0);
}

// Queries about rows and inputs are refused or answered with 0, and saving writes nothing into the
// element. The curve can still be evaluated from a function and parameters without any fit having
// run.
TEST_F(ZCurveFitBundleTest, TheBundleHasNoRowsOnlyItsCurve)
{
    EXPECT_EQ(mFit->GetBundleKind(), 4);
    EXPECT_EQ(mFit->GetNumberOfInputs(), 0);
    EXPECT_EQ(mFit->GetNumberOfValidRows(), 0);
    EXPECT_EQ(mFit->AddInput(ZDataToken()), -1);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Bundle"));
    mFit->Save(element);
    EXPECT_TRUE(element.attributes().isEmpty());
    EXPECT_FALSE(element.hasChildNodes());
    // The values 1 and 2 are set beforehand to show that a refused call leaves its output
    // arguments alone.
    ZDataValue x = ZDataValue::MakeSet(1.0);
    ZDataValue y = ZDataValue::MakeSet(2.0);
    EXPECT_EQ(mFit->GetRawDataAtIndex2D(0, x, y), ZData::InvalidOperation);
    EXPECT_EQ(x.GetValue(), 1.0);
    EXPECT_EQ(y.GetValue(), 2.0);
    EXPECT_EQ(mFit->GetAlignmentMode(), 0);
    bool pending = false;
    EXPECT_EQ(mFit->GetInputStatisticsRange(0, x, y, pending), ZData::InvalidOperation);

    // Without a function the curve is the largest double; where the function is infinite, y is unset.
    ASSERT_EQ(mFit->GetDependentValueAt(ZDataValue::MakeSet(1.0), y), 0);
    EXPECT_EQ(y.GetValue(), std::numeric_limits<double>::max());
    EXPECT_EQ(mFit->GetFitType(), 0);
    EXPECT_EQ(mFit->GetNumberOfParameters(), 0);
    auto inverse = Model(ZData::IDataCurveFitFunction::Inverse);
    mFit->SetFitFunction(inverse.get());
    // With these parameters the curve is 0 + 1/(x − 2): infinite at x = 2 and exactly 1 at x = 3.
    mFit->SetParameters(FitValues({ 0.0, 1.0, 2.0 }));
    EXPECT_EQ(mFit->GetFitType(), 2);
    EXPECT_EQ(mFit->GetNumberOfParameters(), 3);
    // y starts as a set value, so finding it unset afterwards shows that the call cleared it while
    // still returning 0.
    y = ZDataValue::MakeSet(5.0);
    ASSERT_EQ(mFit->GetDependentValueAt(ZDataValue::MakeSet(2.0), y), 0);
    EXPECT_TRUE(y.IsUnset());
    ASSERT_EQ(mFit->GetDependentValueAt(ZDataValue::MakeSet(3.0), y), 0);
    EXPECT_EQ(y.GetValue(), 1.0);
    // Results installed without fitting.
    mFit->SetParametersAndStatus(FitValues({ 1.0, 1.0, 2.0 }), 4);
    EXPECT_EQ(mFit->GetFitStatus(), 4);
    EXPECT_EQ(mFit->GetParameters()[0].mValue, 1.0);
    mFit->SetFitPatience(20);
    EXPECT_EQ(mFit->GetFitPatience(), 20);
}

// Restart(false) must have finished the whole fit by the time it returns, without ever running the
// engine's thread, so the results are read with no waiting.
TEST_F(ZCurveFitBundleTest, ASynchronousRestartFitsOnTheCallingThread)
{
    FillLine(mSource, 10, 2.0, 3.0);
    auto line = Model(ZData::IDataCurveFitFunction::Polynomial, 2);
    // An engine of the test's own, reporting to the bundle as its owner.
    ZCurveFit engine(mFit);
    engine.SetBundle(&mSource);
    engine.SetFunction(line.get());
    engine.SetParameters(FitValues({ 0.0, 0.0 }));
    engine.Restart(false);
    EXPECT_FALSE(engine.IsFitting());
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(engine.GetStatus(), 0);
    EXPECT_NEAR(engine.GetParameters()[1].mValue, 3.0, 1e-12);
    EXPECT_NEAR(engine.ValueAt(ZDataValue::MakeSet(1.0)), 5.0, 1e-12);
    // The notifications ran at once, and the owner heard of the end once more.
    const QString progress = QStringLiteral("progress %1 0").arg(mFit->GetFitStatus());
    EXPECT_EQ(mLog->mLines, QStringList({ progress, "changed 10", "changed 10" }));
}

// A natural logarithm tried on a recorded tone from t = 0: the model has no value at t = 0 (nor where a
// trial shift passes the points), which is what the fit reports, not a lack of points.
TEST_F(ZCurveFitBundleTest, ALogarithmOfAToneSaysTheModelHasNoValueAtThePoints)
{
    // 33075 samples at 11025 per second make 3 seconds of a 440 Hz tone. The first sample lies at
    // t = 0 exactly, where the logarithm with no shift is undefined.
    for (int i = 0; i < 33075; ++i) {
        const double t = i / 11025.0;
        mSource.Append(t, 0.5 * std::sin(2 * M_PI * 440.0 * t));
    }
    auto logarithm = Model(ZData::IDataCurveFitFunction::LogNatural);
    // All four starting values are marked for estimation, so the fit cannot rely on the ones given
    // here. Plenty of points are available, so status 10 would point at the wrong cause; 13 is
    // also what a model undefined below a cut gives.
    ASSERT_TRUE(Fit(*logarithm, FitValues({ 1, 1, 1, 1 }, { 0, 1, 2, 3 })));
    EXPECT_EQ(mFit->GetFitStatus(), 13) << "not blamed on the points";
}
