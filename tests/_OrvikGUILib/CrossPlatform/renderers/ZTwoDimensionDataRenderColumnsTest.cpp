#include "tests/_OrvikGUILib/CrossPlatform/renderers/RendererDrawingFixture.h"
#include "tests/support/plot/RecordingPaintDevice.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A long series of regular x: a wave with noise and lone spikes at known columns.
class DecimatedDrawingTest : public RendererDrawingTest
{
protected:
    static constexpr int Rows = 1000000;

    // The rows of a pixel column lie close together a quarter into it, so that every rule for the pixel
    // of a fractional x puts them into the same column and every line within a column is steep: the
    // rasterizer then picks the same end pixels whichever rows a line joins.
    static double XOf(int row) { return (row / 2500) + 0.25 + (row % 2500) * (1e-6 / 2500); }
    static double YOf(int row)
    {
        if (row % 2500 == 1250 && (row / 2500) % 10 == 3)
            return (row / 2500) % 20 == 3 ? 280.75 : 10.75;
        return 150.0 + 60.0 * std::sin(row * 1e-4) + double((row * 2654435761u) % 100) / 10.0;
    }
    void Fill()
    {
        mBundle.mX.reserve(Rows);
        mBundle.mY.reserve(Rows);
        for (int row = 0; row < Rows; ++row)
            mBundle.Append(XOf(row), YOf(row));
    }
    static QRgb Blue() { return qRgb(0, 0, 255); }
};

TEST_F(DecimatedDrawingTest, LongSeriesIsOnePaintOfAtMostFourVerticesPerColumn)
{
    Fill();
    mRenderer->RequestRedraw();
    EXPECT_TRUE(mRenderer->IsDrawingColumns());
    RecordingPaintDevice device(400, 300);
    PaintOnce(device);

    // The part of the columns' image that the line crosses, inside the data area and across all of it,
    // and no line drawn row by row.
    const QVector<RecordingPaintDevice::Call> images = device.CallsOf(RecordingPaintDevice::Image);
    ASSERT_EQ(images.size(), 1);
    EXPECT_TRUE(QRectF(0, 0, 400, 300).contains(images.first().mRect));
    EXPECT_EQ(images.first().mRect.left(), 0.0);
    EXPECT_EQ(images.first().mRect.width(), 400.0);
    EXPECT_TRUE(device.CallsOf(RecordingPaintDevice::Lines).isEmpty());
    EXPECT_LE(mRenderer->GetDecimatedVertexCount(), 4 * 400 + 2);
    EXPECT_GT(mRenderer->GetDecimatedVertexCount(), 400);
    EXPECT_EQ(mRenderer->GetNextRow(), Rows);
    EXPECT_FALSE(mRenderer->IsRedrawTimerRunning());
}

// A slow read spreads building the summary over several paints, each drawing what it covers, so that no
// paint takes much longer than the redraw interval.
TEST_F(DecimatedDrawingTest, SlowReadsBuildTheSummaryOverSeveralPaints)
{
    Fill();
    // A microsecond a row: a whole read of the series takes a second.
    mBundle.mOnBatchRead = [this](int rows) { mClock.AdvanceNs(qint64(rows) * 1000); };
    mRenderer->RequestRedraw();
    int paints = 0;
    qint64 longest = 0;
    while (mRenderer->GetNextRow() < Rows && paints < 100) {
        const qint64 start = mClock.NowMs();
        RecordingPaintDevice device(400, 300);
        PaintOnce(device);
        longest = std::max(longest, mClock.NowMs() - start);
        ++paints;
        ASSERT_EQ(device.CallsOf(RecordingPaintDevice::Image).size(), 1);
    }
    EXPECT_GT(paints, 1);
    EXPECT_LE(longest, 200);
    EXPECT_EQ(mRenderer->GetNextRow(), Rows);
    EXPECT_FALSE(mRenderer->IsRedrawTimerRunning());
}

