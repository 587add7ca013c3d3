#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/DerivativeEstimator.h"

#include "tests/support/LogCapture.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace {

using Estimate = std::optional<QPointF>;

DerivativeEstimator MakeEstimator(int algorithm, int span, bool earlyOutput = false)
{
    DerivativeEstimator estimator;
    estimator.SetAlgorithm(algorithm);
    estimator.SetPointCount(span);
    estimator.SetEarlyOutput(earlyOutput);
    return estimator;
}

// What each sample of the series at x = first, first + step, ... gave.
std::vector<Estimate> Feed(DerivativeEstimator& estimator, const std::function<double(double)>& f, int count,
    double step = 0.01, double first = 0.0)
{
    std::vector<Estimate> estimates;
    for (int i = 0; i < count; ++i) {
        const double x = first + i * step;
        QPointF out;
        if (estimator.AddSample(QPointF(x, f(x)), out))
            estimates.push_back(out);
        else
            estimates.push_back(std::nullopt);
    }
    return estimates;
}

// The drained estimates, in order, until FlushStep answers false (bounded, so a drain that never ends
// fails instead of hanging).
std::vector<QPointF> Drain(DerivativeEstimator& estimator)
{
    std::vector<QPointF> drained;
    QPointF out;
    while (drained.size() < 200 && estimator.FlushStep(out))
        drained.push_back(out);
    return drained;
}

// The number of samples an estimate of an evenly spaced series ending at lastX spans, read from its
// x (the midpoint of the window's ends).
int SamplesSpanned(const QPointF& estimate, double lastX, double step)
{
    const double firstX = 2 * estimate.x() - lastX;
    return int(std::lround((lastX - firstX) / step)) + 1;
}

const int AlgorithmCodes[] = { 0, 1, 2, 3, 4, 7 };

TEST(DerivativeEstimatorSpan, ForcedToTheAlgorithmsRulesAndLogged)
{
    struct Case
    {
        int code;
        int request;
        int forced;
    };
    const Case cases[] = {
        { 2, 4, 5 },
        { 2, 14, 13 },
        { 2, 6, 7 },
        { 2, 3, 5 },
        { 2, 13, 13 },
        { 3, 2, 3 },
        { 3, 15, 13 },
        { 3, 8, 9 },
        // The odd rule looks at the request: 129 is clamped to an even 128.
        { 0, 129, 128 },
        { 0, 130, 129 },
        { 0, 2, 3 },
        { 0, -4, 3 },
        { 1, 2, 2 },
        { 1, 200, 128 },
        { 1, 128, 128 },
        { 4, 2, 3 },
        { 4, 6, 6 },
        { 9, 2, 3 },
        { 9, 129, 128 },
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(DerivativeEstimator::ForceSpan(c.code, c.request), c.forced)
            << "algorithm " << c.code << " span " << c.request;
        const QString line = QStringLiteral("%1 Forcing span = %2")
                                 .arg(DerivativeEstimator::GetAlgorithmName(c.code))
                                 .arg(c.forced);
        EXPECT_EQ(log.Lines(), c.forced == c.request ? QStringList() : QStringList { line })
            << "algorithm " << c.code << " span " << c.request;
    }
}

TEST(DerivativeEstimatorSpan, NamesOfTheAlgorithms)
{
    EXPECT_EQ(DerivativeEstimator::GetAlgorithmName(0), QStringLiteral("Orvik Legacy"));
    EXPECT_EQ(DerivativeEstimator::GetAlgorithmName(1), QStringLiteral("Averaging"));
    EXPECT_EQ(DerivativeEstimator::GetAlgorithmName(2), QStringLiteral("Savitsky-Golay"));
    EXPECT_EQ(DerivativeEstimator::GetAlgorithmName(3), QStringLiteral("Vernier"));
    EXPECT_EQ(DerivativeEstimator::GetAlgorithmName(4), QStringLiteral("Orvik Calculator Legacy"));
    EXPECT_EQ(DerivativeEstimator::GetAlgorithmName(-1), QStringLiteral("unknown"));
    EXPECT_EQ(DerivativeEstimator::GetAlgorithmName(5), QStringLiteral("unknown"));
}

