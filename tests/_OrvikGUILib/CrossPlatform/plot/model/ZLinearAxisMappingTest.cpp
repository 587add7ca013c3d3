/*
 * Checks an axis that converts between values and pixels and changes its range by scrolling,
 * panning, zooming, centring and dragging. An axis gets its geometry and range first, then the
 * limits, locks and modes in mBehavior, which steer later calls. The tests then read back the
 * range and the result, which tells whether anything changed. Expected numbers mostly come from a
 * range of 0 to 10 over 700 pixels, or 70 pixels per unit.
 */
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearAxisMapping.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// NaN compares unequal to everything, itself included, so the tests use it as input and never as
// an expected value.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A horizontal axis 700 pixels long from x = 50, and a vertical one 400 pixels high from y = 20.
ZLinearAxisMapping MakeAxis(bool horizontal, double minimum, double maximum)
{
    // SetRange returns false when the range is already the one asked for, so the check also
    // accepts an unchanged axis that shows the right ends. EXPECT is used because GoogleTest's
    // ASSERT macros cannot stand in a function that returns a value.
    ZLinearAxisMapping axis(horizontal);
    axis.SetGeometry(horizontal ? QRectF(50, 0, 700, 30) : QRectF(0, 20, 40, 400));
    EXPECT_TRUE(
        axis.SetRange(minimum, maximum) || (axis.GetMinimum() == minimum && axis.GetMaximum() == maximum));
    return axis;
}

} // namespace

TEST(ZLinearAxisMappingTest, NewAxesShowTheirInitialRanges)
{
    // The two directions start with different spans, 11 units and 21 units. The resize test below
    // relies on the 11.
    const ZLinearAxisMapping horizontal(true);
    EXPECT_EQ(horizontal.GetMinimum(), -1.0);
    EXPECT_EQ(horizontal.GetMaximum(), 10.0);
    EXPECT_EQ(horizontal.GetMaximumMajorDivisionCount(), 15);
    EXPECT_EQ(horizontal.GetMinimumMajorDivisionCount(), 4);
    const ZLinearAxisMapping vertical(false);
    EXPECT_EQ(vertical.GetMinimum(), -10.5);
    EXPECT_EQ(vertical.GetMaximum(), 10.5);
    EXPECT_FALSE(vertical.IsHorizontal());
}

