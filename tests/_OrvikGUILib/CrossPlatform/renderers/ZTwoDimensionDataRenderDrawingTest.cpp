/*
 * Drives a renderer through its redraw cycle and its drawing geometry, and checks the rows it
 * reads, the segments, marks and error bars it builds, and the calls that reach the paint device.
 * Most tests append rows to the fixture's bundle, set options, call RequestRedraw and then paint,
 * in that order, since the request restarts the row range that the paints walk through in batches.
 * A few skip the paint and feed pixel points or single calls straight to the renderer after
 * ResetDrawing. Timing comes from the fixture's clock, so timer ticks and batch sizes are exact
 * numbers rather than measurements.
 */
#include "tests/_OrvikGUILib/CrossPlatform/renderers/RendererDrawingFixture.h"
#include "tests/support/plot/RecordingPaintDevice.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The parameter says whether the bundle is still collecting, which decides if the timer outlives
// the last row.
class RedrawCycleTest : public RendererDrawingTest, public ::testing::WithParamInterface<bool>
{
};

// Five paints cover the 5000 rows: four full batches of 1200 make 4800, and the fifth takes the
// 200 left.
TEST_P(RedrawCycleTest, BatchesOf1200RowsFollowUntilTheLastRow)
{
    const bool collecting = GetParam();
    // A row per pixel column: drawn row by row.
    for (int row = 0; row < 5000; ++row)
        mBundle.Append(row * 1.0, 150.0 + 100.0 * std::sin(row * 0.05));
    mBundle.mCollecting = collecting;

    mRenderer->RequestRedraw();
    ASSERT_TRUE(mRenderer->IsRedrawTimerRunning());
    EXPECT_TRUE(mRenderer->IsUsingCacheImage());
    RecordingPaintDevice device(400, 300);
    PaintOnce(device);
    EXPECT_EQ(mRenderer->GetNextRow(), 1200);
    // The batch went into the cache image, which the paint then shows over the data area.
    ASSERT_EQ(device.CallsOf(RecordingPaintDevice::Image).size(), 1);
    EXPECT_EQ(device.CallsOf(RecordingPaintDevice::Image).first().mRect, QRectF(0, 0, 400, 300));

    for (int expected : { 2400, 3600, 4800, 5000 }) {
        ASSERT_TRUE(mRenderer->IsRedrawTimerRunning());
        mClock.AdvanceMs(200);
        PaintOnce(device);
        EXPECT_EQ(mRenderer->GetNextRow(), expected);
        // On the test clock a paint takes no time, so the batch stays at its floor.
        EXPECT_EQ(mRenderer->GetPointsPerPaint(), 1200);
    }
    // With a finished bundle nothing more can come, so the timer ends with the last batch; while
    // collecting it must go on ticking to pick up appended rows.
    EXPECT_EQ(mRenderer->IsRedrawTimerRunning(), collecting);
    // A row that is read is either thinned out or drawn, so the two counts together account for
    // the whole range without a row lost or taken twice between batches.
    EXPECT_EQ(mRenderer->GetSkippedCount() + mRenderer->GetDrawnCount(), 5000);
}

INSTANTIATE_TEST_SUITE_P(Collecting, RedrawCycleTest, ::testing::Bool());

// A paint of more rows than one read takes them block by block, every row once and the line unbroken
// where one block ends and the next begins. Error bars are shown, so that every row is drawn.
TEST_F(RendererDrawingTest, APaintOfManyRowsReadsThemInBlocksAndJoinsTheLine)
{
    constexpr int Rows = 20000;
    mRenderer->SetShowDependentUncertainty(true);
    for (int row = 0; row < Rows; ++row)
        mBundle.Append(row * 0.02, 150.0 + 100.0 * std::sin(row * 0.01));
    int largestRead = 0;
    mBundle.mOnBatchRead = [&](int count) { largestRead = std::max(largestRead, count); };
    // Raises the batch from its usual 1200 so that a single paint has to cover the whole range.
    mRenderer->SetPointsPerPaint(Rows);
    mRenderer->RequestRedraw();
    RecordingPaintDevice device(400, 300);
    // Zeroed after the request, so that only reads made by the paint itself are counted.
    mBundle.mBatchReads = 0;
    PaintOnce(device);
    EXPECT_EQ(mRenderer->GetNextRow(), Rows);
    EXPECT_EQ(mRenderer->GetSkippedCount() + mRenderer->GetDrawnCount(), Rows);
    // 20000 rows in blocks of at most 8192 are 8192 + 8192 + 3616, hence three reads.
    EXPECT_EQ(mBundle.mBatchReads, 3);
    EXPECT_LE(largestRead, 8192);
    const std::vector<QLineF> segments = Segments();
    // N drawn points joined by straight lines give N - 1 segments. A join dropped where two blocks
    // meet would make the count too small, and the loop below shows that each segment starts where
    // the one before it ended.
    ASSERT_EQ(int(segments.size()), mRenderer->GetDrawnCount() - 1);
    for (size_t i = 1; i < segments.size(); ++i)
        ASSERT_EQ(segments[i].p1(), segments[i - 1].p2()) << "segment " << i;
}

