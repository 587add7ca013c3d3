#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/DerivativeEstimatorPair.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(DerivativeEstimatorPair, CentredSpanOfThreeGivesTheMiddleTimeAndTheSymmetricQuotients)
{
    DerivativeEstimatorPair pair(3, true, false);
    QPointF outX;
    QPointF outY;
    EXPECT_FALSE(pair.AddSample(0.0, 1.0, 5.0, outX, outY));
    EXPECT_FALSE(pair.AddSample(0.1, 2.0, 4.0, outX, outY));
    ASSERT_TRUE(pair.AddSample(0.3, 4.0, 6.0, outX, outY));
    EXPECT_DOUBLE_EQ(outX.x(), 0.1);
    EXPECT_DOUBLE_EQ(outX.y(), 3.0 / 0.3);
    EXPECT_DOUBLE_EQ(outY.x(), 0.1);
    EXPECT_DOUBLE_EQ(outY.y(), 1.0 / 0.3);
    ASSERT_TRUE(pair.AddSample(0.4, 4.0, 6.0, outX, outY));
    EXPECT_DOUBLE_EQ(outX.x(), 0.3);
    EXPECT_DOUBLE_EQ(outX.y(), 2.0 / 0.3);
}

TEST(DerivativeEstimatorPair, BuildsBothEstimatorsAlike)
{
    LogCapture log;
    DerivativeEstimatorPair pair(200, true, true);
    for (const DerivativeEstimator* estimator : { &pair.First(), &pair.Second() }) {
        EXPECT_EQ(estimator->GetAlgorithm(), DerivativeEstimator::Averaging);
        EXPECT_EQ(estimator->GetPointCount(), 128);
        EXPECT_TRUE(estimator->IsCentred());
        EXPECT_TRUE(estimator->IsEarlyOutput());
    }
    EXPECT_EQ(log.Count(QStringLiteral("Averaging Forcing span = 128")), 2);

    // Early output: two samples of an even span already give an estimate from both.
    QPointF outX;
    QPointF outY;
    EXPECT_FALSE(pair.AddSample(0.0, 0.0, 0.0, outX, outY));
    ASSERT_TRUE(pair.AddSample(1.0, 2.0, -1.0, outX, outY));
    EXPECT_DOUBLE_EQ(outX.y(), 2.0);
    EXPECT_DOUBLE_EQ(outY.y(), -1.0);
}

TEST(DerivativeEstimatorPair, InfiniteInputsAreClampedAndNaNPassesThrough)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double largest = std::numeric_limits<double>::max();
    DerivativeEstimatorPair pair(3, true, false);
    QPointF outX;
    QPointF outY;
    pair.AddSample(0.0, 0.0, 0.0, outX, outY);
    pair.AddSample(inf, -inf, std::nan(""), outX, outY);
    ASSERT_TRUE(pair.AddSample(1.0, 1.0, 1.0, outX, outY));
    // The middle sample's time entered both windows as the largest finite double, its x as the
    // lowest; the NaN reached the derivative of y unchanged.
    EXPECT_EQ(outX.x(), largest);
    EXPECT_EQ(outY.x(), largest);
    EXPECT_EQ(outX.y(), 0.0);
    EXPECT_TRUE(std::isnan(outY.y()));
}

} // namespace
