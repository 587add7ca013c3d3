/*
 * Checks the arithmetic that turns a value range into scale divisions, from accepted and refused
 * ranges through fits, tick steps and manual settings to clock time. A case builds a scale, with
 * or without a fake owner that limits the division count, switches clock time on first where it
 * needs it, sets a range and then asks for divisions. ExpectDivisions compares size, first major
 * value, major count and minor count, in that order. The effort of a search is read from a step
 * counter before and after a call, so it is bounded without any timing.
 */
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"
#include "tests/_OrvikGUILib/CrossPlatform/plot/model/ScaleDivisionExpectations.h"
#include "tests/support/plot/FakeScaleValueOwner.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// A scale fitted to 0 .. 100 without an owner, which settles on size 20.
void FitTwentyOnHundred(ZLinearScaleValues& values)
{
    // Five divisions of 20 cover 0 .. 100, which is closer to the four asked for than two of 50. A
    // failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(values.SetRange(0, 100));
    ASSERT_TRUE(values.FitDivisions(4));
    ASSERT_EQ(values.GetMajorDivisionSize(), 20);
}

} // namespace

TEST(ZLinearScaleValuesTest, WorkedExamplesHold)
{
    FakeScaleValueOwner wide(4, 20);
    FakeScaleValueOwner narrow(4, 13);
    FakeScaleValueOwner clock(4, 10);
    struct Case
    {
        const char* mName;
        IScaleValueControllerOwner* mOwner;
        bool mClockTime;
        std::function<void(ZLinearScaleValues&)> mAct;
        ScaleDivisions mExpected;
    };
    // The expected numbers can be checked by adding up: -12 + 12 x 2 = 12 lies past 10.5, and -2 +
    // 6 x 2 = 10 meets the maximum exactly, so no further division follows.
    const Case cases[] = {
        { "-10.5 .. 10.5 fit 6, max 20", &wide, false,
            [](ZLinearScaleValues& v) {
                ASSERT_TRUE(v.SetRange(-10.5, 10.5));
                EXPECT_TRUE(v.FitDivisions(6));
            },
            { 2, -12, 12, 4 } },
        { "-1 .. 10 fit 4, max 13", &narrow, false,
            [](ZLinearScaleValues& v) {
                ASSERT_TRUE(v.SetRange(-1, 10));
                EXPECT_TRUE(v.FitDivisions(4));
            },
            { 2, -2, 6, 4 } },
        { "clock 0 .. 400 s, owner 4 .. 10", &clock, true,
            [](ZLinearScaleValues& v) {
                ASSERT_TRUE(v.SetRange(0, 400));
                EXPECT_TRUE(v.FitDivisions(6));
            },
            { 60, 0, 7, 6 } },
        // The count grows until 7 x 60 s, the size the range setting gave, covers the span.
        { "clock 0 .. 400 s, no owner", nullptr, true,
            [](ZLinearScaleValues& v) {
                ASSERT_TRUE(v.SetRange(0, 400));
                EXPECT_TRUE(v.FitDivisions(6));
            },
            { 1800, 0, 7, 6 } },
        // Size 10 would show -60 .. 60, which cuts the commanded range.
        { "SetDivisions(12, 5, -6, 3) from size 20 over 0 .. 100", nullptr, false,
            [](ZLinearScaleValues& v) {
                FitTwentyOnHundred(v);
                // The third argument counts in major sizes and not in scale values: -6 x 20 puts
                // the first value at -120, and 12 divisions of 20 end at 120.
                EXPECT_TRUE(v.SetDivisions(12, 5, -6, 3));
            },
            { 20, -120, 12, 5 } },
    };
    for (const Case& c : cases) {
        ZLinearScaleValues values(c.mOwner);
        // Clock time has to be on before the range is set, since it changes both the ranges
        // SetRange takes and the size it starts from.
        values.SetClockTime(c.mClockTime);
        c.mAct(values);
        ExpectDivisions(values, c.mExpected, c.mName);
    }

    ZLinearScaleValues values;
    double mantissa = 0;
    double exponent = 0;
    values.NormalizeUnitRange(10, mantissa, exponent);
    EXPECT_EQ(mantissa, 10);
    EXPECT_EQ(exponent, 0);
    values.NormalizeUnitRange(11, mantissa, exponent);
    EXPECT_EQ(mantissa, 1.1);
    EXPECT_EQ(exponent, 1);

    // Values near 1e15 resolve to 0.125: the range widens by 1e16 x 2^-52 / 2 at each end.
    ASSERT_TRUE(values.SetRange(1e15, 1e15 + 1));
    // 1e16 x 2^-52 / 2 is about 1.11, which rounds to 1.125 on the 0.125 grid. Both ends move out
    // by that much, so a span of 1 becomes 1 + 2 x 1.125 = 3.25.
    EXPECT_EQ(values.GetUnitRange(), 3.25);
    EXPECT_EQ(values.GetMinimum(), 1e15 - 1.125);
}