// Changes made in a batch redraw once, when the outermost batch ends.
TEST_F(RendererDrawingTest, RedrawRequestsInABatchWaitForItsEnd)
{
    mBundle.Append(1, 1);
    // Stopped first, so that a timer seen running later can only come from the request made inside
    // the batch.
    mRenderer->StopRedraw();
    ASSERT_FALSE(mRenderer->IsRedrawTimerRunning());
    mRenderer->BeginBatch();
    mRenderer->BeginBatch();
    mRenderer->RequestRedraw();
    EXPECT_FALSE(mRenderer->IsRedrawTimerRunning());
    mRenderer->EndBatch();
    // The first end closes just the inner of the two nested batches, so the request stays pending.
    EXPECT_TRUE(mRenderer->IsInBatch());
    EXPECT_FALSE(mRenderer->IsRedrawTimerRunning());
    mRenderer->EndBatch();
    EXPECT_FALSE(mRenderer->IsInBatch());
    EXPECT_TRUE(mRenderer->IsRedrawTimerRunning());

    // A batch without requests draws nothing, and an end without a begin changes nothing.
    mRenderer->StopRedraw();
    mRenderer->BeginBatch();
    mRenderer->EndBatch();
    // This end has no matching begin; the nesting must stay at zero instead of dropping below it.
    mRenderer->EndBatch();
    EXPECT_FALSE(mRenderer->IsRedrawTimerRunning());
    EXPECT_FALSE(mRenderer->IsInBatch());
}

TEST_F(RendererDrawingTest, TimerStopsOnItsNextTickOnceTheRendererIsHidden)
{
    mBundle.Append(1, 1);
    mRenderer->RequestRedraw();
    ASSERT_TRUE(mRenderer->IsRedrawTimerRunning());
    mRenderer->setVisible(false);
    // Hiding does not stop the timer by itself. One millisecond short of the 200 ms interval it is
    // still running, and the tick at 200 ms is what notices the hidden renderer and stops it.
    mClock.AdvanceMs(199);
    EXPECT_TRUE(mRenderer->IsRedrawTimerRunning());
    mClock.AdvanceMs(1);
    EXPECT_FALSE(mRenderer->IsRedrawTimerRunning());

    mRenderer->GetBasicProperties().mShowRenderer = false;
    mRenderer->RequestRedraw();
    EXPECT_FALSE(mRenderer->IsRedrawTimerRunning());
}

// A time that the paint is taken to need for its first batch of 1200 rows, and the batch size that
// must follow from it.
struct PointCountCase
{
    int mPaintMs;
    int mExpected;
};

class PointCountTest : public RendererDrawingTest, public ::testing::WithParamInterface<PointCountCase>
{
};

// The batch moves towards what fits in 200 ms, but only for changes of more than 15 %.
TEST_P(PointCountTest, BatchFollowsTheMeasuredPaintTime)
{
    // Rows 4 pixels apart are just beyond the 3 pixel thinning distance, and 3000 of them are
    // enough to fill the first batch.
    for (int row = 0; row < 3000; ++row)
        mBundle.Append(row * 4.0, 10.0);
    mRenderer->GetBasicProperties().mShowDataPoints = true;
    mRenderer->mPointDrawingMs = GetParam().mPaintMs;
    mRenderer->RequestRedraw();
    QImage image = PaintImage();
    EXPECT_EQ(mRenderer->GetPointsPerPaint(), GetParam().mExpected);
}

// The target is 1200 * 200 / time. 100 ms gives 2400 and 160 ms gives 1500, both taken. 190 ms
// gives about 1263, a change of 5 % that is ignored. 800 ms gives 300, which the floor of 1200
// overrides.
INSTANTIATE_TEST_SUITE_P(Times, PointCountTest,
    ::testing::Values(PointCountCase { 100, 2400 }, PointCountCase { 190, 1200 },
        PointCountCase { 160, 1500 }, PointCountCase { 800, 1200 }));

// The distance counts from the last drawn point, not from the previous row: (14, 10) is 1 pixel
// from the skipped (13, 10) but 4 from the drawn (10, 10). Measured from skipped rows, a dense
// series would lose everything after its first point.
TEST_F(RendererDrawingTest, RowWithinThreePixelsOfTheLastDrawnIsSkipped)
{
    // Pixels (10, 10), (12, 11): 3 apart, skipped; (13, 10): 3 from the first, skipped; (14, 10): drawn.
    for (const QPointF& value : { QPointF(10, 290), QPointF(12, 289), QPointF(13, 290), QPointF(14, 290) })
        mBundle.Append(value.x(), value.y());
    mRenderer->RequestRedraw();
    PaintImage();
    EXPECT_EQ(mRenderer->GetSkippedCount(), 2);
    const QVector<QPointF> expected { Pixel(10, 290), Pixel(14, 290) };
    EXPECT_EQ(mRenderer->GetPoints(), expected);
}

