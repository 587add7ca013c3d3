/*
 * Checks how a profile text is read, estimated and validated, without a device or a shown widget.
 * A profile is a list of steps separated by semicolons, each a kind number with its parameters
 * after a colon, as in "0:1200,270". Reading and estimating are lenient and give bad numbers a
 * harmless value, while validation refuses the same text and says why.
 */
#include "CrossPlatform/sensortools/MeltTempProfile.h"
#include "CrossPlatform/sensortools/MeltTempStepKind.h"
#include "CrossPlatform/sensortools/MeltTempWidget.h"

#include <gtest/gtest.h>

namespace {

// With six seconds per degree up, 25 to 250 takes 225 x 6 = 1350 s; adding 600 and 1200 gives
// 3150. Going down costs 18 s per degree, so 250 to 100 takes 150 x 18 = 2700 s.
TEST(MeltTempProfileText, EstimatesSpanAndTargetsOfTheFirstSteps)
{
    const struct
    {
        const char* mProfile;
        // How many leading steps are counted. A count beyond the end, such as 99 for six steps,
        // covers the whole profile.
        int mCount;
        double mStart;
        bool mHasTargets;
        int mSeconds;
        // Without a target the result is false, and the pair stays inverted at 1000 and 0, so
        // callers must check the result before using the two as a range.
        double mLowest;
        double mHighest;
    } cases[] = {
        // 225 degrees up at 6 s each, a hold of 600 s and a ramp of 1200 s.
        { "5:250;1:600;2;3:10;0:1200,270;4", 99, 25.0, true, 3150, 250.0, 270.0 },
        { "5:250;1:600;2;3:10;0:1200,270;4", 1, 25.0, true, 1350, 250.0, 250.0 },
        // Cooling is three times slower than heating.
        { "5:100", 1, 250.0, true, 2700, 100.0, 100.0 },
        // Steps that take no time still give a span the preview can divide by.
        { "3:10;4", 2, 25.0, false, 200, 1000.0, 0.0 },
        { "", 5, 25.0, false, 200, 1000.0, 0.0 },
        { "1:-600", 1, 25.0, false, 200, 1000.0, 0.0 },
        // Numbers that do not parse read as 0; an unknown step adds nothing.
        { "x:5;0:abc,40;1:60", 3, 25.0, true, 60, 40.0, 40.0 },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mProfile);
        // These starting values match no expected result, so an output left unwritten fails the
        // test.
        int seconds = -1;
        double lowest = -1.0;
        double highest = -1.0;
        EXPECT_EQ(MeltTempWidget::EstimateProfile(QString::fromLatin1(testCase.mProfile), testCase.mCount,
                      testCase.mStart, seconds, lowest, highest),
            testCase.mHasTargets);
        EXPECT_EQ(seconds, testCase.mSeconds);
        EXPECT_EQ(lowest, testCase.mLowest);
        EXPECT_EQ(highest, testCase.mHighest);
    }
}

TEST(MeltTempProfileText, StepsKindsAndParametersReadAsWritten)
{
    // Empty parts are dropped, both between two semicolons and after the last one.
    EXPECT_EQ(MeltTempProfile::Steps(QStringLiteral("1:600;;4;")), (QStringList { "1:600", "4" }));
    EXPECT_EQ(MeltTempProfile::Steps(MeltTempProfile::BuiltIn(0)).size(), 6);
    EXPECT_EQ(MeltTempProfile::BuiltIn(3), QString());
    EXPECT_EQ(MeltTempProfile::KindOf(QStringLiteral("x:5")), MeltTempStepKind::Unknown);
    EXPECT_EQ(MeltTempProfile::KindOf(QStringLiteral("9")), MeltTempStepKind::Unknown);
    EXPECT_EQ(MeltTempProfile::KindName(MeltTempStepKind::Unknown), QStringLiteral("Unknown"));
    EXPECT_EQ(MeltTempProfile::FirstParameter(QStringLiteral("0:1200,270")), QStringLiteral("1200"));
    EXPECT_EQ(MeltTempProfile::SecondParameter(QStringLiteral("0:1200,270.5")), QStringLiteral("270.5"));
    EXPECT_EQ(MeltTempProfile::SecondParameter(QStringLiteral("0:1200")), QString());

    const MeltTempProfile::StepInfo heat = MeltTempWidget::GetStepInfo(QStringLiteral("5:132"), 25.0);
    EXPECT_EQ(heat.mKind, MeltTempStepKind::HeatTo);
    // From 25 to 132 degrees is 107 x 6 = 642 s.
    EXPECT_EQ(heat.mSeconds, 642);
    EXPECT_EQ(heat.mTarget, 132.0);
    // KindOf reports Unknown for this text, but GetStepInfo turns an unknown or empty step into
    // SnapshotsOff.
    EXPECT_EQ(MeltTempWidget::GetStepInfo(QStringLiteral("x:5"), 25.0).mKind, MeltTempStepKind::SnapshotsOff);
    EXPECT_EQ(MeltTempWidget::GetStepInfo(QString(), 25.0).mKind, MeltTempStepKind::SnapshotsOff);
}

// The rows pin both sides of several limits: temperatures of 20 and 350 pass but 19.9 fails, a
// hold of 1800 passes but 1801 fails, and an interval of 999999 passes but 0 and 1000000 fail.
TEST(MeltTempProfileText, OnlyStepsWithinTheEditorsLimitsAreValid)
{
    const struct
    {
        const char* mProfile;
        bool mValid;
    } cases[] = {
        { "5:250;1:600;2;3:10;0:1200,270;4", true },
        { "1:600;;4", true },
        { "0:90,137.5;5:20;5:350;3:999999;1:1800", true },
        { "", true },
        // Fields that would wrap in the device's 16-bit words, or lie outside the editor's ranges.
        { "5:700", false },
        { "5:-1", false },
        { "3:0", false },
        { "0:0,250", false },
        { "1:1801", false },
        { "5:19.9", false },
        { "3:1000000", false },
        // Malformed steps.
        { "x:5", false },
        { "0:600", false },
        { "2:3", false },
        { "5", false },
        { "5:nan", false },
        { "5:inf", false },
        // Durations and intervals are whole seconds.
        { "1:600.5", false },
        { "3:5.5", false },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mProfile);
        QString why;
        EXPECT_EQ(
            MeltTempProfile::IsValidProfile(QString::fromLatin1(testCase.mProfile), &why), testCase.mValid);
        // The reason is filled exactly when the profile is refused.
        EXPECT_EQ(why.isEmpty(), testCase.mValid);
    }
    QString many;
    // The loop includes MaxSteps itself, so the text holds one step too many.
    for (int i = 0; i <= MeltTempProfile::MaxSteps; ++i)
        many += QStringLiteral("4;");
    EXPECT_FALSE(MeltTempProfile::IsValidProfile(many));
    // Semicolons alone make no steps, so here it is the length that is refused.
    EXPECT_FALSE(
        MeltTempProfile::IsValidProfile(QString(MeltTempProfile::MaxTextLength + 1, QLatin1Char(';'))));
}

} // namespace
