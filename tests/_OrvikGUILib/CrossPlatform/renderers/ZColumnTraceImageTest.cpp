#include "_OrvikGUILib/CrossPlatform/renderers/ZColumnTraceImage.h"

#include <QPainter>
#include <QPen>
#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct ColumnRun
{
    int mColumn;
    int mTop;
    int mBottom;
};

struct LineCase
{
    const char* mName;
    std::vector<QPointF> mPoints;
    std::vector<ColumnRun> mRuns;
};

class ColumnRunTest : public ::testing::TestWithParam<LineCase>
{
};

// Each column's run is the extent of the line over that column; other columns stay empty.
TEST_P(ColumnRunTest, RunsCoverTheLineOverEachColumn)
{
    const LineCase& c = GetParam();
    ZColumnTraceImage trace;
    trace.Reset(QSize(8, 40));
    trace.MoveTo(c.mPoints.front());
    for (size_t i = 1; i < c.mPoints.size(); ++i)
        trace.LineTo(c.mPoints[i]);
    std::vector<ColumnRun> runs;
    for (int column = 0; column < 8; ++column) {
        int top = 0, bottom = 0;
        if (trace.GetRun(column, top, bottom))
            runs.push_back({ column, top, bottom });
    }
    ASSERT_EQ(runs.size(), c.mRuns.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].mColumn, c.mRuns[i].mColumn) << i;
        EXPECT_EQ(runs[i].mTop, c.mRuns[i].mTop) << i;
        EXPECT_EQ(runs[i].mBottom, c.mRuns[i].mBottom) << i;
    }
}

const double NoValue = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Lines, ColumnRunTest,
    ::testing::Values(LineCase { "Flat", { { 0.5, 10.5 }, { 3.5, 10.5 } },
                          { { 0, 10, 10 }, { 1, 10, 10 }, { 2, 10, 10 }, { 3, 10, 10 } } },
        LineCase { "SteepWithinOneColumn", { { 2.2, 5.0 }, { 2.7, 20.0 } }, { { 2, 5, 20 } } },
        // Ten pixels down per column: each column holds its share of the fall.
        LineCase { "FallingAcrossColumns", { { 0.5, 0.0 }, { 2.5, 20.0 } },
            { { 0, 0, 5 }, { 1, 5, 15 }, { 2, 15, 20 } } },
        // A spike of one vertex keeps its pixel in its column.
        LineCase { "Spike", { { 1.5, 20.0 }, { 2.5, 20.0 }, { 2.6, 2.25 }, { 2.7, 20.0 }, { 3.5, 20.0 } },
            { { 1, 20, 20 }, { 2, 2, 20 }, { 3, 20, 20 } } },
        // From far off the image, clipped without overflow; runs off the image end at its edges.
        LineCase { "FromFarLeft", { { -1e300, 5.0 }, { 1.5, 5.0 } }, { { 0, 5, 5 }, { 1, 5, 5 } } },
        LineCase { "BelowTheImage", { { 0.5, 1e300 }, { 0.7, 30.0 } }, { { 0, 30, 40 } } },
        // A value that cannot be drawn breaks the line: no run joins its neighbours.
        LineCase { "BrokenByNaN",
            { { 0.5, 5.0 }, { 1.5, 5.0 }, { NoValue, NoValue }, { 5.5, 30.0 }, { 6.5, 30.0 } },
            { { 0, 5, 5 }, { 1, 5, 5 }, { 5, 30, 30 }, { 6, 30, 30 } } }),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.mName); });

TEST(ZColumnTraceImageTest, LineDrawnInPiecesGivesTheImageOfOnePass)
{
    std::vector<QPointF> points;
    for (int i = 0; i < 600; ++i)
        points.push_back(QPointF(i * 0.17, 50.0 + 40.0 * std::sin(i * 0.05) + (i % 13 == 0 ? 30.0 : 0.0)));
    ZColumnTraceImage whole, pieces;
    whole.Reset(QSize(110, 100));
    pieces.Reset(QSize(110, 100));
    whole.MoveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        whole.LineTo(points[i]);
    whole.PaintChanges(qRgb(0, 0, 255), 2, {});
    // Pieces of 37 vertices, each going on from the last vertex of the one before and painted in turn.
    pieces.MoveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
        if (i % 37 == 0) {
            pieces.PaintChanges(qRgb(0, 0, 255), 2, {});
            pieces.MoveTo(points[i - 1]);
        }
        pieces.LineTo(points[i]);
    }
    pieces.PaintChanges(qRgb(0, 0, 255), 2, {});
    EXPECT_TRUE(pieces.GetImage() == whole.GetImage());
}

