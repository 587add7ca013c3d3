#include "_OrvikGUILib/CrossPlatform/plot/ZPlotAreaUITextProvider.h"

#include <gtest/gtest.h>

// The framework's own answers, for kinds they do not know.
TEST(ZPlotAreaUITextProviderTest, FrameworkTextsForKinds)
{
    const ZPlotAreaUITextProvider provider;
    EXPECT_EQ(provider.RemoveOffsetsText(3), QStringLiteral("ZPA Unexpected Axis for Offset"));
    EXPECT_TRUE(provider.SetOffsetsText(3).isEmpty());
    EXPECT_EQ(provider.SetOffsetsText(1), QStringLiteral("ZPA Set Dependent Offset to %1"));
    EXPECT_TRUE(provider.CurveFitName(17).isEmpty());
    EXPECT_TRUE(provider.CurveFitName(25).isEmpty());
    EXPECT_EQ(provider.CurveFitName(18), QStringLiteral("ZPA CubicFit "));
    EXPECT_EQ(provider.CurveFitName(24), QStringLiteral("ZPA CurvefitInverseSquareFitNoXOffset "));
}
