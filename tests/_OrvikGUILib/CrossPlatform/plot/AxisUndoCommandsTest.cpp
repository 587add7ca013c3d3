/*
 * Runs the axis undo commands by calling redo and undo directly, with no undo stack, and compares
 * the axis after each call. The lock commands are tried on a bare axis, on no axis and inside a
 * plot area with two axes. The translation lock command and the end-value command are also run
 * after their target has been deleted, so they have to notice that it is gone. The gesture command
 * is checked for merging and for capturing its new state.
 */
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoRedoLockAxisScaling.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoRedoLockAxisTranslation.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoRedoSetMinAndMaxAxisValues.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "tests/support/plot/ConcretePlotArea.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(AxisUndoCommandsTest, LockCommandsSwitchTheirLockBothWays)
{
    struct Case
    {
        const char* mName;
        std::function<QUndoCommand*(ZLinearAxis*, bool)> mMake;
        std::function<bool(const ZLinearAxis&)> mLocked;
    };
    const Case cases[] = {
        { "scaling",
            [](ZLinearAxis* a, bool lock) {
                return new UndoRedoLockAxisScaling(nullptr, a, lock, false, false);
            },
            [](const ZLinearAxis& a) { return a.IsScalingLocked(); } },
        { "translation",
            [](ZLinearAxis* a, bool lock) {
                return new UndoRedoLockAxisTranslation(nullptr, a, lock, false, false);
            },
            [](const ZLinearAxis& a) { return a.IsTranslationLocked(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        for (bool lock : { true, false }) {
            ZLinearAxis axis(nullptr, nullptr, nullptr, true, true);
            std::unique_ptr<QUndoCommand> command(c.mMake(&axis, lock));
            command->redo();
            EXPECT_EQ(c.mLocked(axis), lock);
            command->undo();
            // Undo yields the opposite of the flag: with lock false, redo leaves the axis unlocked
            // and undo leaves it locked.
            EXPECT_EQ(c.mLocked(axis), !lock);
        }
        // Without an axis nothing happens.
        std::unique_ptr<QUndoCommand> orphan(c.mMake(nullptr, true));
        orphan->redo();
        orphan->undo();
    }
}

TEST(AxisUndoCommandsTest, LockUndoPutsBackThePlotAreaLocksUntilThePlotAreaIsGone)
{
    struct Case
    {
        bool mOrigin;
        bool mScales;
    };
    const Case cases[] = { { true, false }, { false, true }, { true, true }, { false, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "origin " << c.mOrigin << " scales " << c.mScales);
        auto* plotArea = new ConcretePlotArea(nullptr, nullptr);
        ZLinearAxis* axis = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
        UndoRedoLockAxisTranslation command(plotArea, axis, true, c.mOrigin, c.mScales);
        command.redo();
        // Changed meanwhile, as a drag of the data area does.
        plotArea->SetLockOrigin(!c.mOrigin);
        // Both locks now differ from the values given to the command, so the checks after undo
        // cannot pass unless undo writes them.
        plotArea->SetLockScales(!c.mScales);

        command.undo();
        EXPECT_FALSE(axis->IsTranslationLocked());
        EXPECT_EQ(plotArea->IsLockOrigin(), c.mOrigin);
        EXPECT_EQ(plotArea->IsLockScales(), c.mScales);
        // Locked scales win over a locked origin: both locked gives 1, the origin alone 2 and
        // neither 0.
        EXPECT_EQ(plotArea->GetAxisSynchronizationMode(), c.mScales ? 1 : (c.mOrigin ? 2 : 0));

        // The command outlives its plot area from here on. The two calls have nothing to compare;
        // they only have to return without touching the deleted object.
        delete plotArea;
        command.redo();
        command.undo();
    }
}

TEST(AxisUndoCommandsTest, EndValuesAreSetAndPutBack)
{
    auto* axis = new ZLinearAxis(nullptr, nullptr, nullptr, true, true);
    // Set before the command is made, because 0 to 10 is what undo has to bring back after redo
    // has set -5 to 50.
    ASSERT_TRUE(axis->SetRange(0, 10));
    UndoRedoSetMinAndMaxAxisValues command(axis, -5, 50);
    command.redo();
    EXPECT_EQ(axis->GetMinimum(), -5);
    EXPECT_EQ(axis->GetMaximum(), 50);
    command.undo();
    EXPECT_EQ(axis->GetMinimum(), 0);
    EXPECT_EQ(axis->GetMaximum(), 10);

    // Once the axis is gone the command holds no dangling pointer.
    delete axis;
    command.redo();
    command.undo();
}

TEST(AxisUndoCommandsTest, GestureStepsMergeOnlyWhenAllowedAndAlike)
{
    ZLinearAxis axis(nullptr, nullptr, nullptr, true, true);
    ZLinearAxis other(nullptr, nullptr, nullptr, true, true);
    struct Case
    {
        const char* mName;
        bool mFirstMayMerge;
        ZLinearAxis* mSecondAxis;
        bool mSecondIsTranslation;
        bool mMerges;
    };
    const Case cases[] = {
        { "same axis and kind", true, &axis, true, true },
        { "first refuses", false, &axis, true, false },
        { "other axis", true, &other, true, false },
        { "other kind", true, &axis, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        UndoLinearAxisChange first(&axis, true, c.mFirstMayMerge);
        // The second command always allows merging, so in the "first refuses" row the refusal can
        // only come from the first one.
        UndoLinearAxisChange second(c.mSecondAxis, c.mSecondIsTranslation, true);
        // QUndoStack offers a command for merging only when its id equals that of the one before
        // and is not -1, so the id must stay fixed.
        EXPECT_EQ(first.id(), 727);
        EXPECT_EQ(first.mergeWith(&second), c.mMerges);
    }

    // A capture answers false while the ends have not moved.
    ASSERT_TRUE(axis.SetRange(0, 10));
    // The old state is the range at this moment. The later capture records a maximum of 20, so
    // undo goes back to 10 and redo returns to 20.
    UndoLinearAxisChange change(&axis, false, false);
    EXPECT_FALSE(change.CaptureNewState());
    ASSERT_TRUE(axis.SetRange(0, 20));
    EXPECT_TRUE(change.CaptureNewState());
    change.undo();
    EXPECT_EQ(axis.GetMaximum(), 10);
    change.redo();
    EXPECT_EQ(axis.GetMaximum(), 20);
    // The second constructor argument was false, which makes this a scaling step and gives it the
    // axis's scaling text.
    EXPECT_EQ(change.text(), axis.GetScalingText());
}
