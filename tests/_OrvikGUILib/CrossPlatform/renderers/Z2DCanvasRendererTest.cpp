#include "tests/support/bundles/TableTestBundle2D.h"
#include "tests/support/plot/FakeLinearAxisOwner.h"
#include "tests/support/plot/RecordingPaintDevice.h"
#include "tests/support/plot/SceneAxis.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

// Canvases over a 400 x 300 data area whose axes map values 1:1 to pixels, x 0..400 and y -300..0, so
// that canvas points with positive coordinates fall inside.
class CanvasRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mDataArea = new QGraphicsRectItem(0, 0, 400, 300);
        mScene.addItem(mDataArea);
        mXAxis = MakeAxis(true, 400);
        mYAxis = MakeAxis(false, 300);
        ASSERT_TRUE(mXAxis->SetRange(0, 400));
        ASSERT_TRUE(mYAxis->SetRange(-300, 0));
    }

    ZLinearAxis* MakeAxis(bool horizontal, int length)
    {
        return MakeSceneAxis(mScene, &mAxisOwner, horizontal, length);
    }

    Z2DCanvasRenderer* MakeCanvas(int id)
    {
        mBundles.push_back(std::make_unique<TableTestBundle2D>());
        auto* canvas = new Z2DCanvasRenderer(mDataArea, mBundles.back().get(), nullptr, nullptr, mXAxis,
            mYAxis, nullptr, nullptr, false, true);
        canvas->SetCanvasId(id);
        return canvas;
    }

    // The pixel of a canvas point.
    QPointF Pixel(double x, double y) const
    {
        return QPointF(mXAxis->ValueToPixel(x), mYAxis->ValueToPixel(-y));
    }

    static void Paint(Z2DCanvasRenderer* canvas, RecordingPaintDevice& device)
    {
        device.Clear();
        QPainter painter(&device);
        canvas->paint(&painter, nullptr, nullptr);
    }

    std::vector<std::unique_ptr<TableTestBundle2D>> mBundles;
    FakeLinearAxisOwner mAxisOwner;
    QGraphicsScene mScene;
    QGraphicsRectItem* mDataArea = nullptr;
    ZLinearAxis* mXAxis = nullptr;
    ZLinearAxis* mYAxis = nullptr;
};

TEST_F(CanvasRendererTest, CallsReachOnlyTheSelectedCanvasWhileClearsNameTheirCanvas)
{
    Z2DCanvasRenderer* canvases[] = { MakeCanvas(0), MakeCanvas(1), MakeCanvas(2) };
    EXPECT_TRUE(canvases[0]->IsSelected());
    EXPECT_FALSE(canvases[1]->IsSelected());

    struct Step
    {
        const char* name;
        std::function<void(Z2DCanvasRenderer*)> call;
        int added[3];
    };
    const Step steps[] = {
        { "draw on the first canvas", [](Z2DCanvasRenderer* c) { c->LineTo(QPointF(1, 1)); }, { 1, 0, 0 } },
        { "clear every canvas", [](Z2DCanvasRenderer* c) { c->Clear(-1); }, { 1, 1, 1 } },
        { "select the third", [](Z2DCanvasRenderer* c) { c->SelectCanvas(2); }, { 0, 0, 0 } },
        { "draw on the third", [](Z2DCanvasRenderer* c) { c->MoveTo(QPointF(1, 1)); }, { 0, 0, 1 } },
        { "clear the second only", [](Z2DCanvasRenderer* c) { c->Clear(1); }, { 0, 1, 0 } },
        { "clear a canvas nobody shows", [](Z2DCanvasRenderer* c) { c->Clear(7); }, { 0, 0, 0 } },
        { "the canvas flag records nothing", [](Z2DCanvasRenderer* c) { c->SetCanvasFlag(2, true); },
            { 0, 0, 0 } },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        int before[3];
        for (int i = 0; i < 3; ++i) {
            before[i] = canvases[i]->GetCommandCount();
            step.call(canvases[i]);
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(canvases[i]->GetCommandCount() - before[i], step.added[i]) << "canvas " << i;
    }
    // The answer to a selection says whether this canvas took it.
    EXPECT_TRUE(canvases[1]->SelectCanvas(1));
    EXPECT_FALSE(canvases[0]->SelectCanvas(1));
}

TEST_F(CanvasRendererTest, CallsOutsideTheirRangeAreIgnored)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    canvas->SetPenWidth(-1);
    canvas->SetBrushStyle(4);
    canvas->SetBrushStyle(-1);
    canvas->DrawSprite5x5(QVector<int>(24, 255));
    canvas->DrawSprite5x5(QVector<int>(26, 255));
    canvas->DrawSizedSprite(nullptr, QSizeF(2, 2), 0);
    EXPECT_EQ(canvas->GetCommandCount(), 0);
    canvas->SetPenWidth(0);
    canvas->SetBrushStyle(3);
    canvas->DrawSprite5x5(QVector<int>(25, 0));
    EXPECT_EQ(canvas->GetCommandCount(), 3);
}

