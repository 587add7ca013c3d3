// Stopping a block program's run as a teacher does: the Stop of the code tool's window and the Stop
// of the page's control bar, clicked while the program waits between its writes, and a Stop pressed
// just as the program ends by itself. On the real block page under a display, on the page double
// offscreen.
#include "tests/CrossPlatform/app/road/CodeRoadFixture.h"

#include "CrossPlatform/pages/PageControlBar.h"
#include "framework/core/language/ZResourceManager.h"

#include <QToolButton>

namespace {

constexpr int StopTextId = 12138;

class CodeStopRoadTest : public CodeRoadFixture
{
protected:
    // A code output of the tool's page, and a repeat block on the page: writes of 42, each followed by
    // a wait.
    ZDataMeasurement* ProgramWritingEvery(int count, int waitMs)
    {
        const QString answer = MakeCodeOutput(QStringLiteral("answer"));
        EXPECT_FALSE(answer.isEmpty()) << "the page made no code output";
        ZDataMeasurement* data = MeasurementNamed(QStringLiteral("answer"));
        EXPECT_NE(data, nullptr);
        // As the page's generator writes a repeat block: the stop flag looked at on every pass.
        const QString lua = QStringLiteral("for count = 1, %1 do\nLuaBridgeSleep(0)\n"
                                           "LuaBridgeWriteNumericUED(\"%2\", 42)\nLuaBridgeSleep(%3)\nend\n")
                                .arg(count)
                                .arg(answer)
                                .arg(waitMs);
        EXPECT_TRUE(PlaceBlocks(RepeatedWriteBlocks(answer, count, 42, waitMs), lua));
        return data;
    }
    QToolButton* ControlBarRecord() const
    {
        PageControlBar* bar = CurrentPage() ? CurrentPage()->GetControlBar() : nullptr;
        return bar ? bar->GetButton(RecordButton) : nullptr;
    }
    // The program's clock goes on by steps, events handled between them, until the condition holds or
    // the time is up: the milliseconds it took, or -1.
    qint64 ClockUntil(const std::function<bool()>& done, qint64 limitMs)
    {
        const qint64 from = mClock->NowMs();
        QElapsedTimer wall;
        wall.start();
        while (!done()) {
            if (mClock->NowMs() - from >= limitMs || wall.elapsed() > RecordTimeoutMs)
                return -1;
            mClock->AdvanceMs(10);
            QCoreApplication::processEvents();
            // The program's thread runs on the clock's time: it gets its turn.
            QThread::msleep(1);
        }
        return mClock->NowMs() - from;
    }
    bool ProgramRuns() const { return mTool->GetLuaThread() && mTool->GetLuaThread()->isRunning(); }
};

} // namespace

// Clicked 3 s into a ten-pass program, either Stop ends the run and its program within a second: no
// value is written after it, and both buttons read Record Data again.
TEST_F(CodeStopRoadTest, EitherStopEndsTheRunAndItsProgramWithinASecond)
{
    SenseAndControlDialog* dialog = OpenTheCodeTool();
    ASSERT_NE(dialog, nullptr);
    ZDataMeasurement* data = ProgramWritingEvery(10, 1000);
    ASSERT_NE(data, nullptr);
    ZExperimentControl* control = ZExperimentControl::Instance();
    const QString stop = ZResourceManager::GetString(StopTextId);
    struct Case
    {
        const char* mName;
        std::function<QAbstractButton*()> mStop;
    };
    const Case cases[] = {
        { "the code window's Stop", [&] { return dialog->GetRecordButton(); } },
        { "the control bar's Stop", [&] { return ControlBarRecord(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ASSERT_TRUE(RecordInTheToolWindow(*dialog, [&] { return CodeValues(*data).size() >= 4; }));
        QAbstractButton* button = c.mStop();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), stop);
        EXPECT_EQ(dialog->GetRecordButton()->text(), stop);
        ASSERT_TRUE(ProgramRuns());
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        const qint64 took = ClockUntil([&] { return control->IsIdle() && !ProgramRuns(); }, 1000);
        EXPECT_GE(took, 0) << "the run or its program went on: state " << control->GetState()
                           << ", program running " << ProgramRuns();
        const int written = CodeValues(*data).size();
        EXPECT_EQ(written, 4);
        // Long enough for two more passes of a program that went on.
        ClockUntil([] { return false; }, 2500);
        EXPECT_EQ(CodeValues(*data).size(), written) << "the program wrote after the stop";
        EXPECT_TRUE(control->IsIdle());
        EXPECT_NE(dialog->GetRecordButton()->text(), stop);
        ASSERT_NE(ControlBarRecord(), nullptr);
        EXPECT_NE(ControlBarRecord()->text(), stop);
    }
}

// The program ends by itself, and with it the run, between the press on Stop and its release: the
// click stops what is already stopped and starts no run. A click on Record Data afterwards records.
TEST_F(CodeStopRoadTest, AStopPressedAsTheProgramEndsStartsNoRun)
{
    SenseAndControlDialog* dialog = OpenTheCodeTool();
    ASSERT_NE(dialog, nullptr);
    ZDataMeasurement* data = ProgramWritingEvery(2, 500);
    ASSERT_NE(data, nullptr);
    ZExperimentControl* control = ZExperimentControl::Instance();
    struct Case
    {
        const char* mName;
        std::function<QAbstractButton*()> mStop;
    };
    const Case cases[] = {
        { "the control bar's Stop", [&] { return ControlBarRecord(); } },
        { "the code window's Stop", [&] { return dialog->GetRecordButton(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ASSERT_TRUE(RecordInTheToolWindow(*dialog, [&] { return CodeValues(*data).size() >= 1; }));
        const int runs = control->GetRunNumbers().size();
        QAbstractButton* button = c.mStop();
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->text(), ZResourceManager::GetString(StopTextId));
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        // Still held: the program's second pass and its wait end it, and its end ends the run.
        ASSERT_GE(ClockUntil([&] { return control->IsIdle(); }, 3000), 0) << "the program did not end";
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        ClockUntil([] { return false; }, 500);
        EXPECT_TRUE(control->IsIdle()) << "the stop started a run";
        EXPECT_EQ(control->GetRunNumbers().size(), runs);
        EXPECT_EQ(CodeValues(*data).size(), 2);
        EXPECT_FALSE(ProgramRuns());
        EXPECT_NE(button->text(), ZResourceManager::GetString(StopTextId));
    }
    // The button is not left refusing: the next click records.
    const int runs = control->GetRunNumbers().size();
    EXPECT_TRUE(RecordInTheToolWindow(*dialog, [&] { return CodeValues(*data).size() >= 1; }));
    EXPECT_EQ(control->GetRunNumbers().size(), runs + 1);
    StopInTheToolWindow(*dialog);
}
