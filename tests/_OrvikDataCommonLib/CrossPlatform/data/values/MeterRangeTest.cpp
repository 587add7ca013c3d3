/*
 * Checks that the two range constants are exactly 150 and -150, both set and free of flags, and
 * that they add up to zero.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/values/MeterRange.h"

#include <gtest/gtest.h>

TEST(MeterRange, IsTheSetValues150AndMinus150SymmetricAboutZero)
{
    EXPECT_EQ(MeterRangeUpper.GetAttribute(), uint32_t(ZDataValue::StateSet));
    EXPECT_EQ(MeterRangeLower.GetAttribute(), uint32_t(ZDataValue::StateSet));
    EXPECT_EQ(MeterRangeUpper.GetValue(), 150.0);
    EXPECT_EQ(MeterRangeLower.GetValue(), -150.0);
    EXPECT_TRUE(MeterRangeUpper.Sum(MeterRangeLower).EqualsWithTolerance(ZDataValue::MakeSet(0.0)));
}
