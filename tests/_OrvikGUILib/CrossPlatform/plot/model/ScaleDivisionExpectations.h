#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"

#include <gtest/gtest.h>

// The divisions a scale shows: size, first major value and the major and minor counts.
struct ScaleDivisions
{
    double mSize;
    double mFirst;
    double mMajors;
    double mMinors;
};

inline void ExpectDivisions(
    const ZLinearScaleValues& values, const ScaleDivisions& expected, const char* name)
{
    EXPECT_EQ(values.GetMajorDivisionSize(), expected.mSize) << name;
    EXPECT_EQ(values.GetFirstMajorDivisionValue(), expected.mFirst) << name;
    EXPECT_EQ(values.GetNumberOfMajorDivisions(), expected.mMajors) << name;
    EXPECT_EQ(values.GetNumberOfMinorDivisions(), expected.mMinors) << name;
}
