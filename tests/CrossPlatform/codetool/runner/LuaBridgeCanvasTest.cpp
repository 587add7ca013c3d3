/*
 * Runs short Lua programs against a recording canvas and compares the calls that reach it with the
 * expected list. The fixture puts the canvas behind a service and gives LuaThread a static
 * provider for that service, so a program's drawing call goes from the runner through the provider
 * to the service and on to the recorder. The provider and the last cleared layer are static and
 * outlive a test, so each test sets them afresh.
 */
#include "CrossPlatform/codetool/runner/LuaThread.h"
#include "tests/CrossPlatform/codetool/runner/ProgramRun.h"
#include "tests/CrossPlatform/codetool/runner/RecordingCanvasListener.h"
#include "tests/support/renderers/ListCanvasService.h"

#include <gtest/gtest.h>

namespace {

class LuaBridgeCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mService.AddCanvasListener(&mCanvas);
        LuaThread::SetCanvasServiceProvider([this]() -> ICanvasListenerService* { return &mService; });
        LuaThread::sLastClearedLayer = 0;
    }
    // The provider captures this fixture, so it has to be gone before the fixture is destroyed.
    void TearDown() override { LuaThread::SetCanvasServiceProvider(nullptr); }

    ListCanvasService mService;
    RecordingCanvasListener mCanvas;
    LuaThread mRunner;
};

TEST_F(LuaBridgeCanvasTest, CanvasFunctionsDrawOnTheMainThread)
{
    struct Case
    {
        const char* mProgram;
        QStringList mCalls;
    };
    // Numbers are brought into range: in the pen cases 300 becomes ff, 0/0 becomes 0, 12.9 becomes
    // 0c and an infinite width becomes 1000. Layer 3 clears the last cleared layer again, which is
    // 0 after SetUp and 2 once layer 2 was cleared. Clearing -1 in between does not change that,
    // and 7 and -2 clear nothing.
    const Case cases[] = {
        { "LuaBridgeCanvasClear(0, 3)", { "ClearCanvas(0)" } },
        { "LuaBridgeCanvasClear(0, 2) LuaBridgeCanvasClear(0, -1) LuaBridgeCanvasClear(0, 3) "
          "LuaBridgeCanvasClear(0, 7) LuaBridgeCanvasClear(0, -2)",
            { "ClearCanvas(2)", "ClearCanvas(-1)", "ClearCanvas(2)" } },
        { "LuaBridgeCanvasClear(1, 2) LuaBridgeCanvasClear(2.5, 1)",
            { "SetCanvasShown(2,1)", "SetCanvasShown(1,0)" } },
        { "LuaBridgeCanvasSetPenColorWidth(300, 128, 0, 2)",
            { "SetPenColor(ffff8000)", "SetPenWidth(2)", "SetBrushColor(ffff8000)" } },
        { "LuaBridgeCanvasSetPenColorWidth(-1, 0/0, 12.9, 1/0)",
            { "SetPenColor(ffff000c)", "SetPenWidth(1000)", "SetBrushColor(ffff000c)" } },
        { "LuaBridgeCanvasDrawToLayer(1.7) LuaBridgeCanvasMoveDrawTo(0, 1, 2) LuaBridgeCanvasMoveDrawTo(1, "
          "3, 0/0)",
            { "SelectCanvas(1)", "MoveTo(1,2)", "DrawTo(3,0)" } },
        { "LuaBridgeCanvasDrawRotatedFigure(0, 10, 20, 45, 1) LuaBridgeCanvasDrawRotatedFigure(1, 5, 5, 0, "
          "1.5)",
            { "SetBrushStyle(1)", "DrawRect(10,20,45)", "SetBrushStyle(0)", "DrawEllipse(5,5,0)" } },
        { "LuaBridgeCanvasDraw5x5Sprite(1, 0, 2.5, 3)",
            { "Draw5x5Sprite(1,0,0,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0)" } },
        { "LuaBridgeCanvasDrawNamedSprite('ball', 10, 10, 0)", {} },
    };
    for (const Case& test : cases) {
        mCanvas.mCalls.clear();
        EXPECT_TRUE(RunProgram(mRunner, test.mProgram).mFinished) << test.mProgram;
        EXPECT_EQ(mCanvas.mCalls, test.mCalls) << test.mProgram;
    }
}

TEST_F(LuaBridgeCanvasTest, WithoutACanvasServiceNothingIsDrawn)
{
    LuaThread::SetCanvasServiceProvider(nullptr);
    EXPECT_TRUE(
        RunProgram(mRunner, "LuaBridgeCanvasClear(0, 1) LuaBridgeCanvasMoveDrawTo(1, 3, 4)").mFinished);
    EXPECT_TRUE(mCanvas.mCalls.isEmpty());
}

} // namespace