// One connecting line style with the pixel points fed in and the geometry they must produce.
struct StyleCase
{
    const char* mName;
    int mStyle;
    std::vector<QPointF> mPoints;
    // Left empty for style 5, whose segments depend on the axis and the bar width and are worked
    // out in the test.
    std::vector<QLineF> mSegments;
    int mFillRects;
};

class ConnectingLineStyleTest : public RendererDrawingTest, public ::testing::WithParamInterface<StyleCase>
{
};

TEST_P(ConnectingLineStyleTest, SegmentsOfTheStyle)
{
    const StyleCase& c = GetParam();
    mRenderer->GetBasicProperties().mConnectingLineStyle = c.mStyle;
    // On for every style, so a count of 0 in the table means that the style itself fills nothing,
    // not that filling was off.
    mRenderer->GetBasicProperties().mFillDescenderOrRectangle = true;
    mRenderer->ResetDrawing();
    // The points are already in pixels: they go straight into the line building, with no axis
    // mapping, paint or thinning before it.
    for (const QPointF& point : c.mPoints)
        mRenderer->AddPoint(point, false);

    std::vector<QLineF> segments;
    if (c.mStyle == 5) {
        // The bar of the first point, from its y down to the pixel of 0 and its half width to each side.
        const double baseline = mYAxis->ValueToPixel(0.0);
        const double w = mRenderer->GetBarHalfWidth();
        const QPointF p = c.mPoints.front();
        // The outline runs round the bar from its top left corner: top edge, right edge down,
        // baseline back to the left, left edge up.
        segments = { QLineF(p.x() - w, p.y(), p.x() + w, p.y()),
            QLineF(p.x() + w, p.y(), p.x() + w, baseline), QLineF(p.x() + w, baseline, p.x() - w, baseline),
            QLineF(p.x() - w, baseline, p.x() - w, p.y()) };
    } else {
        segments = c.mSegments;
    }
    // The vectors compare element by element, so the order of the segments and the direction of
    // each count as much as their place.
    EXPECT_EQ(Segments(), segments);
    EXPECT_EQ(mRenderer->GetFillRects().size(), c.mFillRects);
    // Points are kept for markers whatever the style, even where it makes no segments, as with the
    // three points of PointsOnly.
    EXPECT_EQ(mRenderer->GetPoints().size(), int(c.mPoints.size()));
}

// Styles 1 and 2 differ in which leg comes first: from (0, 0) to (10, 10) one turns at (0, 10),
// the other at (10, 0). In style 3 the steps change at the midpoints x 5 and x 15, and the level
// between them is one segment from (5, 10) to (15, 10), not two halves meeting at the point.
INSTANTIATE_TEST_SUITE_P(Styles, ConnectingLineStyleTest,
    ::testing::Values(StyleCase { "Straight", 0, { { 0, 0 }, { 10, 10 } }, { { 0, 0, 10, 10 } }, 0 },
        StyleCase { "VerticalFirst", 1, { { 0, 0 }, { 10, 10 } }, { { 0, 0, 0, 10 }, { 0, 10, 10, 10 } }, 0 },
        StyleCase {
            "HorizontalFirst", 2, { { 0, 0 }, { 10, 10 } }, { { 0, 0, 10, 0 }, { 10, 0, 10, 10 } }, 0 },
        // The second half of the last step (15, 0) to (20, 0) is never drawn.
        StyleCase { "StepAtMidpoint", 3, { { 0, 0 }, { 10, 10 }, { 20, 0 } },
            { { 0, 0, 5, 0 }, { 5, 0, 5, 10 }, { 5, 10, 15, 10 }, { 15, 10, 15, 0 } }, 0 },
        StyleCase { "BarOfTheFirstPoint", 5, { { 50, 40 } }, {}, 1 },
        StyleCase { "PointsOnly", 6, { { 0, 0 }, { 10, 10 }, { 20, 0 } }, {}, 0 }),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.mName); });

TEST_F(RendererDrawingTest, StepWithDescendersReachesTheBaseline)
{
    mRenderer->GetBasicProperties().mConnectingLineStyle = 4;
    mRenderer->GetBasicProperties().mFillDescenderOrRectangle = true;
    mRenderer->ResetDrawing();
    const double baseline = mYAxis->ValueToPixel(0.0);
    mRenderer->AddPoint(QPointF(0, 100), false);
    mRenderer->AddPoint(QPointF(10, 50), false);
    // The midpoint between x 0 and x 10 is 5. The first level runs from 0 to 5, a descender drops
    // to the baseline from each of its ends, and the riser at x 5 leads to the second point's y.
    // The second point's own level waits for a point after it.
    const std::vector<QLineF> expected { { 0, 100, 5, 100 }, { 0, 100, 0, baseline }, { 5, 100, 5, baseline },
        { 5, 100, 5, 50 } };
    EXPECT_EQ(Segments(), expected);
    ASSERT_EQ(mRenderer->GetFillRects().size(), 1);
    // Normalized so that the comparison does not depend on which of the two corners is the upper
    // one.
    EXPECT_EQ(mRenderer->GetFillRects().first(), QRectF(QPointF(0, 100), QPointF(5, baseline)).normalized());
}