TEST(ZLinearScaleValuesTest, NormalisationHoldsExponentsWhereTenToThemIsFinite)
{
    const ZLinearScaleValues values;
    struct Case
    {
        double mSpan;
        double mMantissa;
        double mExponent;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Inside the limits mantissa x 10^exponent gives the span back, as 5 x 10^-2 does for 0.05. At
    // the limits it does not: 1e308 comes back as 1 with exponent 306, the same as infinity. Zero,
    // a negative span and NaN share the low end, so the product stays positive and finite.
    const Case cases[] = { { 400, 4, 2 }, { 0.05, 5, -2 }, { 1, 1, 0 }, { 1e308, 1, 306 },
        { std::numeric_limits<double>::infinity(), 1, 306 }, { 0, 1, -305 }, { -3, 1, -305 },
        { nan, 1, -305 } };
    for (const Case& c : cases) {
        double mantissa = 0;
        double exponent = 0;
        values.NormalizeUnitRange(c.mSpan, mantissa, exponent);
        EXPECT_DOUBLE_EQ(mantissa, c.mMantissa) << c.mSpan;
        EXPECT_EQ(exponent, c.mExponent) << c.mSpan;
    }
}

TEST(ZLinearScaleValuesTest, RefusedRangesChangeNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* mName;
        bool mClockTime;
        double mA;
        double mB;
    };
    // -1e308 and 1e308 are finite, but their distance of 2e308 is past the largest double, about
    // 1.8e308. In 0 .. 1e307 the span is finite too, so there the end alone causes the refusal.
    // The clock row 100, -10 shows that the lower limit also holds for ends given in reverse.
    const Case cases[] = { { "equal ends", false, 5, 5 }, { "NaN", false, nan, 1 },
        { "infinite", false, 0, infinity }, { "an infinite span", false, -1.7e308, 1.7e308 },
        { "an infinite span of smaller ends", false, -1e308, 1e308 },
        { "an end past the one divisions reach", false, 0, 1e307 },
        { "clock time before the epoch", true, -10, 100 },
        { "reversed clock time before the epoch", true, 100, -10 },
        { "clock time under 2 s", true, 100, 101.5 } };
    for (const Case& c : cases) {
        ZLinearScaleValues values;
        values.SetClockTime(c.mClockTime);
        // A sound range, valid with and without clock time and unlike the one a new scale has, so
        // that a refused call which still wrote something would show.
        ASSERT_TRUE(values.SetRange(1000, 2000));
        const ZLinearScaleValues::Snapshot before = values.GetSnapshot();
        EXPECT_FALSE(values.SetRange(c.mA, c.mB)) << c.mName;
        if (!c.mClockTime)
            EXPECT_FALSE(values.SetRangeKeepingDivisions(c.mA, c.mB)) << c.mName;
        EXPECT_EQ(values.GetMinimum(), before.mMinimum) << c.mName;
        EXPECT_EQ(values.GetMaximum(), before.mMaximum) << c.mName;
        EXPECT_EQ(values.GetMajorDivisionSize(), before.mMajorSize) << c.mName;
    }

    // The widest range taken still has finite divisions at every count a fit may ask for.
    for (const double desired : { 1.0, 6.0, 50.0 }) {
        ZLinearScaleValues widest;
        ASSERT_TRUE(
            widest.SetRange(-ZLinearScaleValues::LargestLoadedEnd, ZLinearScaleValues::LargestLoadedEnd));
        widest.FitDivisions(desired);
        EXPECT_TRUE(std::isfinite(widest.GetUnitRange())) << desired;
        EXPECT_TRUE(std::isfinite(widest.GetMajorDivisionSize()) && widest.GetMajorDivisionSize() > 0)
            << desired;
        EXPECT_TRUE(std::isfinite(widest.GetFirstMajorDivisionValue())) << desired;
        EXPECT_TRUE(std::isfinite(widest.GetLastMajorDivisionValue())) << desired;
        EXPECT_LE(widest.GetNumberOfMajorDivisions(), ZLinearScaleValues::MaximumMajorDivisions) << desired;
    }

    // A reversed range is ordered; keeping the divisions leaves them and the commanded range alone.
    ZLinearScaleValues values;
    ASSERT_TRUE(values.SetRange(10, 2));
    EXPECT_EQ(values.GetMinimum(), 2);
    EXPECT_EQ(values.GetMaximum(), 10);
    const ZLinearScaleValues::Snapshot before = values.GetSnapshot();
    // The ends 30 and -5 are swapped to -5 .. 30, hence the span of 35. The commanded range still
    // holds the 2 .. 10 of the earlier SetRange.
    ASSERT_TRUE(values.SetRangeKeepingDivisions(30, -5));
    const ZLinearScaleValues::Snapshot after = values.GetSnapshot();
    EXPECT_EQ(after.mMinimum, -5);
    EXPECT_EQ(after.mUnitRange, 35);
    EXPECT_EQ(after.mFirstMajorValue, before.mFirstMajorValue);
    EXPECT_EQ(after.mMajorDivisions, before.mMajorDivisions);
    EXPECT_EQ(after.mLastCommandedMinimum, 2);
    EXPECT_EQ(after.mLastCommandedMaximum, 10);
}

