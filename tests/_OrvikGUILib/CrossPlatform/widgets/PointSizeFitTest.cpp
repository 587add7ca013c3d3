/*
 * Compares the fast search for the largest fitting point size with SteppedFit, a plain walk in
 * one-point steps that defines the right answer. Each row runs both with the same predicate, then
 * runs the search again alone to count how often it asks.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/PointSizeFit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One-point steps: up while it fits, then down while it does not, stopping below 2 points.
double SteppedFit(double start, const std::function<bool(double)>& fits)
{
    double size = start;
    while (fits(size) && size + 1 <= PointSizeFit::MaxPointSize)
        size += 1;
    if (fits(size))
        return size;
    // Ends at the first size below 2, so from 10 the walk stops at 1 and from 9.5 at 1.5, whether
    // that fits or not.
    while (!fits(size) && !(size < 2))
        size -= 1;
    return size;
}

TEST(PointSizeFitTest, TheLargestFittingSizeIsTheOneThatOnePointStepsReach)
{
    // Steps are whole points counted from the start, so a start of 9.5 keeps its half: up to 20 it
    // reaches 19.5.
    const struct
    {
        double mStart;
        double mLargestFitting; // fits while the size is at most this
        double mExpected;
    } cases[] = {
        { 10, 25.5, 25 },
        { 10, 10, 10 },
        { 10, 3, 3 },
        { 10, 0.5, 1 }, // nothing fits: stops at 1 point, overflowing
        { 9.5, 20, 19.5 },
        { 9.5, 1.2, 1.5 },
        { 2, 1, 1 },
        { 1.5, 1, 1.5 },
        { 1, 0.5, 1 },
        { 8, 48, 48 },
        { 48, 8, 8 },
        { 12, 5000, PointSizeFit::MaxPointSize },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mStart << " fitting up to " << c.mLargestFitting);
        int calls = 0;
        const auto fits = [&](double size) {
            ++calls;
            return size <= c.mLargestFitting;
        };
        const double found = PointSizeFit::LargestFittingPointSize(c.mStart, fits);
        EXPECT_EQ(found, c.mExpected);
        EXPECT_EQ(found, SteppedFit(c.mStart, fits));
        // The walk used the same counter, so it is reset and the search repeated alone.
        calls = 0;
        PointSizeFit::LargestFittingPointSize(c.mStart, fits);
        // From 10 to 25 the distance is 15 + 2 = 17, which allows 2 * 5 + 2 = 12 calls; the walk
        // needs 17.
        const double distance = std::abs(c.mExpected - c.mStart) + 2;
        EXPECT_LE(calls, 2 * std::ceil(std::log2(distance)) + 2) << "a bisection, not a walk";
    }
    // A negative start comes back unchanged, although the predicate accepts every size.
    EXPECT_EQ(PointSizeFit::LargestFittingPointSize(-1, [](double) { return true; }), -1);
}

} // namespace