TEST(DerivativeEstimatorSpan, SettersKeepTheSpanWithinTheRulesAndRestartTheWindow)
{
    DerivativeEstimator estimator;
    EXPECT_EQ(estimator.GetAlgorithm(), 1);
    EXPECT_EQ(estimator.GetPointCount(), 3);
    {
        LogCapture log;
        estimator.SetPointCount(1);
        EXPECT_EQ(estimator.GetPointCount(), 3);
        EXPECT_TRUE(log.Lines().isEmpty());
    }
    estimator.SetPointCount(4);
    {
        LogCapture log;
        estimator.SetAlgorithm(2);
        EXPECT_EQ(estimator.GetPointCount(), 5);
        EXPECT_EQ(log.Lines(), QStringList { QStringLiteral("Savitsky-Golay Forcing span = 5") });
    }

    QPointF out;
    estimator.AddSample(QPointF(0, 0), out);
    estimator.AddSample(QPointF(1, 1), out);
    estimator.SetAlgorithm(2);
    EXPECT_EQ(estimator.GetSampleCount(), 2) << "an unchanged algorithm keeps the window";
    estimator.SetDerivativeOrder(2);
    EXPECT_EQ(estimator.GetSampleCount(), 0);
    estimator.AddSample(QPointF(0, 0), out);
    estimator.SetPointCount(1);
    EXPECT_EQ(estimator.GetSampleCount(), 0) << "a refused count still restarts";
    estimator.AddSample(QPointF(0, 0), out);
    estimator.SetAlgorithm(3);
    EXPECT_EQ(estimator.GetSampleCount(), 0);
}

// y = 3t sampled at 100 Hz: each algorithm, at each span it allows, gives 3 from every full window,
// nothing before the window is full, and x at the midpoint of the window's ends. An offset of the line
// must not matter.
TEST(DerivativeEstimatorLine, EveryAlgorithmGivesTheSlopeAtEveryFullWindow)
{
    for (int code : AlgorithmCodes) {
        for (int request : { 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 31, 128 }) {
            const int span = DerivativeEstimator::ForceSpan(code, request);
            if (span != request)
                continue;
            for (double offset : { 0.0, 1000.0 }) {
                DerivativeEstimator estimator = MakeEstimator(code, span);
                const auto estimates = Feed(
                    estimator, [offset](double t) { return 3 * t + offset; }, 300);
                for (int i = 0; i < int(estimates.size()); ++i) {
                    SCOPED_TRACE(::testing::Message() << "algorithm " << code << " span " << span
                                                      << " offset " << offset << " sample " << i);
                    ASSERT_EQ(estimates[i].has_value(), i >= span - 1);
                    if (!estimates[i])
                        continue;
                    EXPECT_NEAR(estimates[i]->y(), 3.0, 1e-7);
                    EXPECT_NEAR(estimates[i]->x(), (i - (span - 1) / 2.0) * 0.01, 1e-12);
                }
            }
        }
    }
}

// The estimates that need no equal spacing stay exact for a line sampled at uneven times; the
// least-squares slope included, which a slope about the centre sample would not be.
TEST(DerivativeEstimatorLine, UnevenSpacingKeepsTheSlopeWhereTheAlgorithmAllowsIt)
{
    const double times[] = { 0.0, 0.013, 0.019, 0.034, 0.041, 0.058, 0.066, 0.079, 0.091 };
    for (int code : { 0, 3, 4 }) {
        for (int span : { 5, 6, 7 }) {
            if (DerivativeEstimator::ForceSpan(code, span) != span)
                continue;
            DerivativeEstimator estimator = MakeEstimator(code, span);
            int estimates = 0;
            for (double t : times) {
                QPointF out;
                if (!estimator.AddSample(QPointF(t, 2.5 - 4 * t + 101325.0), out))
                    continue;
                ++estimates;
                EXPECT_NEAR(out.y(), -4.0, 1e-6) << "algorithm " << code << " span " << span;
            }
            EXPECT_EQ(estimates, 9 - span + 1);
        }
    }
}

// The Savitzky-Golay weights are those of a cubic fit: over y = t^3 every table gives the exact slope
// at the window's centre, 3 tc^2.
TEST(DerivativeEstimatorSavitskyGolay, EveryTableIsExactForACubic)
{
    for (int span : { 5, 7, 9, 11, 13 }) {
        DerivativeEstimator estimator = MakeEstimator(2, span);
        const auto estimates = Feed(
            estimator, [](double t) { return t * t * t - 2 * t; }, 20, 1.0, -10.0);
        for (int i = span - 1; i < 20; ++i) {
            const double centre = -10.0 + i - (span - 1) / 2.0;
            ASSERT_TRUE(estimates[i]);
            // The ten-decimal weights of 11 and 13 points leave an error below 1e-6 here.
            EXPECT_NEAR(estimates[i]->y(), 3 * centre * centre - 2, 2e-6)
                << "span " << span << " sample " << i;
        }
    }
}