TEST(ZLinearScaleValuesTest, TickSettingsStepThroughTheDecadesAndFollowTheMinorChoice)
{
    ZLinearScaleValues values;
    ASSERT_TRUE(values.SetRange(-1, 10));
    ASSERT_TRUE(values.FitDivisions(4));
    ASSERT_EQ(values.GetMajorDivisionSize(), 2);

    EXPECT_TRUE(values.NextTickSetting());
    // Size 5 starts at the multiple of 5 at or below -1 and needs three divisions to reach 10: -5,
    // 0, 5, 10. The setting after 5 is 10, where two divisions from -10 are enough.
    ExpectDivisions(values, { 5, -5, 3, 5 }, "next");
    EXPECT_TRUE(values.NextTickSetting());
    ExpectDivisions(values, { 10, -10, 2, 5 }, "next into the next decade");
    EXPECT_TRUE(values.PreviousTickSetting());
    EXPECT_TRUE(values.PreviousTickSetting());
    ExpectDivisions(values, { 2, -2, 6, 4 }, "back twice");

    // A manual minor count comes from the list at the chosen index; an index beyond it falls back to 0.
    values.SetManualMinorDivisionCount(true);
    values.SetMinorDivisionIndex(3);
    values.ApplyTickSetting(1);
    EXPECT_EQ(values.GetNumberOfMinorDivisions(), 10);
    values.SetMinorDivisionIndex(7);
    values.ApplyTickSetting(1);
    EXPECT_EQ(values.GetNumberOfMinorDivisions(), 2);
    EXPECT_EQ(values.GetMinorDivisionIndex(), 0);

    // Locked end points freeze the first major value and the count while the range moves.
    values.SetLockEndPoints(true);
    // SetRange still takes the new range under the lock. The first value and count stay, although
    // 100 .. 200 lies well outside the old view of -2 .. 10.
    ASSERT_TRUE(values.SetRange(100, 200));
    EXPECT_EQ(values.GetFirstMajorDivisionValue(), -2);
    EXPECT_EQ(values.GetNumberOfMajorDivisions(), 6);
}