TEST_F(RendererDrawingTest, ExcludedAndSelectedRowsAreMarked)
{
    ZDataRenderBasicProperties& p = mRenderer->GetBasicProperties();
    p.mShowDataPoints = true;
    const uint32_t selected = ZData::AttributeSelection;
    const uint32_t excluded = ZData::AttributeExclusion;
    // Row 1 is excluded, rows 3 to 5 form a selected stretch and row 7 is selected between two
    // plain rows. The rows are 20 pixels apart, so thinning removes none of them.
    const uint32_t flags[] = { 0, excluded, 0, selected, selected, selected, 0, selected, 0 };
    for (int row = 0; row < 9; ++row)
        mBundle.Append(20.0 + row * 20.0, 100.0 + (row % 2) * 50.0, flags[row]);
    mRenderer->RequestRedraw();
    RecordingPaintDevice device(400, 300);
    PaintOnce(device);

    const QPointF excludedPoint = Pixel(40, 150);
    EXPECT_EQ(mRenderer->GetExcludedPoints(), QVector<QPointF> { excludedPoint });
    // Never joined: no connecting segment ends at the excluded row.
    for (const QLineF& segment : mRenderer->GetLineSegments()) {
        EXPECT_NE(segment.p1(), excludedPoint);
        EXPECT_NE(segment.p2(), excludedPoint);
    }
    // The line bridges the gap: row 0 is joined directly to row 2.
    EXPECT_EQ(mRenderer->GetLineSegments().first(), QLineF(Pixel(20, 100), Pixel(60, 100)));

    // Runs may be present without segments, so only filled ones count. Rows 3 to 5 give one run of
    // two segments, while row 7 has no selected neighbour to join and is kept as an isolated point
    // instead.
    int runsWithSegments = 0;
    for (const QVector<QLineF>& run : mRenderer->GetSelectionRuns()) {
        if (!run.isEmpty()) {
            ++runsWithSegments;
            EXPECT_EQ(run.size(), 2);
        }
    }
    EXPECT_EQ(runsWithSegments, 1);
    EXPECT_EQ(mRenderer->GetIsolatedSelectedPoints(), QVector<QPointF> { Pixel(160, 150) });

    // The excluded row: a point in the inactive colour and a black cross through it.
    bool inactivePoint = false, blackCross = false;
    // For the point the last ellipse drawn there decides, as it lies on top of earlier ones. The
    // cross is a single call with two lines, hence four points, the first line centred on the row.
    for (const RecordingPaintDevice::Call& call : device.Calls()) {
        if (call.mKind == RecordingPaintDevice::Ellipse && call.mRect.center() == excludedPoint)
            inactivePoint = call.mBrush.color() == p.mInactiveColor;
        if (call.mKind == RecordingPaintDevice::Lines && call.mPen.color() == QColor(Qt::black)
            && call.mPoints.size() == 4 && QLineF(call.mPoints[0], call.mPoints[1]).center() == excludedPoint)
            blackCross = true;
    }
    EXPECT_TRUE(inactivePoint);
    EXPECT_TRUE(blackCross);
}

// The errors below and above the value, and the full lengths expected of the two caps.
struct ErrorBarCase
{
    const char* mName;
    double mLower;
    double mUpper;
    double mUpperCapLength;
    double mLowerCapLength;
};

class ErrorBarTest : public RendererDrawingTest, public ::testing::WithParamInterface<ErrorBarCase>
{
};

// A cap is 0.4 times the smaller error that is not zero: errors of 5 and 50 give caps of 2 on both
// sides, and 0 and 20 give 8 on the upper side. From large errors the length levels off at 30,
// where 0.4 * 1000 would give 400.
TEST_P(ErrorBarTest, CapsFollowTheSmallerErrorUpTo15Pixels)
{
    const ErrorBarCase& c = GetParam();
    mRenderer->SetShowDependentUncertainty(true);
    // Index 1 is the dependent side; within it 0 is the lower and 1 the upper error.
    mBundle.mErrors[1][0] = c.mLower;
    mBundle.mErrors[1][1] = c.mUpper;
    mBundle.Append(100, 150);
    mRenderer->RequestRedraw();
    PaintImage();
    const QPointF point = Pixel(100, 150);
    ASSERT_EQ(mRenderer->GetErrorBarLines(0, 0).size(), 1);
    // One unit of value is one pixel in the fixture's ranges, so the errors can be used as pixel
    // lengths. Pixel y grows downwards, which is why the upper error is subtracted. The bar is not
    // cut at the data area: an error of 1000 reaches far outside it.
    EXPECT_EQ(mRenderer->GetErrorBarLines(0, 0).first(),
        QLineF(point.x(), point.y() - c.mUpper, point.x(), point.y() + c.mLower));
    // Kind 0 holds the bars, 1 the upper caps and 2 the lower caps. A side without an error still
    // has its cap line, with length 0, so the lists stay in step.
    EXPECT_DOUBLE_EQ(mRenderer->GetErrorBarLines(0, 1).first().length(), c.mUpperCapLength);
    EXPECT_DOUBLE_EQ(mRenderer->GetErrorBarLines(0, 2).first().length(), c.mLowerCapLength);
}