TEST_F(CanvasRendererTest, LinesRunInCanvasCoordinatesWithYDownwards)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    canvas->SetPenColor(int(0xff00ff00));
    canvas->MoveTo(QPointF(1, 2));
    canvas->LineTo(QPointF(30, 40));
    RecordingPaintDevice device(400, 300);
    Paint(canvas, device);
    const QVector<RecordingPaintDevice::Call> lines = device.CallsOf(RecordingPaintDevice::Lines);
    ASSERT_EQ(lines.size(), 1);
    ASSERT_EQ(lines.first().mPoints.size(), 2);
    EXPECT_EQ(lines.first().mPoints[0], Pixel(1, 2));
    EXPECT_EQ(lines.first().mPoints[1], Pixel(30, 40));
    EXPECT_EQ(lines.first().mPen.color(), QColor(0, 255, 0));
    EXPECT_DOUBLE_EQ(canvas->GetPenX(), 30);
    EXPECT_DOUBLE_EQ(canvas->GetPenY(), -40);
}

TEST_F(CanvasRendererTest, AClearEndsWhatLaterPaintsReplay)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    canvas->MoveTo(QPointF(10, 10));
    canvas->LineTo(QPointF(50, 10));
    canvas->Clear(0);
    canvas->LineTo(QPointF(50, 80));
    RecordingPaintDevice device(400, 300);
    // The first paint still replays from the start; from then on only what followed the clear.
    Paint(canvas, device);
    EXPECT_EQ(device.CallsOf(RecordingPaintDevice::Lines).size(), 2);
    canvas->MoveTo(QPointF(60, 80));
    canvas->LineTo(QPointF(60, 120));
    Paint(canvas, device);
    // Drawing again to (50, 80), where the last replay left the pen, draws nothing.
    const QVector<RecordingPaintDevice::Call> lines = device.CallsOf(RecordingPaintDevice::Lines);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].mPoints, QVector<QPointF>({ Pixel(60, 80), Pixel(60, 120) }));
}

TEST_F(CanvasRendererTest, FiguresKeepFractionalCornersUnlessTurned)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    canvas->MoveTo(QPointF(100, 100));
    canvas->DrawRectangle(QSizeF(10.5, 5.25), 0);
    canvas->DrawEllipse(QSizeF(10.5, 5.25), 0.5);
    QPixmap picture(4, 4);
    canvas->DrawSizedSprite(&picture, QSizeF(20, 10), 0);
    RecordingPaintDevice device(400, 300);
    Paint(canvas, device);

    const QVector<RecordingPaintDevice::Call> rects = device.CallsOf(RecordingPaintDevice::Rects);
    ASSERT_EQ(rects.size(), 1);
    EXPECT_EQ(rects.first().mRect, QRectF(Pixel(100 - 5.25, 100 - 2.625), Pixel(100 + 5.25, 100 + 2.625)));
    // Turned, the size is cut to whole pixels around the middle.
    const QVector<RecordingPaintDevice::Call> ellipses = device.CallsOf(RecordingPaintDevice::Ellipse);
    ASSERT_EQ(ellipses.size(), 1);
    const int dx = int(Pixel(105.25, 0).x() - Pixel(94.75, 0).x());
    const int dy = int(Pixel(0, 102.625).y() - Pixel(0, 97.375).y());
    EXPECT_EQ(dx, 10);
    EXPECT_EQ(ellipses.first().mRect, QRectF(-dx / 2, -dy / 2, dx, dy));
    const QVector<RecordingPaintDevice::Call> images = device.CallsOf(RecordingPaintDevice::Image);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images.first().mRect, QRectF(Pixel(90, 95), Pixel(110, 105)));
}

