/*
 * Checks three classes that work on data row by row: ZCalcPointHistory keeps the newest points,
 * ZCalcValueWindow holds a run of consecutive rows, and ZCalcSmoothingKernel smooths a value from
 * its neighbours. PrepareRange tells which rows still have to be appended to a window, and a
 * kernel is configured before it is adapted or applied. Many test values equal their row or index,
 * so a wrong position shows up as a wrong number.
 */
#include "calculator/kernels/ZCalcPointHistory.h"
#include "calculator/kernels/ZCalcSmoothingKernel.h"
#include "calculator/kernels/ZCalcValueWindow.h"

#include <QVector>

#include <gtest/gtest.h>

namespace {

ZDataValue Set(double value)
{
    return ZDataValue::MakeSet(value);
}

// A window filled with the rows first..last, the value of a row being the row number.
ZCalcValueWindow WindowOver(int capacity, int first, int last)
{
    ZCalcValueWindow window;
    window.SetCapacity(capacity);
    // Append refuses gaps, so the rows must go in one after the other.
    for (int row = first; row <= last; ++row)
        EXPECT_TRUE(window.Append(row, Set(row)));
    return window;
}

QVector<ZDataValue> Values(std::initializer_list<double> values)
{
    QVector<ZDataValue> out;
    for (double value : values)
        out.append(Set(value));
    return out;
}

TEST(PointHistoryTest, KeepsTheNewestPointsUpToItsCapacity)
{
    ZCalcPointHistory history;
    history.SetCapacity(3);
    bool full = false;
    // full keeps the result of the last push. With capacity 3, the pushes 0 to 4 lose 0 and 1 and
    // leave 2, 3 and 4.
    for (int i = 0; i < 5; ++i)
        full = history.Push(Set(i), Set(10 * i));
    EXPECT_TRUE(full);
    ASSERT_EQ(history.Size(), 3);
    ZCalcPointHistory::Record record;
    // Get counts from the newest point, the reverse of At: position 0 is the push of 4 and 40,
    // position 2 the oldest one left.
    ASSERT_TRUE(history.Get(0, record));
    EXPECT_EQ(record.y.GetValue(), 40);
    ASSERT_TRUE(history.Get(2, record));
    EXPECT_EQ(record.x.GetValue(), 2);
    EXPECT_EQ(record.t.GetValue(), 2) << "t defaults to x";
    EXPECT_FALSE(history.Get(3, record));
    EXPECT_EQ(history.At(0).x.GetValue(), 2) << "positions count from the oldest";
}

TEST(PointHistoryTest, GrowsOnlyWithThePointsPushed)
{
    // A huge capacity asks for nothing until the points are there.
    ZCalcPointHistory history;
    // More than a signed 32-bit int can hold, so the capacity has to stay unsigned.
    history.SetCapacity(4000000000u);
    EXPECT_FALSE(history.Push(Set(1), Set(2)));
    EXPECT_EQ(history.Size(), 1);

    ZCalcPointHistory growing;
    growing.SetCapacity(1);
    // PushGrowing raises the capacity instead of dropping the oldest point: four pushes take it
    // from 1 to 4.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(growing.PushGrowing(Set(i), Set(i)));
    EXPECT_EQ(growing.GetCapacity(), 4u);
    EXPECT_EQ(growing.Size(), 4);
}

TEST(PointHistoryTest, RemoveBeforeAndCombinedFlags)
{
    ZCalcPointHistory history;
    history.SetCapacity(10);
    EXPECT_EQ(history.CombinedFlags(), 0u);
    for (int i = 0; i < 6; ++i) {
        ZDataValue y = Set(i);
        // Each point gets a bit of its own, 0x100 up to 0x2000, which together make 0x3F00.
        y.AddFlags(0x100u << i);
        history.Push(Set(i), y);
    }
    EXPECT_EQ(history.CombinedFlags(), 0x3F00u);
    // Drops the points with x below 4 and keeps 4 itself, so 4 and 5 remain.
    EXPECT_EQ(history.RemoveBefore(4), 0);
    ASSERT_EQ(history.Size(), 2);
    EXPECT_EQ(history.At(0).x.GetValue(), 4);
    // The ring keeps working after the front moved.
    for (int i = 6; i < 15; ++i)
        history.Push(Set(i), Set(i));
    // Two points plus nine new ones exceed the capacity by one, so 4 has gone and 5 is the oldest.
    EXPECT_EQ(history.Size(), 10);
    EXPECT_EQ(history.At(0).x.GetValue(), 5);
    EXPECT_EQ(history.At(9).x.GetValue(), 14);
}

TEST(ValueWindowTest, PrepareRangeLoadsOnlyWhatIsNew)
{
    struct Case
    {
        const char* name;
        int capacity, heldFirst, heldLast;
        int first, last;
        bool ok, load;
        int loadFrom, keptFirst, keptCount;
    };
    // loadFrom is what first must be after the call; the kept fields describe the window before
    // anything is appended. With 10 to 12 held and 11 to 15 requested, row 10 is dropped, 11 and
    // 12 stay and loading starts at 13. A full window that slides keeps its front until the next
    // Append pushes it out. A request for 10 to 11, which ends before the last held row, clears
    // the partial window.
    const Case cases[] = {
        { "full window slides by one", 5, 10, 14, 11, 15, true, true, 15, 10, 5 },
        { "full window asked again", 5, 10, 14, 10, 14, true, false, 10, 10, 5 },
        { "partial window drops its front", 5, 10, 12, 11, 15, true, true, 13, 11, 2 },
        { "partial window extends", 5, 10, 12, 10, 14, true, true, 13, 10, 3 },
        { "partial window asked for less", 5, 10, 12, 10, 11, true, true, 10, 10, 0 },
        { "a jump clears", 5, 10, 14, 20, 24, true, true, 20, 10, 0 },
        { "reversed range", 5, 10, 14, 14, 10, false, false, 14, 10, 5 },
        { "range beyond the capacity", 5, 10, 14, 10, 15, false, false, 10, 10, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZCalcValueWindow window = WindowOver(c.capacity, c.heldFirst, c.heldLast);
        // Copies, because PrepareRange moves first to where loading must start.
        int first = c.first;
        int last = c.last;
        bool load = false;
        EXPECT_EQ(window.PrepareRange(first, last, load), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(load, c.load);
        EXPECT_EQ(first, c.loadFrom);
        EXPECT_EQ(window.GetCount(), c.keptCount);
        if (c.keptCount > 0)
            EXPECT_EQ(window.GetFirstRow(), c.keptFirst);
        // Loads the rows a caller would have to load, after which the window must hold exactly the
        // requested range. Sliding to 11 to 15 appends row 15 and loses row 10.
        if (load) {
            for (int row = first; row <= last; ++row)
                EXPECT_TRUE(window.Append(row, Set(row)));
            EXPECT_EQ(window.GetFirstRow(), c.first);
            EXPECT_EQ(window.GetCount(), c.last - c.first + 1);
            EXPECT_EQ(window.GetValues().last().GetValue(), c.last);
        }
    }
}

TEST(ValueWindowTest, AppendRefusesGapsAndAppendRangeKeepsTheCapacity)
{
    ZCalcValueWindow window = WindowOver(4, 3, 5);
    EXPECT_FALSE(window.Append(7, Set(7)));
    EXPECT_FALSE(window.AppendRange(7, Values({ 7 })));
    EXPECT_FALSE(window.AppendRange(6, Values({ 6, 7, 8, 9, 10 }))) << "more than the capacity";
    // The refused calls left the window at 3, 4 and 5, so row 6 is still next. Three more values
    // make six for four places, and 3 and 4 drop out.
    EXPECT_TRUE(window.AppendRange(6, Values({ 6, 7, 8 })));
    EXPECT_EQ(window.GetFirstRow(), 5);
    EXPECT_EQ(window.GetCount(), 4);
    EXPECT_EQ(window.GetValues().first().GetValue(), 5);
}

TEST(SmoothingKernelTest, WidthFollowsTheLengthOfTheSeries)
{
    ZCalcSmoothingKernel kernel;
    EXPECT_FALSE(kernel.Configure(1, ZCalcSmoothingKernel::SavitzkyGolayMode));
    ASSERT_TRUE(kernel.Configure(7, ZCalcSmoothingKernel::SavitzkyGolayMode));
    struct Step
    {
        int rows;
        bool changed;
        int width;
        bool smooths;
    };
    // The steps share one kernel, so their order matters: changed compares with the width before.
    // Six rows keep width 5, as the next odd width is 7; two rows leave the width alone but are
    // too few for a window; 100 rows go no higher than the configured 7.
    const Step steps[] = {
        { 5, true, 5, true },
        { 6, false, 5, true },
        { 2, false, 5, false },
        { 7, true, 7, true },
        { 100, false, 7, true },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.rows);
        EXPECT_EQ(kernel.AdaptToRows(step.rows), step.changed);
        EXPECT_EQ(kernel.GetWidth(), step.width);
        int before = -1;
        int after = -1;
        EXPECT_EQ(kernel.WindowBounds(0, step.rows, before, after), step.smooths);
    }
}

TEST(SmoothingKernelTest, WindowShiftsInwardsAtTheEnds)
{
    ZCalcSmoothingKernel kernel;
    ASSERT_TRUE(kernel.Configure(5, ZCalcSmoothingKernel::SavitzkyGolayMode));
    // Each entry is row, before and after. The last two add up to 4, so the window stays five
    // wide: row 18 of 20 has one row after it and takes three from before.
    const int expected[][3]
        = { { 0, 0, 4 }, { 1, 1, 3 }, { 2, 2, 2 }, { 10, 2, 2 }, { 18, 3, 1 }, { 19, 4, 0 } };
    for (const auto& e : expected) {
        int before = -1;
        int after = -1;
        ASSERT_TRUE(kernel.WindowBounds(e[0], 20, before, after));
        EXPECT_EQ(before, e[1]) << "row " << e[0];
        EXPECT_EQ(after, e[2]) << "row " << e[0];
    }
}

TEST(SmoothingKernelTest, DegreeFitsTheWidth)
{
    // Width 5 fits a quadratic: a parabola comes through unchanged while noise is smoothed; width 3 is a
    // moving average.
    struct Case
    {
        int width;
        int degree;
        QVector<ZDataValue> values;
        int before;
        double smoothed;
    };
    // The quadratic weights for the middle of five points are -3, 12, 17, 12, -3 over 35, so a
    // lone 35 becomes 17. With before at 0 or 4 the fit is evaluated at the first or last point
    // and returns the parabola's own value, 0 or 16.
    const Case cases[] = {
        { 3, 0, Values({ 1, 4, 1 }), 1, 2.0 },
        { 5, 2, Values({ 4, 1, 0, 1, 4 }), 2, 0.0 },
        { 5, 2, Values({ 0, 0, 35, 0, 0 }), 2, 17.0 },
        { 5, 2, Values({ 0, 1, 4, 9, 16 }), 0, 0.0 },
        { 5, 2, Values({ 0, 1, 4, 9, 16 }), 4, 16.0 },
        { 9, 4, Values({ 1, 1, 1, 1, 1, 1, 1, 1, 1 }), 4, 1.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ZCalcSmoothingKernel kernel;
        ASSERT_TRUE(kernel.Configure(c.width, ZCalcSmoothingKernel::SavitzkyGolayMode));
        EXPECT_EQ(kernel.GetDegree(), c.degree);
        const ZDataValue result = kernel.Apply(c.before, c.values.size() - 1 - c.before, c.values);
        EXPECT_EQ(result.GetState(), ZDataValue::StateSet);
        EXPECT_NEAR(result.GetValue(), c.smoothed, 1e-9);
    }
}

TEST(SmoothingKernelTest, ApplyKeepsTheRowsFlagsAndRefusesBadWindows)
{
    ZCalcSmoothingKernel kernel;
    ASSERT_TRUE(kernel.Configure(5, ZCalcSmoothingKernel::SavitzkyGolayMode));
    QVector<ZDataValue> values = Values({ 1, 2, 3, 4, 5 });
    values[0].AddFlags(0x400);
    values[2].AddFlags(0x300);
    // The smoothed row is the one at index before, here values[2]; its 0x300 stays and the 0x400
    // of values[0] is lost.
    ZDataValue result = kernel.Apply(2, 2, values);
    EXPECT_EQ(result.GetFlags(), 0x300u) << "flags the row itself does not carry drop";

    // A default value is unset, and this one neighbour makes the result unset.
    values[1] = ZDataValue();
    EXPECT_TRUE(kernel.Apply(2, 2, values).IsUnset());

    // values[1] is still unset here, so the wrong size, four rows for a width of five, takes
    // precedence over the unset value.
    result = kernel.Apply(2, 1, values);
    EXPECT_EQ(result.GetState(), ZDataValue::StateSet) << "a window of the wrong size gives a set 0";
    EXPECT_EQ(result.GetValue(), 0.0);
}

TEST(SmoothingKernelTest, LargeWidthCostsNothingUntilUsed)
{
    ZCalcSmoothingKernel kernel;
    ASSERT_TRUE(kernel.Configure(999999, ZCalcSmoothingKernel::SavitzkyGolayMode));
    // Adapting comes before the first Apply, so the kernel is applied with width 7 and not with
    // the configured one.
    EXPECT_TRUE(kernel.AdaptToRows(7));
    EXPECT_EQ(kernel.GetWidth(), 7);
    const QVector<ZDataValue> values = Values({ 2, 2, 2, 2, 2, 2, 2 });
    EXPECT_NEAR(kernel.Apply(3, 3, values).GetValue(), 2.0, 1e-9);
}

} // namespace