TEST(ZLinearAxisMappingTest, SetRangeRefusesUnusableEndsAndSwapsReversedOnes)
{
    struct Case
    {
        const char* mName;
        double mA;
        double mB;
        bool mAllowLargest;
        bool mResult;
        double mMinimum;
        double mMaximum;
    };
    // A refused range leaves 0 to 10 in place. The result means changed, not valid: setting the
    // same range again gives false as well. Infinity is refused even when the largest values are
    // allowed.
    const Case cases[] = {
        { "equal ends", 5, 5, false, false, 0, 10 },
        { "NaN", kNaN, 1, false, false, 0, 10 },
        { "NaN high", 1, kNaN, false, false, 0, 10 },
        { "infinite", -kInf, 1, false, false, 0, 10 },
        { "infinite allowed largest", 1, kInf, true, false, 0, 10 },
        { "largest double", -DBL_MAX, 1, false, false, 0, 10 },
        { "largest double high", 1, DBL_MAX, false, false, 0, 10 },
        { "reversed", 10, 2, false, true, 2, 10 },
        { "same range", 0, 10, false, false, 0, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // A new axis for each case, so that the old range to fall back on is known.
        ZLinearAxisMapping axis = MakeAxis(true, 0, 10);
        EXPECT_EQ(axis.SetRange(c.mA, c.mB, c.mAllowLargest), c.mResult);
        EXPECT_EQ(axis.GetMinimum(), c.mMinimum);
        EXPECT_EQ(axis.GetMaximum(), c.mMaximum);
    }
    // The plot area's own path takes ends a user range never has, but not a range past the doubles.
    ZLinearAxisMapping axis = MakeAxis(true, 0, 10);
    // The third argument admits very large ends such as -1e300 but not the largest double itself.
    // The pair -1.7e308 and 1.7e308 is refused because its span of 3.4e308 overflows to infinity,
    // although both ends are finite.
    EXPECT_TRUE(axis.SetRange(-1e300, 1, true));
    EXPECT_FALSE(axis.SetRange(-DBL_MAX, 1, true));
    EXPECT_FALSE(axis.SetRange(-1.7e308, 1.7e308, true));
    EXPECT_EQ(axis.GetMinimum(), -1e300);
}

// Data at the ends of the doubles and zooms and pans far out reach the scale values through the same
// setter, which keeps the last range whose span and divisions are finite.
TEST(ZLinearAxisMappingTest, EveryPathKeepsARangeWhoseSpanAndDivisionsAreFinite)
{
    // Finite ends alone are not enough: the span, the divisions and the scale derived from them
    // can still overflow or turn into NaN.
    const auto finite = [](const ZLinearAxisMapping& axis) {
        const ZLinearScaleValues& scale = axis.GetScaleValues();
        return std::isfinite(axis.GetMaximum() - axis.GetMinimum())
            && std::isfinite(scale.GetMajorDivisionSize())
            && std::isfinite(scale.GetFirstMajorDivisionValue()) && std::isfinite(axis.GetPixelsPerUnit());
    };
    ZLinearAxisMapping scrolled = MakeAxis(true, 0, 10);
    // Mode 1 widens the range to take in the data, so these calls ask for ends beyond what the
    // axis accepts and must leave 0 to 10 alone.
    scrolled.mBehavior.mScrollMode = 1;
    EXPECT_FALSE(scrolled.ScrollToIncludeRange(-1.7e308, 1.7e308));
    EXPECT_FALSE(scrolled.ScrollToIncludeRange(0, DBL_MAX));
    EXPECT_EQ(scrolled.GetMaximum(), 10);

    ZLinearAxisMapping zoomed = MakeAxis(true, -1e305, 1e305);
    // Forty zooms by 1.1 multiply the span by about 45, which would carry the ends from 1e305 to
    // about 4.5e306 if nothing held them.
    for (int step = 0; step < 40; ++step)
        zoomed.ZoomAboutValue(1.1, 0);
    EXPECT_LE(zoomed.GetMaximum(), ZLinearScaleValues::LargestLoadedEnd);
    EXPECT_TRUE(finite(zoomed));
    // A single factor of 1e10 would overflow the ends. The outcome is Unchanged, since no lock
    // forbids the zoom; Refused is what locks give.
    EXPECT_EQ(zoomed.ZoomAboutValue(1e10, 0), ZLinearAxisMapping::Outcome::Unchanged);
    EXPECT_TRUE(finite(zoomed));

    ZLinearAxisMapping panned = MakeAxis(true, 0, 1e305);
    // With this set, the pan would stop as soon as zero left the view and never get far out.
    panned.mBehavior.mKeepZeroInView = false;
    // A negative amount moves the range up, here by 5e305 a step.
    for (int step = 0; step < 40; ++step)
        panned.TranslateByValue(-5e305);
    EXPECT_LE(panned.GetMaximum(), ZLinearScaleValues::LargestLoadedEnd);
    EXPECT_TRUE(finite(panned));
}

TEST(ZLinearAxisMappingTest, MappingRoundTripsAndStaysWithinSinglePrecision)
{
    // Both directions are needed because pixel rows grow downwards: a larger value lies further
    // right on a horizontal axis but higher up, at a smaller pixel, on a vertical one.
    for (bool horizontal : { true, false }) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        ZLinearAxisMapping axis = MakeAxis(horizontal, -10, 10);
        const QRectF r = axis.GetGeometry();
        // The minimum sits at the left or bottom edge and the maximum at the opposite one.
        EXPECT_DOUBLE_EQ(axis.ValueToPixel(-10), horizontal ? r.left() : r.bottom());
        EXPECT_DOUBLE_EQ(axis.ValueToPixel(10), horizontal ? r.right() : r.top());
        // Going to pixels and back must return the value almost exactly, so the mapping cannot
        // round to whole pixels or to single precision on the way.
        for (double v : { -10.0, -3.25, 0.0, 7.5, 10.0 })
            EXPECT_NEAR(axis.PixelToValue(axis.ValueToPixel(v)), v, 1e-12);
        EXPECT_DOUBLE_EQ(axis.ValueSpanToPixels(axis.PixelsToValueSpan(30)), 30);
        // Pixels are held within the range of a float, so an infinite value still gives a finite
        // position. The sign follows the direction of the axis.
        EXPECT_EQ(axis.ValueToPixel(1e300), horizontal ? FLT_MAX : -FLT_MAX);
        EXPECT_EQ(axis.ValueToPixel(-1e300), horizontal ? -FLT_MAX : FLT_MAX);
        EXPECT_EQ(axis.ValueToPixel(kInf), horizontal ? FLT_MAX : -FLT_MAX);
        EXPECT_EQ(axis.ValueToPixel(-kInf), horizontal ? -FLT_MAX : FLT_MAX);
        // A value that is no number gives the largest pixel, never NaN.
        EXPECT_EQ(axis.ValueToPixel(kNaN), FLT_MAX);
        EXPECT_DOUBLE_EQ(axis.GetThreePixelSpan(), axis.PixelsToValueSpan(3));
    }
    ZLinearAxisMapping axis = MakeAxis(true, 0, 10);
    // The range passed in counts, not the axis's own: 70 of 700 pixels is a tenth, so a span of
    // 100 gives 10. An infinite, NaN, empty or reversed range gives 0, which spares the caller a
    // division by zero or a NaN.
    EXPECT_DOUBLE_EQ(axis.PixelsToValueSpanForRange(70, 0, 100), 10);
    EXPECT_EQ(axis.PixelsToValueSpanForRange(70, 0, kInf), 0);
    EXPECT_EQ(axis.PixelsToValueSpanForRange(70, kNaN, 1), 0);
    EXPECT_EQ(axis.PixelsToValueSpanForRange(70, 5, 5), 0);
    EXPECT_EQ(axis.PixelsToValueSpanForRange(70, 5, 1), 0);
}