TEST_F(CanvasRendererTest, SpriteCellsAreOpacitiesOfThePenColour)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    canvas->SetPenColor(int(0xffff0000));
    canvas->MoveTo(QPointF(100, 100));
    canvas->DrawSprite5x5(QVector<int>(25, 0));
    QVector<int> cells(25, 0);
    cells[0] = 255;
    cells[24] = 100;
    canvas->DrawSprite5x5(cells);
    RecordingPaintDevice device(400, 300);
    Paint(canvas, device);

    // Points come to the device as one-pixel squares filled with the pen's colour.
    const QVector<RecordingPaintDevice::Call> points = device.CallsOf(RecordingPaintDevice::Rects);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].mRect.center(), Pixel(98, 98));
    EXPECT_EQ(points[0].mBrush.color(), QColor(255, 0, 0, 255));
    EXPECT_EQ(points[1].mRect.center(), Pixel(102, 102));
    EXPECT_EQ(points[1].mBrush.color(), QColor(255, 0, 0, 100));
}

TEST_F(CanvasRendererTest, BrushStylesFillFiguresAndPaintsStartBlack)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    canvas->MoveTo(QPointF(100, 100));
    canvas->DrawRectangle(QSizeF(4, 4), 0);
    canvas->SetBrushColor(int(0xff0000ff));
    const Qt::BrushStyle styles[] = { Qt::NoBrush, Qt::SolidPattern, Qt::CrossPattern, Qt::DiagCrossPattern };
    for (int code = 0; code < 4; ++code) {
        canvas->SetBrushStyle(code);
        canvas->DrawRectangle(QSizeF(4, 4), 0);
    }
    RecordingPaintDevice device(400, 300);
    Paint(canvas, device);
    const QVector<RecordingPaintDevice::Call> rects = device.CallsOf(RecordingPaintDevice::Rects);
    ASSERT_EQ(rects.size(), 5);
    EXPECT_EQ(rects[0].mPen.color(), QColor(Qt::black));
    EXPECT_EQ(rects[0].mPen.width(), 1);
    for (int code = 0; code < 4; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(rects[code + 1].mBrush.style(), styles[code]);
        if (code > 0)
            EXPECT_EQ(rects[code + 1].mBrush.color(), QColor(0, 0, 255));
    }
    // The next paint starts black again but keeps the fill pattern.
    Paint(canvas, device);
    EXPECT_EQ(device.CallsOf(RecordingPaintDevice::Rects).first().mBrush.color(), QColor(Qt::black));
    EXPECT_EQ(canvas->GetCurrentBrushStyle(), int(Qt::DiagCrossPattern));
}

TEST_F(CanvasRendererTest, CallsFromAnotherThreadKeepTheirOrderWhilePaintsReplay)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    constexpr int Count = 2000;
    std::atomic<bool> done { false };
    std::thread program([&] {
        for (int i = 0; i < Count; ++i)
            canvas->LineTo(QPointF(i % 400, (i * 7) % 300));
        done = true;
    });
    RecordingPaintDevice device(400, 300);
    while (!done)
        Paint(canvas, device);
    program.join();
    EXPECT_EQ(canvas->GetCommandCount(), Count);
    Paint(canvas, device);
    EXPECT_DOUBLE_EQ(canvas->GetPenX(), (Count - 1) % 400);
}

} // namespace
