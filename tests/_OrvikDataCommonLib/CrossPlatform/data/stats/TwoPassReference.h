#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"

#include <QList>
#include <QVector>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

// What the statistics must give, computed the slow and sure way.
struct TwoPassReference
{
    double mMinimum;
    double mMaximum;
    double mMean;
    double mDeviation;
};

// Two passes about a known offset, which the test data are built around exactly.
inline TwoPassReference TwoPass(const QVector<double>& values, double offset)
{
    double sum = 0.0;
    for (double v : values)
        sum += v - offset;
    const double mean = sum / values.size();
    double squares = 0.0;
    for (double v : values)
        squares += (v - offset - mean) * (v - offset - mean);
    return { *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()),
        offset + mean, std::sqrt(squares / (values.size() - 1)) };
}

// Values with a large offset and a small spread, where a one-pass variance loses every digit.
inline QVector<double> OffsetData(int count, double offset, double spread, unsigned seed = 42)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    QVector<double> values;
    for (int i = 0; i < count; ++i)
        values.append(offset + unit(random) * spread);
    return values;
}

inline void ExpectMatchesReference(
    const QList<ZPhysicalQuantity>& stats, const TwoPassReference& reference, int count)
{
    using namespace ZDataStatistics;
    ASSERT_EQ(stats.size(), int(EntryCount));
    EXPECT_EQ(stats[Minimum].GetValue(), reference.mMinimum);
    EXPECT_EQ(stats[Maximum].GetValue(), reference.mMaximum);
    EXPECT_NEAR(stats[Mean].GetValue(), reference.mMean, 1e-9 * std::fabs(reference.mMean));
    EXPECT_NEAR(stats[StandardDeviation].GetValue(), reference.mDeviation, 1e-9 * reference.mDeviation);
    EXPECT_TRUE(stats[StandardDeviation].IsValid());
    EXPECT_EQ(stats[Count].GetValue(), double(count));
    EXPECT_EQ(stats[NumberOfPoints].GetValue(), double(count));
}