// A sheet is drawn once: a renderer printing draws every row in its one paint, however slow the reads,
// the line reaching the run's last row and every spike on it. Drawn row by row (markers without a
// line), it draws every row too, a paint's worth at a time into its image.
TEST_F(DecimatedDrawingTest, APrintDrawsTheWholeRunInOnePaint)
{
    Fill();
    mBundle.mOnBatchRead = [this](int rows) { mClock.AdvanceNs(qint64(rows) * 1000); };
    mRenderer->SetPrinting(true);
    mRenderer->RequestRedraw();
    ASSERT_TRUE(mRenderer->IsDrawingColumns());
    const QImage printed = PaintImage();
    EXPECT_EQ(mRenderer->GetNextRow(), Rows);
    for (int column = 3; column < 400; column += 10) {
        const QPointF spike = Pixel(XOf(column * 2500 + 1250), YOf(column * 2500 + 1250));
        EXPECT_EQ(printed.pixel(int(spike.x()), int(spike.y())), Blue()) << column;
    }
    bool last = false;
    for (int y = 0; y < 300; ++y)
        last = last || printed.pixel(399, y) == Blue();
    EXPECT_TRUE(last);

    ZDataRenderBasicProperties& p = mRenderer->GetBasicProperties();
    p.mShowConnectingLines = false;
    p.mShowDataPoints = true;
    // Three thousand rows across the area: more than a paint on the screen draws.
    mBundle.Clear();
    for (int row = 0; row < 3000; ++row)
        mBundle.Append(row * 0.13, 150.0 + 100.0 * std::sin(row * 0.01));
    // Whether a marker lies in the last pixel columns the rows reach.
    auto reachesTheEnd = [](const QImage& image) {
        for (int x = 380; x < 392; ++x) {
            for (int y = 0; y < 300; ++y) {
                if (image.pixel(x, y) == Blue())
                    return true;
            }
        }
        return false;
    };
    mRenderer->RequestRedraw();
    ASSERT_FALSE(mRenderer->IsDrawingColumns());
    EXPECT_TRUE(reachesTheEnd(PaintImage()));
    EXPECT_EQ(mRenderer->GetNextRow(), 3000);
    // Back on the screen, a paint draws its share.
    mRenderer->SetPrinting(false);
    mRenderer->RequestRedraw();
    EXPECT_FALSE(reachesTheEnd(PaintImage()));
    EXPECT_LT(mRenderer->GetNextRow(), 3000);
}

TEST_F(DecimatedDrawingTest, ColumnsShowTheSpikesAndTheExtentOfEveryRow)
{
    Fill();

    // Each column's topmost and bottommost trace pixels are those of every row joined to the next, as
    // the batches would draw them without thinning.
    QImage reference(400, 300, QImage::Format_ARGB32_Premultiplied);
    reference.fill(Qt::white);
    {
        QVector<QPointF> all;
        all.reserve(Rows);
        for (int row = 0; row < Rows; ++row)
            all.append(Pixel(XOf(row), YOf(row)));
        QPainter painter(&reference);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(Blue()), 1, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        QVector<QLineF> lines;
        lines.reserve(Rows);
        for (int row = 1; row < Rows; ++row)
            lines.append(QLineF(all[row - 1], all[row]));
        painter.drawLines(lines);
    }
    auto extent = [](const QImage& image, int column) {
        int top = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(column, y) == Blue()) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
        return std::make_pair(top, bottom);
    };

    // The columns hold the line as the rows draw it, to a pixel at the ends of a column's run; a renderer
    // set to smooth its lines draws them the same.
    for (const bool smoothed : { false, true }) {
        SCOPED_TRACE(smoothed ? "smoothed" : "plain");
        mRenderer->GetBasicProperties().mAntialiasedDrawing = smoothed;
        mRenderer->RequestRedraw();
        const QImage drawn = PaintImage();
        // Smoothing leaves the columns as they are: the second pass draws the same image again.
        ASSERT_TRUE(mRenderer->IsDrawingColumns());
        if (!smoothed)
            ASSERT_GT(mRenderer->GetDecimatedVertexCount(), 0);

        // Every spike's column holds the trace colour where its value maps.
        for (int column = 3; column < 400; column += 10) {
            const int row = column * 2500 + 1250;
            const QPointF p = Pixel(XOf(row), YOf(row));
            ASSERT_EQ(int(p.x()), column);
            EXPECT_EQ(drawn.pixel(column, int(p.y())), Blue()) << column;
        }
        for (int column = 0; column < 400; ++column) {
            const auto decimated = extent(drawn, column);
            const auto full = extent(reference, column);
            ASSERT_GE(decimated.first, 0) << column;
            EXPECT_NEAR(decimated.first, full.first, 1) << column;
            EXPECT_NEAR(decimated.second, full.second, 1) << column;
        }
    }
}

