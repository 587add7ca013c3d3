/*
 * Checks how a command that shows or hides widgets and actions merges on an undo stack and copes
 * with objects that are deleted. The wishes are recorded first, because pushing a command on a
 * QUndoStack runs its redo at once. The third constructor argument decides the merge: equal
 * numbers become one step, different numbers stay two.
 */
#include "CrossPlatform/workbook/ChangeWidgetsVisibilityCommand.h"

#include <QAction>
#include <QUndoStack>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ChangeWidgetsVisibilityCommandTest, CommandsOfOnePaletteMergeIntoOneStep)
{
    const struct
    {
        const char* mCase;
        int mSecondKind;
        int mSteps;
    } cases[] = {
        { "same palette", 2, 1 },
        { "other palette", 3, 2 },
    };
    for (const auto& c : cases) {
        QWidget first;
        QWidget second;
        QAction action(nullptr);
        QUndoStack stack;
        auto* hide = new ChangeWidgetsVisibilityCommand(nullptr, nullptr, 2);
        hide->RecordVisibility(&first, false);
        // A second add of the same object keeps the first wish.
        hide->RecordVisibility(&first, true);
        hide->RecordVisibility(&action, false);
        EXPECT_EQ(hide->GetObjectCount(), 2) << c.mCase;
        stack.push(hide);
        EXPECT_TRUE(first.isHidden()) << c.mCase;
        EXPECT_FALSE(action.isVisible()) << c.mCase;

        auto* more = new ChangeWidgetsVisibilityCommand(nullptr, nullptr, c.mSecondKind);
        more->RecordVisibility(&second, false);
        more->RecordVisibility(&first, true);
        // A QUndoStack deletes a command it has merged into the one before, so more must not be
        // touched after the push.
        stack.push(more);
        EXPECT_EQ(stack.count(), c.mSteps) << c.mCase;
        EXPECT_TRUE(second.isHidden()) << c.mCase;

        while (stack.canUndo())
            stack.undo();
        EXPECT_FALSE(first.isHidden()) << c.mCase;
        EXPECT_FALSE(second.isHidden()) << c.mCase;
        EXPECT_TRUE(action.isVisible()) << c.mCase;
    }
}

TEST(ChangeWidgetsVisibilityCommandTest, ObjectsThatWentAreLeftOut)
{
    auto gone = std::make_unique<QWidget>();
    QWidget kept;
    ChangeWidgetsVisibilityCommand command(nullptr, nullptr, 1);
    command.RecordVisibility(gone.get(), false);
    command.RecordVisibility(&kept, false);
    command.RecordVisibility(nullptr, false);
    // The widget dies after it was recorded, so redo and undo must pass over it, and over the null
    // entry, and still reach kept.
    gone.reset();
    command.redo();
    EXPECT_TRUE(kept.isHidden());
    command.undo();
    EXPECT_FALSE(kept.isHidden());
}

} // namespace