// The snap distance is a twentieth of the length, 20 for 400 pixels. An empty rectangle gives the
// figures of an axis 5 pixels long: 5 / 20 = 0.25, and 5 / 11 pixels per unit over the initial
// range of -1 to 10. The scale therefore stays above zero and can be divided by.
TEST(ZLinearAxisMappingTest, ResizeSetsSnapDistanceAndEmptyGeometryKeepsAPositiveScale)
{
    ZLinearAxisMapping axis(true);
    axis.SetGeometry(QRectF(0, 0, 400, 30));
    EXPECT_EQ(axis.mBehavior.mSnapDistance, 20);
    axis.SetGeometry(QRectF());
    EXPECT_EQ(axis.mBehavior.mSnapDistance, 0.25);
    EXPECT_GT(axis.GetPixelsPerUnit(), 0.0);
    EXPECT_DOUBLE_EQ(axis.GetPixelsPerUnit(), 5.0 / 11.0);
}

TEST(ZLinearAxisMappingTest, CenteringAndStartingAtZeroHonourLimitsAndLocks)
{
    // Centring a span of 10 gives -5 to 5. The lower limit then raises the minimum to 0 while the
    // maximum stays at 5, so the span is halved rather than shifted.
    ZLinearAxisMapping limited = MakeAxis(true, 2, 12);
    limited.mBehavior.mHasLowerLimit = true;
    limited.mBehavior.mLowerLimit = 0;
    EXPECT_TRUE(limited.CenterOnZero());
    EXPECT_EQ(limited.GetMinimum(), 0);
    EXPECT_EQ(limited.GetMaximum(), 5);

    // The span of 4 is kept and moved to begin at 0. The second call finds nothing to change and
    // returns false.
    ZLinearAxisMapping start = MakeAxis(true, 3, 7);
    EXPECT_TRUE(start.StartAtZero());
    EXPECT_EQ(start.GetMinimum(), 0);
    EXPECT_EQ(start.GetMaximum(), 4);
    EXPECT_FALSE(start.StartAtZero());

    // The scaling lock stops both calls, even though StartAtZero would keep the span.
    ZLinearAxisMapping locked = MakeAxis(true, 3, 7);
    locked.mBehavior.mScalingLocked = true;
    EXPECT_FALSE(locked.CenterOnZero());
    EXPECT_FALSE(locked.StartAtZero());
    EXPECT_EQ(locked.GetMinimum(), 3);
}