TEST(ZLinearScaleValuesTest, ManualSettingsFreezeTheFitAndTakeGivenDivisions)
{
    ZLinearScaleValues values;
    ASSERT_TRUE(values.SetRange(0, 10));
    // The arguments are major count, minor count, size and first value. The counts lose their
    // fraction, so 7.9 gives 7 and 3.5 gives 3, while the size keeps its 2.5.
    values.SetManualDivisions(7.9, 3.5, 2.5, -5);
    EXPECT_NE(values.GetNumberOfMajorDivisions(), 7) << "only while the settings are manual";

    values.SetManualScaleSettings(true);
    values.SetManualDivisions(7.9, 3.5, 2.5, -5);
    ExpectDivisions(values, { 2.5, -5, 7, 3 }, "manual divisions");
    EXPECT_FALSE(values.FitDivisions(6));
    ExpectDivisions(values, { 2.5, -5, 7, 3 }, "after a refused fit");
}

TEST(ZLinearScaleValuesTest, TimeClassesFollowTheSpan)
{
    struct Case
    {
        double mSpan;
        int mClass;
        double mFirstSize;
    };
    // The pairs 149 / 150 and 21599 / 21600 pin both sides of a limit and show that the limit
    // itself belongs to the longer class. In seconds, 21600 is six hours and 259200 three days.
    const Case cases[] = { { 149, 0, 1 }, { 150, 1, 60 }, { 21599, 1, 60 }, { 21600, 2, 3600 },
        { 259200, 3, 86400 }, { 1123200, 4, 604800 }, { 5184000, 5, 2592000 }, { 6.3072e7, 6, 3.1536e7 } };
    for (const Case& c : cases) {
        ZLinearScaleValues values;
        values.SetClockTime(true);
        ASSERT_TRUE(values.SetRange(1e9, 1e9 + c.mSpan)) << c.mSpan;
        EXPECT_EQ(values.GetTimeClass(), c.mClass) << c.mSpan;
        EXPECT_EQ(values.GetMajorDivisionSize(), c.mFirstSize) << c.mSpan;
        EXPECT_TRUE(values.GetMinorCountList().isEmpty());
    }
}

// Past the end of its table a clock-time fit adds divisions to cover the span, but never without end.
TEST(ZLinearScaleValuesTest, ClockFitsPastTheirTableStopAtOneHundredDivisions)
{
    FakeScaleValueOwner owner(4, 10);
    for (IScaleValueControllerOwner* holder : { static_cast<IScaleValueControllerOwner*>(nullptr),
             static_cast<IScaleValueControllerOwner*>(&owner) }) {
        ZLinearScaleValues values(holder);
        values.SetClockTime(true);
        // Divisions of 3.1536e9 s, a hundred times 365 days, reach only 3.1536e11 after a hundred
        // of them. The cap wins over covering 1e13, so part of the range lies past the last
        // division.
        ASSERT_TRUE(values.SetRange(5, 1e13));
        EXPECT_TRUE(values.FitDivisions(6));
        ExpectDivisions(values, { 3.1536e9, 0, ZLinearScaleValues::MaximumClockMajorDivisions, 2 },
            holder ? "with owner" : "without owner");
    }
}