INSTANTIATE_TEST_SUITE_P(Errors, ErrorBarTest,
    ::testing::Values(ErrorBarCase { "Equal", 10, 10, 4, 4 }, ErrorBarCase { "SmallerLower", 5, 50, 2, 2 },
        ErrorBarCase { "NoLower", 0, 20, 8, 0 }, ErrorBarCase { "NoUpper", 20, 0, 0, 8 },
        ErrorBarCase { "Huge", 1000, 1000, 30, 30 }),
    [](const ::testing::TestParamInfo<ErrorBarCase>& info) { return std::string(info.param.mName); });

TEST_F(RendererDrawingTest, WithoutPointsLinesAndAreaNoErrorBarsAreDrawn)
{
    ZDataRenderBasicProperties& p = mRenderer->GetBasicProperties();
    mRenderer->SetShowDependentUncertainty(true);
    mRenderer->SetShowIndependentUncertainty(true);
    p.mShowDataPoints = false;
    p.mShowConnectingLines = false;
    p.mShowAreaUnderCurve = false;
    mBundle.mErrors[1][0] = mBundle.mErrors[1][1] = 10;
    mBundle.mErrors[0][0] = mBundle.mErrors[0][1] = 10;
    mBundle.Append(100, 150);
    mBundle.Append(200, 150);
    mRenderer->RequestRedraw();
    RecordingPaintDevice device(400, 300);
    PaintOnce(device);
    EXPECT_TRUE(device.CallsOf(RecordingPaintDevice::Lines).isEmpty());

    p.mShowDataPoints = true;
    mRenderer->RequestRedraw();
    // Without this the calls of the previous paint would be counted as well.
    device.Clear();
    PaintOnce(device);
    // Three lines of each side per row.
    int lines = 0;
    for (const RecordingPaintDevice::Call& call : device.CallsOf(RecordingPaintDevice::Lines))
        lines += call.mPoints.size() / 2;
    // Two rows, two sides and a bar with two caps for each make 2 * 2 * 3 = 12. Connecting lines
    // are off, so nothing else adds to the count.
    EXPECT_EQ(lines, 12);
}

TEST_F(RendererDrawingTest, RegularSamplingDrawsOnlyTheVisibleRowsPlusOne)
{
    for (int row = 0; row < 100; ++row)
        mBundle.Append(row * 0.1, 1.0);
    // The spacing is what lets the renderer work out the visible rows from the view instead of
    // searching the stored x values.
    mBundle.mSpacing = 0.1;
    SetRanges(5, 6, 0, 2);
    mRenderer->RequestRedraw();
    EXPECT_EQ(mRenderer->GetFirstRow(), 50);
    // x 6 is row 60, and one row more is drawn so that the line runs on past the edge of the view.
    EXPECT_EQ(mRenderer->GetLastRow(), 61);
    PaintImage();
    EXPECT_EQ(mRenderer->GetNextRow(), 62);
    // The counter was not reset, so this also shows that finding the range took no batch read
    // before the paint.
    EXPECT_EQ(mBundle.mBatchReads, 1);
}

// A first x and spacing, a view on them, and the row range expected; -1 for both ends stands for
// an empty range.
struct BadSamplingCase
{
    const char* mName;
    double mFirstX;
    double mSpacing;
    double mViewLow;
    double mViewHigh;
    int mFirstRow;
    int mLastRow;
};

class BadSamplingTest : public RendererDrawingTest, public ::testing::WithParamInterface<BadSamplingCase>
{
};

// Far from the first x, left of it, or with a spacing that cannot be used, the range stays inside the
// rows (or is empty) and a paint draws only finite pixels.
TEST_P(BadSamplingTest, RangeStaysInsideTheRows)
{
    const BadSamplingCase& c = GetParam();
    for (int row = 0; row < 1000; ++row)
        mBundle.Append(c.mFirstX + row * c.mSpacing, row % 7);
    mBundle.mSpacing = c.mSpacing;
    SetRanges(c.mViewLow, c.mViewHigh, 0, 7);
    mRenderer->RequestRedraw();
    EXPECT_EQ(mRenderer->GetFirstRow(), c.mFirstRow);
    EXPECT_EQ(mRenderer->GetLastRow(), c.mLastRow);
    PaintImage();
    for (const QPointF& point : mRenderer->GetPoints()) {
        ASSERT_TRUE(std::isfinite(point.x()));
        ASSERT_TRUE(std::isfinite(point.y()));
    }
}