TEST(DerivativeEstimatorEarlyOutput, ShortWindowsOfTheSpansParity)
{
    // Over y = t^2 at unit spacing the averaging estimate is exact at the window's centre, so the
    // estimate tells the window it came from.
    const auto square = [](double t) { return t * t; };
    {
        DerivativeEstimator estimator = MakeEstimator(1, 5);
        const auto estimates = Feed(estimator, square, 6, 1.0);
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(estimates[i]) << i;
        ASSERT_TRUE(estimates[4]);
        EXPECT_DOUBLE_EQ(estimates[4]->x(), 2.0);
        EXPECT_DOUBLE_EQ(estimates[4]->y(), 4.0);
    }
    {
        DerivativeEstimator estimator = MakeEstimator(1, 5, true);
        const auto estimates = Feed(estimator, square, 6, 1.0);
        EXPECT_FALSE(estimates[0]);
        EXPECT_FALSE(estimates[1]);
        ASSERT_TRUE(estimates[2]);
        EXPECT_DOUBLE_EQ(estimates[2]->x(), 1.0);
        EXPECT_DOUBLE_EQ(estimates[2]->y(), 2.0);
        EXPECT_FALSE(estimates[3]);
        ASSERT_TRUE(estimates[4]);
        EXPECT_DOUBLE_EQ(estimates[4]->x(), 2.0);
        EXPECT_DOUBLE_EQ(estimates[4]->y(), 4.0);
        ASSERT_TRUE(estimates[5]);
        EXPECT_DOUBLE_EQ(estimates[5]->x(), 3.0);
        EXPECT_EQ(estimator.GetSampleCount(), 4);
    }
    {
        // An even span estimates from two samples on.
        DerivativeEstimator estimator = MakeEstimator(1, 4, true);
        const auto estimates = Feed(estimator, square, 4, 1.0);
        EXPECT_FALSE(estimates[0]);
        ASSERT_TRUE(estimates[1]);
        EXPECT_DOUBLE_EQ(estimates[1]->y(), 1.0);
        EXPECT_FALSE(estimates[2]);
        ASSERT_TRUE(estimates[3]);
        EXPECT_DOUBLE_EQ(estimates[3]->x(), 1.5);
    }
    {
        // Savitzky-Golay has no 3-point weights; 5 samples under span 9 use the 5-point ones, exact for
        // a cubic at the window's centre.
        DerivativeEstimator estimator = MakeEstimator(2, 9, true);
        const auto estimates = Feed(
            estimator, [](double t) { return t * t * t; }, 9, 1.0);
        EXPECT_FALSE(estimates[2]);
        ASSERT_TRUE(estimates[4]);
        EXPECT_DOUBLE_EQ(estimates[4]->x(), 2.0);
        EXPECT_NEAR(estimates[4]->y(), 12.0, 1e-12);
        ASSERT_TRUE(estimates[6]);
        EXPECT_NEAR(estimates[6]->y(), 27.0, 1e-12);
        ASSERT_TRUE(estimates[8]);
        EXPECT_NEAR(estimates[8]->y(), 48.0, 1e-12);
        EXPECT_EQ(estimator.GetSampleCount(), 8);
    }
}

TEST(DerivativeEstimatorCentred, XOfTheCentreSampleOrOfTheMidpoint)
{
    const QPointF samples[] = { { 0.0, 0.0 }, { 1.0, 2.0 }, { 3.0, 6.0 } };
    for (bool centred : { false, true }) {
        DerivativeEstimator estimator;
        estimator.SetPointCount(3);
        estimator.SetCentred(centred);
        QPointF out;
        EXPECT_FALSE(estimator.AddSample(samples[0], out));
        EXPECT_FALSE(estimator.AddSample(samples[1], out));
        ASSERT_TRUE(estimator.AddSample(samples[2], out));
        EXPECT_DOUBLE_EQ(out.x(), centred ? 1.0 : 1.5);
        EXPECT_DOUBLE_EQ(out.y(), 2.0);
    }
    {
        // An even span has no centre sample.
        DerivativeEstimator estimator = MakeEstimator(1, 4);
        estimator.SetCentred(true);
        const auto estimates = Feed(
            estimator, [](double t) { return t; }, 4, 1.0);
        ASSERT_TRUE(estimates[3]);
        EXPECT_DOUBLE_EQ(estimates[3]->x(), 1.5);
    }
    {
        // Centred with early output: the centre of 7 lies beyond a first window of 3; the midpoint of
        // its ends stands in for it.
        DerivativeEstimator estimator = MakeEstimator(1, 7, true);
        estimator.SetCentred(true);
        const auto estimates = Feed(
            estimator, [](double t) { return 2 * t; }, 7, 1.0);
        ASSERT_TRUE(estimates[2]);
        EXPECT_DOUBLE_EQ(estimates[2]->x(), 1.0);
        EXPECT_DOUBLE_EQ(estimates[2]->y(), 2.0);
        ASSERT_TRUE(estimates[6]);
        EXPECT_DOUBLE_EQ(estimates[6]->x(), 3.0);
    }
}

