/*
 * Runs one list of four timers through removal cases and checks which timer the tool makes active,
 * and that a single undo brings the earlier one back. Swaps are recorded on the stack owned by the
 * ZUndoStack singleton, so the fixture rebuilds it for each test, while the cases share one tool
 * and reset it on every pass.
 */
#include "CrossPlatform/timers/DigitalTimerTool.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "tests/support/hardware/FixedCustomTimer.h"

#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// What the drawing asks of the timer tool before it removes hardware: which timer takes over.
class DigitalTimerSwapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override { ZUndoStack::DestroyInstance(); }

    static QUndoStack* Stack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
};

TEST_F(DigitalTimerSwapTest, TheActiveTimerMovesToTheFirstThatStaysAndUndoMovesItBack)
{
    using Source = DigitalTimerTool::TimerSource;
    const QUuid gate = QUuid::createUuid();
    const QUuid plain = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    FixedCustomTimer lap;
    // The user-built timer has a null id, so it is removed by pointer, not through mRemoved.
    const QVector<Source> timers { { gate, 21001, nullptr }, { plain, 21022, nullptr },
        { other, 21006, nullptr }, { QUuid(), 0, &lap } };
    const struct
    {
        const char* mName;
        int mActive;
        QVector<QUuid> mRemoved;
        bool mRemoveLap;
        bool mSwapped;
        bool mUsable;
        // Index into the full list, even after removal: with gate (0) gone and plain (1) passed
        // over, other is still 2.
        int mNowActive;
    } cases[] = {
        // The plain timing sensor never takes over.
        { "gate removed", 0, { gate }, false, true, true, 2 },
        { "gate and the other removed: the user-built timer", 0, { gate, other }, false, true, true, 3 },
        { "everything removed", 0, { gate, other }, true, true, false, -1 },
        { "the active timer stays", 2, { gate }, false, false, true, 2 },
        { "no active timer", -1, { gate }, false, false, true, -1 },
    };
    DigitalTimerTool tool;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        tool.SetTimers(timers, c.mActive);
        // An undone command still counts in QUndoStack, so without this the fourth case would find
        // 1, not 0.
        Stack()->clear();
        QVector<Korvel::ICustomTimer*> userTimers;
        if (c.mRemoveLap)
            userTimers.append(&lap);
        // Starts opposite to the expected value, so a call that never writes it fails.
        bool usable = !c.mUsable;
        EXPECT_EQ(tool.SwapTimerForRemovedIds(c.mRemoved, userTimers, true, usable), c.mSwapped);
        EXPECT_EQ(usable, c.mUsable);
        EXPECT_EQ(tool.GetActiveTimer(), c.mNowActive);
        ASSERT_EQ(Stack()->count(), c.mSwapped ? 1 : 0);
        if (c.mSwapped) {
            Stack()->undo();
            EXPECT_EQ(tool.GetActiveTimer(), c.mActive);
        }
    }
}

} // namespace