// Six hours at a spacing of 1e-5 is row 2.16e9, more than a 32-bit int holds, and 1 / 1e-300 is
// larger still, so the range has to be limited before it becomes a row number. A spacing of 0
// cannot be divided by and leaves all stored rows. For 10.5 to 20.5 the ends round outwards to 10
// and 21, and the extra row makes it 22.
INSTANTIATE_TEST_SUITE_P(Sampling, BadSamplingTest,
    ::testing::Values(
        BadSamplingCase { "ClockTimeSixHoursIn", 1.7e9, 1e-5, 1.7e9 + 21600, 1.7e9 + 21601, -1, -1 },
        BadSamplingCase { "ViewLeftOfFirstX", 100, 1, -50, -10, -1, -1 },
        BadSamplingCase { "TinySpacing", 0, 1e-300, 0, 1, 0, 999 },
        BadSamplingCase { "ZeroSpacingUsesStoredRows", 0, 0, 0, 1, 0, 999 },
        BadSamplingCase { "ViewInsideTheRows", 0, 1, 10.5, 20.5, 10, 22 }),
    [](const ::testing::TestParamInfo<BadSamplingCase>& info) { return std::string(info.param.mName); });

TEST_F(RendererDrawingTest, InfinityIsDrawnBeyondTheRange)
{
    const double infinity = std::numeric_limits<double>::infinity();
    mBundle.Append(100, infinity);
    mBundle.Append(infinity, 100);
    mBundle.Append(200, -infinity);
    mRenderer->RequestRedraw();
    PaintImage();
    ASSERT_EQ(mRenderer->GetPoints().size(), 3);
    // Positive infinity in y maps above the top edge, in x past the right edge, and negative
    // infinity in y below the bottom, so a line to such a row leaves the picture in the right
    // direction.
    EXPECT_LT(mRenderer->GetPoints()[0].y(), 0.0);
    EXPECT_GT(mRenderer->GetPoints()[1].x(), 400.0);
    EXPECT_GT(mRenderer->GetPoints()[2].y(), 300.0);
    // Infinite values have a place on the axes and must not be counted with those that cannot be
    // mapped.
    EXPECT_EQ(mRenderer->GetUnmappableCount(), 0);
}

TEST_F(RendererDrawingTest, SelectionAndPreviewChangesNeitherResetNorScroll)
{
    for (int row = 0; row < 50; ++row)
        mBundle.Append(row, row);
    mRenderer->RequestRedraw();
    PaintImage();
    const int next = mRenderer->GetNextRow();
    // Appended without telling the renderer. Row 50 lies far outside the view, so a change handler
    // that scrolled or restarted the drawing by mistake would show in the checks below.
    mBundle.Append(1000, 1000);
    mXAxis->ScrollMode() = 1;
    mYAxis->ScrollMode() = 1;
    for (int kind : { ZData::ChangeAttributeSelection, ZData::ChangeAttributePreview }) {
        mRenderer->ApplyDataChange(
            ZData::ZBundleDataChangedEventArgs(0, 50, 50, kind, ZData::ReasonMeasurementDataChanged), false);
        EXPECT_EQ(mRenderer->GetNextRow(), next);
        EXPECT_EQ(mXAxis->GetMaximum(), 400);
    }

    // An append scrolls both axes to the new row and extends the range.
    mRenderer->ApplyDataChange(ZData::ZBundleDataChangedEventArgs(
                                   50, 50, 50, ZData::ChangeAppended, ZData::ReasonMeasurementDataChanged),
        false);
    EXPECT_GE(mXAxis->GetMaximum(), 1000);
    EXPECT_GE(mYAxis->GetMaximum(), 1000);
    EXPECT_EQ(mRenderer->GetLastRow(), 50);
}

TEST_F(RendererDrawingTest, HeadTrailFadesOverTheNewest21Rows)
{
    for (int row = 0; row < 30; ++row)
        mBundle.Append(row * 10.0, 100);
    mBundle.mCollecting = true;
    mRenderer->RequestRedraw();
    RecordingPaintDevice device(400, 300);
    PaintOnce(device);
    QVector<int> alphas;
    for (const RecordingPaintDevice::Call& call : device.CallsOf(RecordingPaintDevice::Ellipse)) {
        // rgb() leaves out the alpha, so this matches the trail's colour at every stage of its
        // fading.
        if (call.mBrush.color().rgb() == QColor("darkorange").rgb())
            alphas << call.mBrush.color().alpha();
    }
    ASSERT_EQ(alphas.size(), 21);
    EXPECT_EQ(alphas.first(), 255);
    // The 21 steps of 255 / 21 lead from 255 down to 12.14, cut to 12, so the oldest point of the
    // trail is still faintly visible.
    EXPECT_EQ(alphas.last(), 12);
    // Sorted upwards when read backwards, meaning that the alpha never rises from one point to the
    // next in drawing order.
    EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend()));

    mBundle.mCollecting = false;
    device.Clear();
    // No redraw is requested in between: the trail must vanish with the next paint once collecting
    // has ended.
    PaintOnce(device);
    EXPECT_TRUE(device.CallsOf(RecordingPaintDevice::Ellipse).isEmpty());
}