TEST(ZColumnTraceImageTest, RunsArePaintedOpaqueThickAndDashed)
{
    ZColumnTraceImage trace;
    trace.Reset(QSize(20, 20));
    trace.MoveTo(QPointF(0.5, 10.5));
    trace.LineTo(QPointF(19.5, 10.5));
    // Thickness 3: the run one pixel wider on each side; the colour's alpha is left to the caller.
    trace.PaintChanges(qRgba(255, 0, 0, 40), 3, QPen(Qt::DashLine).dashPattern());
    const QImage& image = trace.GetImage();
    const QRgb red = qRgb(255, 0, 0);
    for (int y = 9; y <= 11; ++y)
        EXPECT_EQ(image.pixel(1, y), red) << y;
    EXPECT_EQ(qAlpha(image.pixel(1, 8)), 0);
    EXPECT_EQ(qAlpha(image.pixel(1, 12)), 0);
    // Dashes of four thicknesses and gaps of two along the columns: the first gap is columns 12 to 17,
    // which the thick dashes either side reach one column into.
    EXPECT_EQ(image.pixel(10, 10), red);
    EXPECT_EQ(qAlpha(image.pixel(14, 10)), 0);
    EXPECT_EQ(image.pixel(19, 10), red);

    // A second paint with nothing new changes nothing.
    const QImage before = image.copy();
    trace.PaintChanges(qRgb(0, 255, 0), 1, {});
    EXPECT_TRUE(trace.GetImage() == before);
}

// A wave with upward spikes, several vertices per column, painted.
void DrawWave(ZColumnTraceImage& trace, double phase, int thickness)
{
    trace.MoveTo(QPointF(0.3, 40.0));
    for (int i = 1; i < 400; ++i)
        trace.LineTo(
            QPointF(i * 0.21, 40.0 + 30.0 * std::sin(i * 0.07 + phase) + (i % 29 == 0 ? -35.0 : 0.0)));
    trace.PaintChanges(qRgb(200, 30, 90), thickness, {});
}

// A target where no two neighbouring pixels are alike, so that a shifted or blended pixel shows.
QImage Backdrop()
{
    QImage image(100, 90, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 11) % 256, (x * y) % 256));
    return image;
}

// A new start of the same size after a thick line leaves no pixel of it behind.
TEST(ZColumnTraceImageTest, NewStartGivesTheImageOfAFreshTrace)
{
    ZColumnTraceImage reused, fresh;
    reused.Reset(QSize(90, 80));
    DrawWave(reused, 0.0, 4);
    reused.Reset(QSize(90, 80));
    DrawWave(reused, 1.3, 1);
    fresh.Reset(QSize(90, 80));
    DrawWave(fresh, 1.3, 1);
    EXPECT_TRUE(reused.GetImage() == fresh.GetImage());

    // A smaller size and back again.
    reused.Reset(QSize(50, 30));
    DrawWave(reused, 0.5, 2);
    reused.Reset(QSize(90, 80));
    QImage clear(QSize(90, 80), QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    EXPECT_TRUE(reused.GetImage() == clear);
}

struct DrawCase
{
    const char* mName;
    QTransform mTransform;
    QPointF mAt;
    qreal mOpacity;
};

class DrawOntoTest : public ::testing::TestWithParam<DrawCase>
{
};

// Drawing only the painted part gives the pixels of drawing the whole image, whatever the painter does.
TEST_P(DrawOntoTest, GivesThePixelsOfTheWholeImage)
{
    const DrawCase& c = GetParam();
    ZColumnTraceImage trace;
    trace.Reset(QSize(90, 80));
    DrawWave(trace, 0.7, 3);
    QImage expected = Backdrop(), drawn = Backdrop();
    for (QImage* target : { &expected, &drawn }) {
        QPainter painter(target);
        painter.setTransform(c.mTransform);
        painter.setOpacity(c.mOpacity);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (target == &expected)
            painter.drawImage(c.mAt, trace.GetImage());
        else
            trace.DrawOnto(painter, c.mAt);
    }
    EXPECT_TRUE(drawn == expected);
}

INSTANTIATE_TEST_SUITE_P(Painters, DrawOntoTest,
    ::testing::Values(DrawCase { "Plain", QTransform(), QPointF(0, 0), 1.0 },
        DrawCase { "ShiftedTranslucent", QTransform::fromTranslate(3, -2), QPointF(5, 4), 0.45 },
        DrawCase { "HalfPixel", QTransform::fromTranslate(0.5, 0), QPointF(2, 1), 1.0 },
        DrawCase { "Scaled", QTransform::fromScale(1.3, 0.8), QPointF(1, 2), 0.8 },
        DrawCase { "Rotated", QTransform().rotate(7), QPointF(4, 0), 1.0 }),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.mName); });

// Nothing painted: the target is left as it was.
TEST(ZColumnTraceImageTest, EmptyTraceDrawsNothing)
{
    ZColumnTraceImage trace;
    trace.Reset(QSize(90, 80));
    QImage target = Backdrop();
    {
        QPainter painter(&target);
        trace.DrawOnto(painter, QPointF(3, 3));
    }
    EXPECT_TRUE(target == Backdrop());
}

} // namespace