TEST_F(DecimatedDrawingTest, MarkedRowsAreDrawnOverTheReducedLine)
{
    const uint32_t selected = ZData::AttributeSelection;
    for (int row = 0; row < 200000; ++row) {
        double y = 150.0 + 20.0 * std::sin(row * 1e-3);
        uint32_t flags = 0;
        if (row == 100000) {
            y = 290.0;
            flags = ZData::AttributeExclusion;
        } else if (row >= 150000 && row <= 150002) {
            y = row == 150001 ? 280.0 : 20.0;
            flags = selected;
        }
        mBundle.Append(row * 0.002, y, flags);
    }
    mRenderer->GetBasicProperties().mShowDataPoints = true;
    mRenderer->RequestRedraw();
    RecordingPaintDevice device(400, 300);
    PaintOnce(device);

    // The selected stretch under the line and the line, as the columns' images; the marks over them.
    ASSERT_GE(device.Calls().size(), 2);
    EXPECT_EQ(device.Calls()[0].mKind, RecordingPaintDevice::Image);
    EXPECT_EQ(device.Calls()[1].mKind, RecordingPaintDevice::Image);
    const QPointF excluded = Pixel(100000 * 0.002, 290.0);
    bool cross = false;
    for (const RecordingPaintDevice::Call& call : device.CallsOf(RecordingPaintDevice::Lines)) {
        if (call.mPen.color() == QColor(Qt::black) && call.mPoints.size() == 4
            && QLineF(call.mPoints[0], call.mPoints[1]).center() == excluded)
            cross = true;
        EXPECT_NE(call.mPen.color().rgb(), QColor(Qt::yellow).rgb());
    }
    EXPECT_TRUE(cross);

    // The three selected rows span y 20 to 280 within column 300: yellow beside the line over all of
    // it, as wide as the stretch (points of 6 make it 12 pixels), and nowhere else.
    mRenderer->RequestRedraw();
    const QImage drawn = PaintImage();
    const QRgb yellow = QColor(Qt::yellow).rgb();
    const int column = int(Pixel(150000 * 0.002, 20.0).x());
    const int high = int(Pixel(0, 280.0).y()), low = int(Pixel(0, 20.0).y());
    for (int y = high; y < low; y += 10)
        EXPECT_EQ(drawn.pixel(column - 2, y), yellow) << y;
    for (int x = 0; x < 400; x += 7) {
        if (std::abs(x - column) > 6)
            EXPECT_NE(drawn.pixel(x, (high + low) / 2), yellow) << x;
    }
}

TEST_F(DecimatedDrawingTest, DecreasingXKeepsTheBatches)
{
    for (int row = 0; row < 200000; ++row)
        mBundle.Append(row % 2 ? 200.0 - row * 1e-3 : row * 1e-3, 100);
    mRenderer->RequestRedraw();
    PaintImage();
    EXPECT_EQ(mRenderer->GetDecimatedVertexCount(), 0);
    EXPECT_EQ(mRenderer->GetNextRow(), 1200);
}

// Rows that turn x back end the drawing per column: every row is drawn again one by one, the early
// ones with the new.
TEST_F(RendererDrawingTest, RowsTurningBackAfterTheColumnsAreDrawnKeepTheEarlierRows)
{
    for (int row = 0; row < 2000; ++row)
        mBundle.Append(row * 0.2, 100.75);
    mBundle.mCollecting = true;
    mRenderer->GetBasicProperties().mShowHeadOfDataWhenRecording = false;
    mRenderer->RequestRedraw();
    PaintImage();
    ASSERT_TRUE(mRenderer->IsDrawingColumns());

    for (int row = 0; row < 10; ++row)
        mBundle.Append(50.0 + row, 200.75);
    mRenderer->ApplyDataChange(ZData::ZBundleDataChangedEventArgs(2000, 2009, 2009, ZData::ChangeAppended,
                                   ZData::ReasonMeasurementDataChanged),
        false);
    QImage image = PaintImage();
    for (int paints = 0; paints < 10 && mRenderer->GetNextRow() <= mRenderer->GetLastRow(); ++paints)
        image = PaintImage();
    EXPECT_FALSE(mRenderer->IsDrawingColumns());
    EXPECT_EQ(image.pixel(Pixel(300.0, 100.75).toPoint()), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(Pixel(55.0, 200.75).toPoint()), qRgb(0, 0, 255));
}

