#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZLeastSquaresMinimizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {
// Residuals of y = a·e^(b·x) against points, with a hook into each evaluation.
class ExponentialResiduals : public ZLeastSquaresMinimizer
{
public:
    std::vector<double> mX;
    std::vector<double> mY;
    std::function<bool(int)> mOnEvaluation;
    int mCalls = 0;

protected:
    bool EvaluateResiduals(const double* p, int, double* residuals, int count) override
    {
        ++mCalls;
        if (mOnEvaluation && !mOnEvaluation(mCalls))
            return false;
        for (int j = 0; j < count; ++j)
            residuals[j] = mY[size_t(j)] - p[0] * std::exp(p[1] * mX[size_t(j)]);
        return true;
    }
};

ExponentialResiduals ExponentialPoints(double a, double b, int count, double noise = 0.0)
{
    ExponentialResiduals points;
    for (int i = 0; i < count; ++i) {
        const double x = i * 0.1;
        points.mX.push_back(x);
        points.mY.push_back(a * std::exp(b * x) + (i % 2 ? noise : -noise));
    }
    return points;
}
} // namespace

TEST(ZLeastSquaresMinimizer, FindsTheMinimumWithItsUncertainties)
{
    ExponentialResiduals points = ExponentialPoints(2.0, -0.7, 40, 0.01);
    std::vector<double> parameters { 1.0, -0.1 };
    const ZLeastSquaresMinimizer::Result result = points.Minimize(40, parameters, {});
    EXPECT_GE(result.mOutcome, 1);
    EXPECT_LE(result.mOutcome, 3);
    EXPECT_EQ(result.mEvaluations, points.mCalls);
    EXPECT_NEAR(parameters[0], 2.0, 0.01);
    EXPECT_NEAR(parameters[1], -0.7, 0.01);
    ASSERT_EQ(result.mUncertainties.size(), 2u);
    // Unscaled: the square roots of the diagonal of (JᵀJ)⁻¹, which for this design are of order 1.
    for (double uncertainty : result.mUncertainties) {
        EXPECT_GT(uncertainty, 0.0);
        EXPECT_LT(uncertainty, 10.0);
    }
}

TEST(ZLeastSquaresMinimizer, OutcomesOutsideTheMinimiserItself)
{
    struct Case
    {
        const char* mName;
        int mResiduals;
        std::vector<double> mStart;
        std::function<bool(int)> mOnEvaluation;
        int mOutcome;
        bool mUntouched;
        int mCalls;
    };
    const Case cases[] = {
        { "exact at the start", 40, { 2.0, -0.7 }, nullptr, 0, true, 1 },
        { "fewer residuals than parameters", 1, { 1.0, -0.1 }, nullptr, 10, true, 0 },
        { "no parameter", 40, {}, nullptr, 10, true, 0 },
        { "a workspace beyond the bound", 1 << 28, { 1.0, -0.1 }, nullptr, 9, true, 0 },
        { "break at the first evaluation", 40, { 1.0, -0.1 }, [](int) { return false; }, 11, true, 1 },
        { "break later", 40, { 1.0, -0.1 }, [](int call) { return call < 5; }, 11, false, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ExponentialResiduals points = ExponentialPoints(2.0, -0.7, 40);
        points.mOnEvaluation = c.mOnEvaluation;
        std::vector<double> parameters = c.mStart;
        const ZLeastSquaresMinimizer::Result result = points.Minimize(c.mResiduals, parameters, {});
        EXPECT_EQ(result.mOutcome, c.mOutcome);
        if (c.mUntouched) {
            EXPECT_EQ(parameters, c.mStart);
        }
        EXPECT_EQ(result.mUncertainties, std::vector<double>(c.mStart.size(), 0.0));
        EXPECT_EQ(points.mCalls, c.mCalls);
    }
}

TEST(ZLeastSquaresMinimizer, StopsAtTheCallLimit)
{
    ExponentialResiduals points = ExponentialPoints(2.0, -0.7, 40, 0.01);
    std::vector<double> parameters { 100.0, 5.0 };
    ZLeastSquaresMinimizer::Control control;
    control.mCallLimit = 2;
    const ZLeastSquaresMinimizer::Result result = points.Minimize(40, parameters, control);
    EXPECT_EQ(result.mOutcome, 5);
    // The limit is the factor times (parameters + 1); the minimiser looks at it after each step, so a
    // Jacobian (one evaluation per parameter) may still go past it, besides the first evaluation.
    EXPECT_GE(result.mEvaluations, 2 * 3);
    EXPECT_LE(result.mEvaluations, 2 * 3 + 2 + 1);
}