TEST(ZLinearAxisMappingTest, LiveScrollingFollowsTheMode)
{
    // Data from mLo to mHi is offered to an axis showing 0 to 10; mMoved is the expected return
    // value and the last two fields the range afterwards.
    struct Case
    {
        const char* mName;
        bool mHorizontal;
        int mMode;
        bool mScalingLocked;
        double mLo;
        double mHi;
        bool mMoved;
        double mMinimum;
        double mMaximum;
    };
    const double tiny = 1e-4; // far below a tenth of a minor division of 0 .. 10
    // Worked for data up to 12: mode 1 adds a seventh of the old span beyond it, 12 + 10/7, mode 3
    // ends exactly at 12, and mode 5 shifts to 2 to 12. Mode 4 turns a page on a horizontal axis,
    // starting at the new value with 12 to 22, but shifts like mode 5 on a vertical one. With data
    // out on both sides, mode 5 follows the high end.
    const Case cases[] = {
        { "mode 0 never scrolls", true, 0, false, 0, 12, false, 0, 10 },
        { "mode 1 grows by a seventh", true, 1, false, 0, 12, true, 0, 12 + 10.0 / 7.0 },
        { "mode 1 grows downwards", true, 1, false, -3, 5, true, -3 - 10.0 / 7.0, 10 },
        { "mode 3 exact", true, 3, false, 0, 12, true, 0, 12 },
        { "mode 3 tiny rise", true, 3, false, 0, 10 + tiny, false, 0, 10 },
        { "mode 4 horizontal pages", true, 4, false, 0, 12, true, 12, 22 },
        { "mode 4 horizontal pages back", true, 4, false, -1, 5, true, -11, -1 },
        { "mode 4 vertical keeps the span", false, 4, false, 0, 12, true, 2, 12 },
        { "mode 5 keeps the span", true, 5, false, 0, 12, true, 2, 12 },
        { "mode 5 both sides: hi wins", true, 5, false, -5, 15, true, 5, 15 },
        { "scaling lock forces mode 4", true, 1, true, 0, 12, true, 12, 22 },
        { "already shown", true, 1, false, 1, 9, false, 0, 10 },
        { "NaN data", true, 1, false, kNaN, 12, false, 0, 10 },
        { "infinite data", true, 1, false, 0, kInf, false, 0, 10 },
        { "unknown mode", true, 9, false, 0, 12, false, 0, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ZLinearAxisMapping axis = MakeAxis(c.mHorizontal, 0, 10);
        axis.mBehavior.mScrollMode = c.mMode;
        // Growing would change the scale, so the lock turns mode 1 into mode 4, which keeps the
        // span.
        axis.mBehavior.mScalingLocked = c.mScalingLocked;
        EXPECT_EQ(axis.ScrollToIncludeRange(c.mLo, c.mHi), c.mMoved);
        EXPECT_DOUBLE_EQ(axis.GetMinimum(), c.mMinimum);
        EXPECT_DOUBLE_EQ(axis.GetMaximum(), c.mMaximum);
    }
}

// Unlimited growth would end at 12 + 10/7, about 13.4; the limit cuts it to 11. Once the end is at
// the limit, further data changes nothing, so the call returns false even though 13 is not shown.
TEST(ZLinearAxisMappingTest, LiveScrollingStopsAtTheLimits)
{
    ZLinearAxisMapping axis = MakeAxis(true, 0, 10);
    axis.mBehavior.mScrollMode = 1;
    axis.mBehavior.mHasUpperLimit = true;
    axis.mBehavior.mUpperLimit = 11;
    EXPECT_TRUE(axis.ScrollToIncludeRange(0, 12));
    EXPECT_EQ(axis.GetMaximum(), 11);
    EXPECT_FALSE(axis.ScrollToIncludeRange(0, 13));
    EXPECT_EQ(axis.GetMaximum(), 11);
}

TEST(ZLinearAxisMappingTest, PanningSnapsToZeroAndRespectsLocksAndLimits)
{
    // Snap distance 35 px over 700 px.
    ZLinearAxisMapping snap = MakeAxis(true, -0.01, 9.99);
    // 35 pixels are half a unit here. A pan of 2 pixels would put the minimum at about 0.019,
    // which is near enough to zero to be set to exactly 0.
    ASSERT_EQ(snap.mBehavior.mSnapDistance, 35);
    EXPECT_TRUE(snap.TranslateByValue(-snap.PixelsToValueSpan(2)));
    EXPECT_EQ(snap.GetMinimum(), 0);
    EXPECT_DOUBLE_EQ(snap.GetMaximum(), 10);
    // 20 pixels are still within the snap distance, so the minimum falls back to 0 and the range
    // is unchanged. A drag made of such small pans stays at zero unless it passes 35 pixels in one
    // call.
    EXPECT_FALSE(snap.TranslateByValue(-snap.PixelsToValueSpan(20)));
    EXPECT_EQ(snap.GetMinimum(), 0);

    // The maximum snaps the same way, and a vertical axis turns the direction round.
    ZLinearAxisMapping vertical = MakeAxis(false, -10.02, -0.02);
    // One pixel is 0.025 units on this axis. The maximum becomes exactly 0 and the minimum follows
    // to -10, which keeps the span.
    EXPECT_TRUE(vertical.TranslateByValue(vertical.PixelsToValueSpan(1)));
    EXPECT_DOUBLE_EQ(vertical.GetMinimum(), -10);
    EXPECT_EQ(vertical.GetMaximum(), 0);

    ZLinearAxisMapping keepZero = MakeAxis(true, 0, 10);
    keepZero.mBehavior.mKeepZeroInView = true;
    // Snapping is switched off so that the refusal below can come only from the rule that keeps
    // zero in view. A pan by -1 would show 1 to 11 and lose zero; a pan by 1 shows -1 to 9.
    keepZero.mBehavior.mSnapToZero = false;
    EXPECT_FALSE(keepZero.TranslateByValue(-1));
    EXPECT_TRUE(keepZero.TranslateByValue(1));
    EXPECT_EQ(keepZero.GetMinimum(), -1);

    ZLinearAxisMapping locked = MakeAxis(true, 0, 10);
    locked.mBehavior.mTranslationLocked = true;
    EXPECT_FALSE(locked.TranslateByValue(3));

    // At its limit the axis refuses to go lower. After moving to 2 to 12, a pan by 5 would give -3
    // to 7; the minimum is held at 0 and the maximum still moves to 7, so the span shrinks from 10
    // to 7.
    ZLinearAxisMapping limit = MakeAxis(true, 0, 10);
    limit.mBehavior.mSnapToZero = false;
    limit.mBehavior.mHasLowerLimit = true;
    limit.mBehavior.mLowerLimit = 0;
    EXPECT_FALSE(limit.TranslateByValue(2));
    EXPECT_TRUE(limit.TranslateByValue(-2));
    // A pan back past the limit is clamped, not refused, while the end was inside.
    EXPECT_TRUE(limit.TranslateByValue(5));
    EXPECT_EQ(limit.GetMinimum(), 0);
    EXPECT_EQ(limit.GetMaximum(), 7);
}

TEST(ZLinearAxisMappingTest, ZoomKeepsTheAnchorAndHonoursLocks)
{
    ZLinearAxisMapping axis = MakeAxis(true, 0, 10);
    // The factor multiplies the distance of each end from the anchor, so a value below 1 zooms in:
    // 5 / 1.1 is left on either side of 5.
    EXPECT_EQ(axis.ZoomAboutValue(1 / 1.1, 5), ZLinearAxisMapping::Outcome::Changed);
    EXPECT_DOUBLE_EQ(axis.GetMinimum(), 5 - 5 / 1.1);
    EXPECT_DOUBLE_EQ(axis.GetMaximum(), 5 + 5 / 1.1);

    ZLinearAxisMapping off = MakeAxis(true, 0, 10);
    // An anchor off the centre grows the sides unequally: 2 below and 8 above become 4 and 16,
    // which gives -2 to 18.
    EXPECT_EQ(off.ZoomAboutValue(2, 2), ZLinearAxisMapping::Outcome::Changed);
    EXPECT_DOUBLE_EQ(off.GetMinimum(), -2);
    EXPECT_DOUBLE_EQ(off.GetMaximum(), 18);
    EXPECT_EQ(off.ZoomAboutValue(1, 2), ZLinearAxisMapping::Outcome::Unchanged);

    // A zoom changes the scale and also moves the ends, so either lock alone refuses it.
    for (bool scaling : { true, false }) {
        ZLinearAxisMapping locked = MakeAxis(true, 0, 10);
        (scaling ? locked.mBehavior.mScalingLocked : locked.mBehavior.mTranslationLocked) = true;
        EXPECT_EQ(locked.ZoomAboutValue(2, 5), ZLinearAxisMapping::Outcome::Refused);
        EXPECT_EQ(locked.GetMaximum(), 10);
    }
}

TEST(ZLinearAxisMappingTest, StretchMovesTheGrabbedValueWithThePointer)
{
    struct Case
    {
        const char* mName;
        bool mHorizontal;
        double mMinimum;
        double mMaximum;
        double mGrab;
        double mTo;
        int mZone;
    };
    // The zone depends on where zero lies. It is 1 for a range from zero up and 2 for one up to
    // zero; with zero inside, it is 3 when the grab is above zero and 4 when it is below.
    const Case cases[] = {
        { "zone 1 horizontal", true, 0, 10, 5, 8, 1 },
        { "zone 2 horizontal", true, -10, 0, -5, -8, 2 },
        { "zone 3 horizontal", true, -5, 5, 2.5, 4, 3 },
        { "zone 4 horizontal", true, -5, 5, -2.5, -4, 4 },
        { "zone 1 vertical", false, 0, 10, 5, 8, 1 },
        { "zone 2 vertical", false, -10, 0, -5, -8, 2 },
        { "zone 3 vertical", false, -5, 5, 2.5, 4, 3 },
        { "zone 4 vertical", false, -5, 5, -2.5, -1, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ZLinearAxisMapping axis = MakeAxis(c.mHorizontal, c.mMinimum, c.mMaximum);
        // The lambda reads the axis as it stands, so press and target must both be worked out
        // before the stretch changes the range. In the first case they are pixels 400 and 610. The
        // other coordinate, 10 or 20, keeps the point inside the axis rectangle.
        const auto at = [&](double value) {
            const double pixel = axis.ValueToPixel(value);
            return c.mHorizontal ? QPointF(pixel, 10) : QPointF(20, pixel);
        };
        const QPointF press = at(c.mGrab);
        const QPointF target = at(c.mTo);
        // The drag start holds the zone and the value under the press, both taken from the range
        // before the stretch; StretchByDrag needs it to know which value to keep under the
        // pointer.
        const auto start = axis.BeginDrag(press);
        EXPECT_EQ(start.mZone, c.mZone);
        EXPECT_EQ(axis.StretchByDrag(start, target), ZLinearAxisMapping::Outcome::Changed);
        // The grabbed value now sits under the pointer.
        EXPECT_NEAR(axis.PixelToValue(c.mHorizontal ? target.x() : target.y()), start.mGrabValue, 1e-9);
    }

    ZLinearAxisMapping locked = MakeAxis(true, 0, 10);
    locked.mBehavior.mScalingLocked = true;
    const auto start = locked.BeginDrag(QPointF(400, 10));
    EXPECT_EQ(locked.StretchByDrag(start, QPointF(500, 10)), ZLinearAxisMapping::Outcome::Refused);
    ZLinearAxisMapping outside = MakeAxis(true, 0, 10);
    // The pointer at y 90 has left the axis, which is 30 pixels high, so the stretch is refused
    // and the range stays.
    EXPECT_EQ(outside.StretchByDrag(outside.BeginDrag(QPointF(400, 10)), QPointF(500, 90)),
        ZLinearAxisMapping::Outcome::Refused);
    EXPECT_EQ(outside.GetMaximum(), 10);
}

TEST(ZLinearAxisMappingTest, LabelDecimalsFollowTheMajorSize)
{
    ZLinearAxisMapping axis = MakeAxis(true, 0, 10);
    // The division size is set directly, so the decimals can be checked without depending on how a
    // range is divided. A size of 2 needs none and 0.02 needs at least two.
    axis.GetScaleValues().SetMajorDivisionSize(2);
    EXPECT_EQ(axis.ComputeLabelDecimals(false), 0);
    axis.GetScaleValues().SetMajorDivisionSize(0.02);
    EXPECT_GE(axis.ComputeLabelDecimals(false), 2);
    // Passing true gives whole numbers whatever the size.
    EXPECT_EQ(axis.ComputeLabelDecimals(true), 0);
    axis.GetScaleValues().SetMajorDivisionSize(1e-300);
    // A size of 1e-300 would call for hundreds of digits; the count is capped at 15, about what a
    // double can hold.
    EXPECT_EQ(axis.ComputeLabelDecimals(false), 15);
}