// After a run the window holds span - 1 samples; each step drains over two samples fewer, every window
// ending at the last sample, down to 3 or 2 samples (5 or 4 for a second derivative).
TEST(DerivativeEstimatorFlush, StepsOverShorterWindowsEndingAtTheLastSample)
{
    struct Case
    {
        int algorithm;
        int span;
        int order;
        std::vector<int> windows;
    };
    const Case cases[] = {
        { 3, 7, 1, { 5, 3 } },
        { 0, 9, 1, { 7, 5, 3 } },
        { 1, 9, 1, { 7, 5, 3 } },
        { 1, 8, 1, { 6, 4, 2 } },
        { 4, 6, 1, { 4, 2 } },
        { 1, 9, 2, { 7, 5 } },
        { 1, 8, 2, { 6, 4 } },
        { 1, 3, 1, {} },
        { 3, 13, 1, { 11, 9, 7, 5, 3 } },
        // Savitzky-Golay has no weights for 3 samples: the drain ends after the 5-point estimate
        // rather than report estimates it cannot make.
        { 2, 7, 1, { 5 } },
        { 2, 9, 1, { 7, 5 } },
        { 2, 13, 2, { 11, 9, 7, 5 } },
    };
    constexpr double step = 0.01;
    constexpr int count = 40;
    const double lastX = (count - 1) * step;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
            << "algorithm " << c.algorithm << " span " << c.span << " order " << c.order);
        DerivativeEstimator estimator = MakeEstimator(c.algorithm, c.span);
        estimator.SetDerivativeOrder(c.order);
        Feed(
            estimator, [](double t) { return 3 * t; }, count, step);
        EXPECT_EQ(estimator.GetSampleCount(), c.span - 1);
        const std::vector<QPointF> drained = Drain(estimator);
        std::vector<int> windows;
        for (const QPointF& estimate : drained) {
            windows.push_back(SamplesSpanned(estimate, lastX, step));
            EXPECT_NEAR(estimate.y(), 3.0, 1e-7);
        }
        EXPECT_EQ(windows, c.windows);
        QPointF out;
        EXPECT_FALSE(estimator.FlushStep(out)) << "a drained window stays drained";
        EXPECT_EQ(estimator.GetPointCount(), c.span) << "draining keeps the span";
    }
}

TEST(DerivativeEstimatorFlush, RunsShorterThanTheSpan)
{
    {
        // Fewer samples than the span, without early output: the drain still gives what it can.
        DerivativeEstimator estimator = MakeEstimator(1, 9);
        Feed(
            estimator, [](double t) { return 3 * t; }, 6);
        const auto drained = Drain(estimator);
        ASSERT_EQ(drained.size(), 2u);
        EXPECT_EQ(SamplesSpanned(drained[0], 0.05, 0.01), 5);
        EXPECT_EQ(SamplesSpanned(drained[1], 0.05, 0.01), 3);
    }
    {
        DerivativeEstimator estimator = MakeEstimator(3, 5);
        Feed(
            estimator, [](double t) { return 3 * t; }, 2);
        EXPECT_TRUE(Drain(estimator).empty());
    }
}

// Repeated x values give infinite or NaN estimates; NaN and infinities pass through every algorithm
// without a fault (UndefinedBehaviorSanitizer watches the arithmetic).
TEST(DerivativeEstimatorBadInput, RepeatedXNaNAndInfinityPassThrough)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double big = std::numeric_limits<double>::max();
    const std::vector<QPointF> repeated
        = { { 1, 0 }, { 1, 1 }, { 1, 2 }, { 1, 3 }, { 1, 4 }, { 1, 5 }, { 1, 6 } };
    const std::vector<QPointF> series[] = {
        { { 0, 0 }, { 1, nan }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 5 }, { 6, 6 } },
        { { 0, 0 }, { nan, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 5 }, { 6, 6 } },
        { { -inf, 0 }, { 1, inf }, { inf, -inf }, { 3, 3 }, { 4, big }, { 5, -big }, { big, 6 } },
    };
    for (int code : AlgorithmCodes) {
        for (int span : { 3, 5, 7 }) {
            SCOPED_TRACE(::testing::Message() << "algorithm " << code << " span " << span);
            DerivativeEstimator estimator = MakeEstimator(code, span);
            estimator.SetCentred(true);
            QPointF out;
            for (const QPointF& sample : repeated) {
                if (estimator.AddSample(sample, out))
                    EXPECT_FALSE(std::isfinite(out.y()));
            }
            for (const QPointF& estimate : Drain(estimator))
                EXPECT_FALSE(std::isfinite(estimate.y()));
            for (const auto& samples : series) {
                for (const QPointF& sample : samples)
                    estimator.AddSample(sample, out);
                Drain(estimator);
            }
        }
    }
}

} // namespace