TEST_F(RendererDrawingTest, HitTestsFindRowsAndSegmentsWithinTheMaximum)
{
    mBundle.Append(100, 150);
    mBundle.Append(200, 150);
    const QPointF row0 = Pixel(100, 150);
    QPointF point;
    // The maximum is a squared distance: 20 pixels give 400, within 500, while the 23 pixels
    // further down give 529 and miss.
    EXPECT_EQ(mRenderer->PointNearRow(0, row0 + QPointF(0, 20), 500, point), 1);
    EXPECT_EQ(point, row0);
    EXPECT_EQ(mRenderer->PointNearRow(0, row0 + QPointF(0, 23), 500, point), 0);
    EXPECT_EQ(mRenderer->PointNearRow(-1, row0, 500, point), 0);

    // Half way along the segment to the next row, 10 pixels off it.
    const QPointF middle = (row0 + Pixel(200, 150)) / 2 + QPointF(0, 10);
    // 3 reports a hit on the segment to the next row, and point receives the nearest place on that
    // segment, not the pointer's position.
    EXPECT_EQ(mRenderer->NearestPointOnRow(0, middle, 500, point), 3);
    EXPECT_EQ(point, middle - QPointF(0, 10));
    // Row 1 is the last one and has no segment after it, which is answered with 2 rather than with
    // the 0 of a miss.
    EXPECT_EQ(mRenderer->NearestPointOnRow(1, middle, 500, point), 2);
    EXPECT_EQ(mRenderer->NearestPointOnRow(0, middle + QPointF(0, 20), 500, point), 0);
    // 30 pixels off the segment is 900 squared: too far for 500 just above, well within 50000
    // here.
    EXPECT_EQ(mRenderer->NearestPointOnRow(0, middle + QPointF(0, 20), 50000, point), 3);
}

// A kind of error, its two amounts and the dependent range that results from them.
struct ExtentCase
{
    const char* mName;
    // 2 takes the amounts as absolute errors, 1 as percentages of the value they belong to.
    int mAccuracyType;
    double mLower;
    double mUpper;
    double mExpectedLow;
    double mExpectedHigh;
};

class UncertaintyExtentTest : public RendererDrawingTest, public ::testing::WithParamInterface<ExtentCase>
{
};

// The dependent data run from -20 to 40.
TEST_P(UncertaintyExtentTest, DataRangeWidensByTheShownErrors)
{
    const ExtentCase& c = GetParam();
    QList<ZPhysicalQuantity>& statistics = mBundle.mStatistics[1].mStatistics;
    statistics[ZDataStatistics::Minimum] = ZPhysicalQuantity(-20.0, 0);
    statistics[ZDataStatistics::Maximum] = ZPhysicalQuantity(40.0, 0);
    mBundle.mAccuracyType[1] = c.mAccuracyType;
    mBundle.mErrorAmounts[1][0] = c.mLower;
    mBundle.mErrorAmounts[1][1] = c.mUpper;
    mRenderer->SetShowDependentUncertainty(true);
    // Starting from 1 shows that the side not shown is actively set to NaN and not merely left
    // alone.
    QPointF low(1, 1), high(1, 1);
    mRenderer->GetUncertaintyExtents(low, high);
    EXPECT_DOUBLE_EQ(low.y(), c.mExpectedLow);
    EXPECT_DOUBLE_EQ(high.y(), c.mExpectedHigh);
    // The independent side is not shown.
    EXPECT_TRUE(std::isnan(low.x()));
    EXPECT_TRUE(std::isnan(high.x()));
}

// Absolute errors give -20 - 1 = -21 and 40 + 3 = 43. Negative amounts count by their size; taken
// with their sign they would narrow the range to -19 and 37. Percentages are of the magnitude of
// each end: 10 % of 20 widens -20 to -22, and 50 % of 40 widens 40 to 60.
INSTANTIATE_TEST_SUITE_P(Errors, UncertaintyExtentTest,
    ::testing::Values(ExtentCase { "Absolute", 2, 1.0, 3.0, -21.0, 43.0 },
        ExtentCase { "AbsoluteOfNegativeAmounts", 2, -1.0, -3.0, -21.0, 43.0 },
        ExtentCase { "Percent", 1, 10.0, 50.0, -22.0, 60.0 }),
    [](const ::testing::TestParamInfo<ExtentCase>& info) { return std::string(info.param.mName); });

TEST_F(RendererDrawingTest, UncertaintyExtentsWithoutStatisticsAreNaN)
{
    mRenderer->SetShowDependentUncertainty(true);
    QPointF low(1, 1), high(1, 1);
    mRenderer->GetUncertaintyExtents(low, high);
    EXPECT_TRUE(std::isnan(low.y()));
    EXPECT_TRUE(std::isnan(high.y()));
}

