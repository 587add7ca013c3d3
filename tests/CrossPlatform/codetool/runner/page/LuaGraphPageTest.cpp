/*
 * Runs a Lua program against a line graph on a workbook page and checks the rendered page. The
 * fixture puts a workbook item into a scene, lets the graph make its canvases, and gives LuaThread
 * the same ListCanvasService that the item returns. What the program draws thus reaches the
 * graph's own canvases. Render and PagePixel share the scene's coordinates, which lets a canvas
 * point be looked up in the image.
 */
#include "CrossPlatform/codetool/runner/LuaThread.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/CrossPlatform/codetool/runner/ProgramRun.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/renderers/ListCanvasService.h"

#include <QGraphicsScene>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A workbook item whose workbook relays canvas calls to a list, as the main window's workbook does.
class CanvasWorkbookItem : public StandardWorkbookItem
{
public:
    ICanvasListenerService* CanvasService() const override { return mService; }
    ICanvasListenerService* mService = nullptr;
};

class LuaGraphPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings, repository and undo stack are shared by the whole process, so they are set up
        // anew before the item that is built over them.
        ZSettings().clear();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mItem = new CanvasWorkbookItem;
        mItem->mService = &mService;
        mScene.addItem(mItem);
        mItem->resize(600, 500);
        mScene.setSceneRect(0, 0, 600, 500);
        ASSERT_TRUE(mItem->CreateContent(DisplayClassNames::LineGraphClass));
        mGraph = qobject_cast<VNLineGraph*>(mItem->GetContentWidget());
        ASSERT_NE(mGraph, nullptr);
        // F5 makes the graph's canvases, over axes of 0 to 100.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        mScene.sendEvent(mGraph, &press);
        // Without a listener the program would have nothing to draw on; a fatal failure here skips
        // the test body, while TearDown still runs.
        ASSERT_FALSE(mService.mListeners.isEmpty());
        LuaThread::SetCanvasServiceProvider([this]() -> ICanvasListenerService* { return &mService; });
    }
    void TearDown() override
    {
        LuaThread::SetCanvasServiceProvider(nullptr);
        // Deleting the item also takes it out of mScene. It goes while the undo stack and the
        // repository still exist.
        delete mItem;
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }

    QImage Render()
    {
        QImage image(600, 500, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Source and target rectangles are equal, so a scene point and its image pixel have the
        // same numbers.
        mScene.render(&painter, QRectF(0, 0, 600, 500), QRectF(0, 0, 600, 500));
        return image;
    }

    // Where a point of canvas 0 lies on the page.
    QPoint PagePixel(double x, double y) const
    {
        Z2DCanvasRenderer* canvas = mGraph->GetCanvasRenderer(0);
        // The dependent axis is asked for the negated value: canvas point (42, 58) is looked up at
        // 42 and -58.
        const QPointF pixel(
            canvas->GetIndependentAxis()->ValueToPixel(x), canvas->GetDependentAxis()->ValueToPixel(-y));
        return canvas->mapToScene(pixel).toPoint();
    }

    ListCanvasService mService;
    QGraphicsScene mScene;
    CanvasWorkbookItem* mItem = nullptr;
    VNLineGraph* mGraph = nullptr;
};

TEST_F(LuaGraphPageTest, AProgramsFilledRectangleShowsRedWhereItLiesOnTheGraph)
{
    // The graph paints more than the program's figure, so points outside are compared with this
    // earlier picture and not with a fixed color.
    const QImage before = Render();
    LuaThread runner;
    EXPECT_TRUE(RunProgram(runner,
        "LuaBridgeCanvasClear(0, -1) LuaBridgeCanvasDrawToLayer(0) LuaBridgeCanvasSetPenColorWidth(255, 0, "
        "0, 1) "
        "LuaBridgeCanvasMoveDrawTo(0, 50, 50) LuaBridgeCanvasDrawRotatedFigure(0, 20, 20, 0, 1)")
                    .mFinished);
    const QImage after = Render();
    EXPECT_EQ(after.pixel(PagePixel(50, 50)), qRgb(255, 0, 0));
    // The 20 by 20 rectangle around (50, 50) covers 40 to 60 both ways, so (42, 58) lies near a
    // corner; the points at 20 and 80 are well outside.
    EXPECT_EQ(after.pixel(PagePixel(42, 58)), qRgb(255, 0, 0));
    for (const QPoint& outside :
        { PagePixel(20, 50), PagePixel(80, 50), PagePixel(50, 20), PagePixel(50, 80) })
        EXPECT_EQ(after.pixel(outside), before.pixel(outside)) << outside.x() << "," << outside.y();
}

} // namespace
