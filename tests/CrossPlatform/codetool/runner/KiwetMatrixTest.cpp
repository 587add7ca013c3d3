/*
 * Checks how levels become LED brightness and how pairs of digits become the bits of a matrix
 * word.
 */
#include "CrossPlatform/codetool/runner/KiwetMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(KiwetMatrixTest, LevelsFollowTheBrightnessCurve)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Levels outside 0 to 10 are clamped, and NaN gives 0 instead of reaching an integer
    // conversion.
    const std::pair<double, int> cases[]
        = { { -1, 0 }, { 0, 0 }, { 0.3, 0 }, { 1, 5 }, { 2, 17 }, { 3, 32 }, { 4, 52 }, { 5, 75 }, { 6, 103 },
              { 7, 136 }, { 8, 172 }, { 9, 213 }, { 10, 255 }, { 10.5, 255 }, { 1e308, 255 }, { nan, 0 } };
    for (const auto& test : cases)
        EXPECT_EQ(KiwetMatrix::LevelToBrightness(test.first), test.second) << test.first;
}

TEST(KiwetMatrixTest, DigitPairsLightTheirBits)
{
    EXPECT_EQ(KiwetMatrix::MaskFromText("00 44 21"), (1u << 20) | (1u << 4) | (1u << 17));
    EXPECT_EQ(KiwetMatrix::MaskFromText("0"), 0u);
    // Characters other than 0 to 4 are skipped, leaving 0, 0 and 2: one pair and an unpaired digit
    // that lights nothing.
    EXPECT_EQ(KiwetMatrix::MaskFromText("a0-9 5,0!2"), 1u << 20);
    EXPECT_EQ(KiwetMatrix::MatrixWord("44", true), 1u << 4);
    EXPECT_EQ(KiwetMatrix::MatrixWord("44", false), (1u << 4) | KiwetMatrix::AddBits);
}