TEST_F(RendererDrawingTest, DataExtentsAreTheInputsValueRangesLimitedToFiniteDoubles)
{
    const double largest = std::numeric_limits<double>::max();
    const double infinity = std::numeric_limits<double>::infinity();
    // 7 is not a result of any case below, so finding it again means that the value was not
    // written.
    QPointF low(7, 7), high(7, 7);
    // No rows: neither range is known and nothing is written.
    EXPECT_FALSE(mRenderer->GetDataExtents(low, high));
    EXPECT_EQ(low, QPointF(7, 7));
    EXPECT_EQ(high, QPointF(7, 7));

    mBundle.Append(-2, 5);
    mBundle.Append(3, infinity);
    mBundle.Append(1, -infinity);
    // The NaN takes no part in the x range, which stays -2 to 3.
    mBundle.Append(std::nan(""), 100);
    ASSERT_TRUE(mRenderer->GetDataExtents(low, high));
    EXPECT_EQ(low, QPointF(-2, -largest));
    EXPECT_EQ(high, QPointF(3, largest));

    // Only x known: x is written, the answer is false.
    mBundle.Clear();
    // Written to the columns directly, so that the row has an x but an unset y.
    mBundle.mX.append(ZDataValue::MakeSet(4));
    mBundle.mY.append(ZDataValue());
    low = high = QPointF(7, 7);
    EXPECT_FALSE(mRenderer->GetDataExtents(low, high));
    EXPECT_EQ(low, QPointF(4, 7));
    EXPECT_EQ(high, QPointF(4, 7));
}

TEST_F(RendererDrawingTest, ErrorBarFlagsAndTheDependentOptionLiveInTheBundle)
{
    mRenderer->SetShowDependentUncertainty(true);
    EXPECT_TRUE(mBundle.mErrorBarsVisible[1]);
    EXPECT_FALSE(mBundle.mErrorBarsVisible[0]);
    mRenderer->SetShowIndependentUncertainty(true);
    mRenderer->SetShowDependentUncertainty(false);
    EXPECT_EQ(mBundle.mErrorBarsVisible[0], true);
    EXPECT_EQ(mBundle.mErrorBarsVisible[1], false);
    // What the bundle says is what the renderer answers, whoever set it.
    mBundle.mErrorBarsVisible[1] = true;
    EXPECT_TRUE(mRenderer->GetShowDependentUncertainty());

    mRenderer->SetDependentInputOption(3);
    // Index 1 is again the dependent side; the option of the independent side must stay as it was.
    EXPECT_EQ(mBundle.mStatisticsOption[1], 3);
    EXPECT_EQ(mBundle.mStatisticsOption[0], 0);
}

TEST_F(RendererDrawingTest, NextPointWalksTheRangeOnce)
{
    for (int row = 0; row < 3; ++row)
        mBundle.Append(row, row * 2);
    mRenderer->ResetDrawing();
    ZDataValue x, y;
    std::vector<double> ys;
    while (mRenderer->NextPoint(x, y) == 1)
        ys.push_back(y.GetValue());
    EXPECT_EQ(ys, (std::vector<double> { 0, 2, 4 }));
    // The loop already ended on a 2. Asking again must give the same answer and not start over at
    // the first row.
    EXPECT_EQ(mRenderer->NextPoint(x, y), 2);
}

// How many rows lie how many pixels apart, and whether they keep their markers.
struct MarkerCase
{
    const char* mName;
    int mRows;
    double mStep;
    bool mMarked;
};

class MarkerDensityTest : public RendererDrawingTest, public ::testing::WithParamInterface<MarkerCase>
{
};

// A point's marker reaches above the flat line through it, where the line alone leaves the background.
TEST_P(MarkerDensityTest, PointsHaveMarkersOnlyWhereTheyAreFewPerColumn)
{
    const MarkerCase& c = GetParam();
    mRenderer->GetBasicProperties().mShowDataPoints = true;
    for (int row = 0; row < c.mRows; ++row)
        mBundle.Append(10.0 + row * c.mStep, 150.0);
    mRenderer->RequestRedraw();
    const QImage image = PaintImage();
    EXPECT_EQ(mRenderer->MarkersAreFew(), c.mMarked);
    // A row from the middle of the series, so that the line passes through its pixel from both
    // sides.
    const QPoint point = Pixel(10.0 + (c.mRows / 2) * c.mStep, 150.0).toPoint();
    EXPECT_EQ(image.pixel(point), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(point + QPoint(0, -2)), c.mMarked ? qRgb(0, 0, 255) : qRgb(255, 255, 255));
}

// 300 rows a third of a pixel apart are three per column and lose their markers. The handful is
// denser, eight rows within one column, but keeps them because the number of rows is considered as
// well as the density.
INSTANTIATE_TEST_SUITE_P(Densities, MarkerDensityTest,
    ::testing::Values(MarkerCase { "OneInTwentyColumns", 19, 20.0, true },
        MarkerCase { "ThreePerColumn", 300, 1.0 / 3.0, false },
        // Too few rows to lose their markers, however close.
        MarkerCase { "AHandfulInOneColumn", 8, 0.1, true }),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.mName); });

} // namespace
