/*
 * Runs a Lua program that draws a filled rectangle and checks the pixels the canvas then paints.
 * The program reaches the canvas through the ListCanvasService that the provider hands to
 * LuaThread. Painting into an image comes after the run, so the image shows the finished drawing.
 */
#include "CrossPlatform/codetool/runner/LuaThread.h"
#include "tests/CrossPlatform/codetool/runner/ProgramRun.h"
#include "tests/support/renderers/CanvasRendererFixture.h"
#include "tests/support/renderers/ListCanvasService.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using LuaCanvasDrawingTest = CanvasRendererFixture;

TEST_F(LuaCanvasDrawingTest, AFilledRectangleOfAProgramIsPaintedWhereItsPointLies)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    ListCanvasService service;
    service.AddCanvasListener(canvas);
    LuaThread::SetCanvasServiceProvider([&service]() -> ICanvasListenerService* { return &service; });
    LuaThread runner;
    EXPECT_TRUE(RunProgram(runner,
        "LuaBridgeCanvasClear(0, 0) LuaBridgeCanvasDrawToLayer(0) LuaBridgeCanvasSetPenColorWidth(255, 0, 0, "
        "1) "
        "LuaBridgeCanvasMoveDrawTo(0, 200, 150) LuaBridgeCanvasDrawRotatedFigure(0, 60, 40, 0, 1)")
                    .mFinished);
    // The provider's lambda refers to the local service, so it is taken off before that service
    // goes out of scope.
    LuaThread::SetCanvasServiceProvider(nullptr);

    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        canvas->paint(&painter, nullptr, nullptr);
    }
    const QPoint centre = Pixel(200, 150).toPoint();
    EXPECT_EQ(image.pixel(centre), qRgb(255, 0, 0));
    // Just inside the rectangle's corner, and beyond each of its sides.
    EXPECT_EQ(image.pixel(Pixel(200 - 27, 150 - 17).toPoint()), qRgb(255, 0, 0));
    // The 60 by 40 rectangle reaches 30 and 20 from its centre: offsets 27 and 17 lie inside, 34
    // and 24 outside.
    for (const QPointF& outside :
        { Pixel(200 - 34, 150), Pixel(200 + 34, 150), Pixel(200, 150 - 24), Pixel(200, 150 + 24) })
        EXPECT_EQ(image.pixel(outside.toPoint()), qRgb(255, 255, 255)) << outside.x() << "," << outside.y();
}

} // namespace