struct LiveCase
{
    const char* mName;
    double mStep;
    int mRowsPerPoll;
    int mPolls;
    bool mColumns;
};

class LiveDrawingTest : public RendererDrawingTest, public ::testing::WithParamInterface<LiveCase>
{
protected:
    static double YOf(int row)
    {
        if (row == 2222)
            return 290.5;
        return 150.0 + 80.0 * std::sin(row * 0.013) + double((row * 2654435761u) % 7);
    }
    // What a view shows after a paint: the frame cleared, then the renderer painted over it.
    QImage Frame()
    {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        PaintOnce(image);
        return image;
    }
    static std::pair<int, int> TraceExtent(const QImage& image, int column)
    {
        int top = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(column, y) != qRgb(255, 255, 255)) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
        return { top, bottom };
    }
};

// Rows arriving poll after poll are drawn on top of those drawn before, and the trace ends as a full
// redraw of the same rows draws it.
TEST_P(LiveDrawingTest, AppendedRowsGiveTheTraceOfAFullRedraw)
{
    const LiveCase& c = GetParam();
    ZDataRenderBasicProperties& p = mRenderer->GetBasicProperties();
    p.mShowDataPoints = true;
    p.mShowHeadOfDataWhenRecording = false;
    mBundle.mSpacing = c.mStep;
    mBundle.mCollecting = true;
    QImage live;
    for (int poll = 0; poll < c.mPolls; ++poll) {
        const int first = mBundle.GetNumberOfRows();
        for (int row = first; row < first + c.mRowsPerPoll; ++row)
            mBundle.Append(row * c.mStep, YOf(row));
        mRenderer->ApplyDataChange(
            ZData::ZBundleDataChangedEventArgs(first, first + c.mRowsPerPoll - 1, first + c.mRowsPerPoll - 1,
                ZData::ChangeAppended, ZData::ReasonMeasurementDataChanged),
            false);
        live = Frame();
        ASSERT_GT(mRenderer->GetNextRow(), mRenderer->GetLastRow()) << poll;
    }
    const int rows = mBundle.GetNumberOfRows();
    EXPECT_EQ(mRenderer->IsDrawingColumns(), c.mColumns);

    mRenderer->RequestRedraw();
    QImage full = Frame();
    while (mRenderer->GetNextRow() <= mRenderer->GetLastRow())
        full = Frame();

    if (c.mColumns) {
        for (int column = 0; column < 400; ++column)
            ASSERT_EQ(TraceExtent(live, column), TraceExtent(full, column)) << column;
        // The spike's one row keeps its pixel.
        const QPointF spike = Pixel(2222 * c.mStep, YOf(2222));
        EXPECT_EQ(live.pixel(int(spike.x()), int(spike.y())), qRgb(0, 0, 255));
        return;
    }
    // Every row's point with its marker, and the middle of the line to the next row; the line passes
    // within the thinning distance of every row.
    for (int row = 0; row < rows; ++row) {
        const QPointF point = Pixel(row * c.mStep, YOf(row));
        bool traced = false;
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                const QPoint at(int(point.x()) + dx, int(point.y()) + dy);
                if (!live.rect().contains(at))
                    continue;
                ASSERT_EQ(live.pixel(at), full.pixel(at)) << row << " " << dx << "," << dy;
                traced = traced || live.pixel(at) == qRgb(0, 0, 255);
            }
        }
        ASSERT_TRUE(traced) << row;
        if (row + 1 < rows) {
            const QPointF middle = (point + Pixel((row + 1) * c.mStep, YOf(row + 1))) / 2;
            ASSERT_EQ(live.pixel(middle.toPoint()), full.pixel(middle.toPoint())) << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, LiveDrawingTest,
    ::testing::Values(LiveCase { "RowByRow", 3.0, 7, 18, false },
        // Two rows per column: the markers of the first rows give way to the line once there are many.
        LiveCase { "MarkersGiveWayToTheLine", 0.5, 30, 10, false },
        // Drawn row by row for the first polls, then per column once the rows outnumber them.
        LiveCase { "PerColumn", 0.02, 150, 30, true }),
    [](const ::testing::TestParamInfo<LiveCase>& info) { return std::string(info.param.mName); });

} // namespace