// The searches end when their budgets run out; a view that can never hold the range uses them up.
TEST(ZLinearScaleValuesTest, DivisionSearchesStayWithinTheirStepBudgets)
{
    // A maximum of 1 turns the repetition of steps off, so every step is one table step.
    FakeScaleValueOwner owner(1, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int table = 3;
    struct Case
    {
        const char* mName;
        double mMinimum;
        double mMaximum;
        double mMajors;
        double mFirstInUnits;
        int mRangeClass;
        bool mApplied;
        qint64 mSteps; // -1: only the sum of all budgets bounds it
    };
    // Class 0 is refused for a range wholly below 0 and class 1 for one wholly above it, and a
    // refused call takes no steps. NaN and huge patterns end after the same 15 x 3 = 45 steps as a
    // point view at 5. The row marked -1 is held only by the common limit of (15 + 5 + 50) x 3 + 2
    // = 212.
    const Case cases[] = {
        { "a point view never holds the range", 0, 100, 0, 5, 2, true, 15 * table },
        { "a point view at 0 never reaches the maximum", 0, 100, 0, 0, 0, true, 50 * table },
        { "a view ending at 0 holds the minimum at every size", 0, 100, 4, -4, 1, true, 50 * table + 1 },
        { "a view below 0 never reaches the maximum", 0, 100, 4, -10, 0, true, -1 },
        { "a range above 0 for a class below it", 10, 100, 4, 0, 1, false, 0 },
        { "a range below 0 for a class above it", -100, -10, 4, 0, 0, false, 0 },
        { "unknown class", 0, 100, 4, 0, 9, false, 0 },
        { "NaN pattern", 0, 100, nan, nan, 3, true, 15 * table },
        { "huge pattern", 0, 100, 1e300, -1e300, 2, true, 15 * table },
    };
    for (const Case& c : cases) {
        ZLinearScaleValues values(&owner);
        ASSERT_TRUE(values.SetRange(c.mMinimum, c.mMaximum));
        // The counter runs on over the life of the scale and may already hold steps from SetRange,
        // so only the difference belongs to SetDivisions.
        const qint64 before = values.GetStepCount();
        EXPECT_EQ(values.SetDivisions(c.mMajors, 3, c.mFirstInUnits, c.mRangeClass), c.mApplied) << c.mName;
        const qint64 steps = values.GetStepCount() - before;
        if (c.mSteps >= 0)
            EXPECT_EQ(steps, c.mSteps) << c.mName;
        EXPECT_LE(steps, (15 + 5 + 50) * table + 2) << c.mName;
    }
}

TEST(ZLinearScaleValuesTest, FitsForTargetsThatAreNoPositiveNumberEnd)
{
    FakeScaleValueOwner owner(1, 1);
    owner.mFixedIndependentRange = true;
    const double infinity = std::numeric_limits<double>::infinity();
    for (const double desired :
        { -3.0, 0.0, 1e-300, 1e300, infinity, std::numeric_limits<double>::quiet_NaN() }) {
        ZLinearScaleValues values(&owner);
        ASSERT_TRUE(values.SetRange(1, 2));
        const qint64 before = values.GetStepCount();
        // The return value is not checked here; what counts is that the search ends within 700 x 3
        // + 2 = 2102 steps.
        values.FitDivisions(desired);
        EXPECT_LE(values.GetStepCount() - before, 700 * 3 + 2) << desired;
        EXPECT_LE(values.GetNumberOfMajorDivisions(), ZLinearScaleValues::MaximumMajorDivisions) << desired;
    }
}

// The scale values are logic without widgets: this program links no QtWidgets and runs under a
// plain core application.
TEST(PlotModelProgramTest, RunsWithoutWidgets)
{
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    EXPECT_FALSE(QCoreApplication::instance()->inherits("QGuiApplication"));
    // On Linux this lists the files mapped into the running process, so a widget library pulled in
    // by some other library shows up too. Without /proc the open fails, and the test with it.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("libQt5Widgets"));
}
