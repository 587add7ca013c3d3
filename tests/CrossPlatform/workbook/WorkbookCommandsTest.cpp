/*
 * Checks the workbook's undo commands, both through the user interface and pushed straight onto a
 * stack. Pushing a command runs its redo at once, so a command must also cope with a change the
 * user's click has already made. The cases go back and forth over the stack and compare the tab
 * names, the identity of the pages and the state of the buttons. They also fix who owns a page
 * that is out of the workbook, and which commands may merge.
 */
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/workbook/AddWorkbookPageCommand.h"
#include "CrossPlatform/workbook/ChangePageFormatCommand.h"
#include "CrossPlatform/workbook/ChangePalettesVisibilityCommand.h"
#include "CrossPlatform/workbook/ChangeWidgetsVisibilityCommand.h"
#include "CrossPlatform/workbook/EditMasterPageCommand.h"
#include "CrossPlatform/workbook/MoveWorkbookPageCommand.h"
#include "CrossPlatform/workbook/RemoveWorkbookPageCommand.h"
#include "CrossPlatform/workbook/RenameTitleCommand.h"
#include "CrossPlatform/workbook/RenameWorkbookPageCommand.h"
#include "CrossPlatform/workbook/SwitchWorkbookPage.h"
#include "CrossPlatform/workbook/ToggleMultiToolStateCommand.h"
#include "CrossPlatform/workbook/ToggleSingleToolStateCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"

#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <functional>
#include <memory>

namespace {

TEST_F(WorkbookTest, AddingRenamingAndMovingAPageIsUndoneStepByStep)
{
    ZUndoStack::Instance()->Clear();
    ASSERT_EQ(Tabs(), "Page 1");

    // The added page's tab becomes current, so the rename is its own.
    Invoke("SlotAddNewPage");
    ASSERT_EQ(Book().currentIndex(), 1);
    Invoke("SignalRenamePage");
    Bar().GetEditor()->setText(QStringLiteral("Pendulum"));
    QTest::keyClick(Bar().GetEditor(), Qt::Key_Return);
    Bar().moveTab(1, 0);
    // The moved page keeps its typed name, while the page pushed to second place goes from "Page
    // 1" to "Page 2".
    EXPECT_EQ(Tabs(), "Pendulum | Page 2");
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 3);

    Undo();
    EXPECT_EQ(Tabs(), "Page 1 | Pendulum");
    Undo();
    EXPECT_EQ(Tabs(), "Page 1 | Page 2");
    Undo();
    EXPECT_EQ(Tabs(), "Page 1");
}

TEST_F(WorkbookTest, AnUndoneAdditionOwnsItsPageAndARemovalComesBackInPlace)
{
    Invoke("SlotAddNewPage");
    Invoke("SlotAddNewPage");
    // QPointer turns null when the page is deleted, which makes the ownership visible.
    QPointer<WorkbookPage> added(Book().GetPage(2));
    Undo();
    EXPECT_EQ(Tabs(), "Page 1 | Page 2");
    Redo();
    EXPECT_EQ(Book().indexOf(added), 2);
    Undo();
    // Clearing the stack destroys the undone addition, and with it the page it held. While the
    // step could still be redone the page had to stay alive.
    ZUndoStack::Instance()->Clear();
    EXPECT_TRUE(added.isNull());

    Invoke("SlotAddNewPage");
    WorkbookPage* third = Book().GetPage(2);
    third->SetPageName(QStringLiteral("Springs"));
    ZUndoStack::Instance()->Push(new RemoveWorkbookPageCommand(&Book(), third));
    EXPECT_EQ(Tabs(), "Page 1 | Page 2");
    Undo();
    EXPECT_EQ(Book().indexOf(third), 2);
    EXPECT_EQ(Book().tabText(2), "Springs");
    // The removal never deletes the page: it stays a hidden child of the workbook.
    Redo();
    EXPECT_TRUE(third->isHidden());
    // A widget without a parent is its own window, so sharing the workbook's window shows that the
    // page is still inside it.
    EXPECT_EQ(third->window(), Book().window());
}

TEST_F(WorkbookTest, MovedPagesCarryTheDefaultNamesOfTheirNewPlaces)
{
    Invoke("SlotAddNewPage");
    Invoke("SlotAddNewPage");
    WorkbookPage* first = Book().GetPage(0);
    WorkbookPage* second = Book().GetPage(1);
    ZUndoStack::Instance()->Clear();
    Bar().moveTab(0, 1);
    EXPECT_EQ(Tabs(), "Page 1 | Page 2 | Page 3");
    // The tab texts read the same before and after the move, because both pages take new default
    // names. The pointer alone tells that the pages changed places.
    EXPECT_EQ(Book().GetPage(1), first);
    Undo();
    EXPECT_EQ(Book().GetPage(0), first);
    EXPECT_EQ(first->GetPageName(), "Page 1");
    EXPECT_EQ(second->GetPageName(), "Page 2");
    Redo();
    EXPECT_EQ(first->GetPageName(), "Page 2");
    EXPECT_EQ(first->GetAutomaticName(), "Page 2");

    // A user's name stays; with the master page as the first tab, tab 3 is page number 3.
    Undo();
    first->SetPageName(QStringLiteral("Lenses"));
    Invoke("SlotEditMasterPage");
    ZUndoStack::Instance()->Clear();
    // Tab 0 is the master page, so this moves "Lenses" from the first page's place to the third's.
    // "Page 2" lands on tab 1 and becomes "Page 1", while "Page 3" slides to tab 2 with its name
    // unchanged.
    Bar().moveTab(1, 3);
    EXPECT_EQ(Tabs(), "<" + MasterLabel() + "> | Page 1 | Page 3 | Lenses");
    Undo();
    Redo();
    EXPECT_EQ(Book().GetPage(3), first);
    EXPECT_EQ(first->GetPageName(), "Lenses");
    EXPECT_EQ(MoveWorkbookPageCommand::DefaultNameAt(Book(), 3), "Page 3");
}

TEST_F(WorkbookTest, OnlyVisibilityChangesOfOneBarMergeAndOppositeChangesCancelOut)
{
    // Declared before the stacks, so the buttons outlive the commands that point to them.
    QToolButton button;
    QToolButton other;
    const struct
    {
        const char* mCase;
        // A factory, because the stack takes ownership of what is pushed and the loop needs two
        // separate commands of a kind.
        std::function<QUndoCommand*()> mMake;
        int mId;
        int mText;
    } cases[] = {
        { "add", [] { return new AddWorkbookPageCommand(nullptr, nullptr); }, -1, 10013 },
        { "remove", [this] { return new RemoveWorkbookPageCommand(&Book(), nullptr); }, -1, 10012 },
        { "rename", [this] { return new RenameWorkbookPageCommand(&Book(), nullptr, "a", "b"); }, -1, 10909 },
        { "switch", [] { return new SwitchWorkbookPage(nullptr, nullptr, 0, 0); }, -1, 10132 },
        { "palettes", [this] { return new ChangePalettesVisibilityCommand(&Book(), nullptr, true); }, -1,
            12966 },
        { "widgets", [this] { return new ChangeWidgetsVisibilityCommand(&Book(), nullptr, 1); }, 1, 10137 },
        { "move", [] { return new MoveWorkbookPageCommand(nullptr, 0, 1); }, -1, 10928 },
        { "multi tool", [&] { return new ToggleMultiToolStateCommand(&button); }, -1, 10137 },
        { "single tool", [&] { return new ToggleSingleToolStateCommand(&button, &other); }, -1, 10137 },
        { "master page", [] { return new EditMasterPageCommand(nullptr); }, -1, 10913 },
        { "title", [] { return new RenameTitleCommand(nullptr, "a", "b"); }, -1, 10885 },
        { "page format", [] { return new ChangePageFormatCommand(nullptr, ZListType(), ZListType()); }, -1,
            10897 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mCase);
        QUndoStack stack;
        // The push runs redo, so these commands must accept the null pages and widgets passed in
        // the table.
        stack.push(c.mMake());
        stack.push(c.mMake());
        // QUndoStack tries to merge neighbours when their ids are equal and not -1. Two commands
        // with id 1 therefore become one, and the others stay two.
        EXPECT_EQ(stack.count(), c.mId == 1 ? 1 : 2);
        EXPECT_EQ(stack.command(0)->id(), c.mId);
        // Without this check a missing text could go unnoticed, since both sides of the next
        // comparison would get the same answer.
        EXPECT_TRUE(ZResourceManager::HasString(c.mText));
        EXPECT_EQ(stack.text(0), ZResourceManager::GetString(c.mText));
    }

    // Hide, then show, of the same button in the same bar: one step that changes nothing.
    QUndoStack stack;
    auto* hide = new ChangeWidgetsVisibilityCommand(&Book(), nullptr, 1);
    hide->RecordVisibility(&button, false);
    hide->RecordVisibility(&other, false);
    stack.push(hide);
    auto* show = new ChangeWidgetsVisibilityCommand(&Book(), nullptr, 1);
    show->RecordVisibility(&button, true);
    // The stack merges this command into the one before. Hiding and showing the first button
    // cancel out, so it is dropped from the record and the other button alone remains.
    stack.push(show);
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(hide->GetObjectCount(), 1);
    stack.undo();
    // The first button is no longer part of the step, so neither undo nor redo touches it.
    EXPECT_FALSE(button.isHidden());
    EXPECT_FALSE(other.isHidden());
    stack.redo();
    EXPECT_FALSE(button.isHidden());
    EXPECT_TRUE(other.isHidden());
}

TEST(ToolStateCommandTest, AToolButtonsToggleIsUndoneWithThePreviousToolBackOpen)
{
    QToolButton button;
    QToolButton previous;
    // setChecked() has no effect on a button that isn't checkable.
    for (QToolButton* b : { &button, &previous })
        b->setCheckable(true);
    int toggles = 0;
    QObject::connect(&previous, &QToolButton::toggled, [&toggles] { ++toggles; });
    // The user's click already opened the button and closed the tool before.
    button.setChecked(true);
    QUndoStack stack;
    stack.push(new ToggleSingleToolStateCommand(&button, &previous));
    EXPECT_TRUE(button.isChecked());
    EXPECT_FALSE(previous.isChecked());
    stack.undo();
    EXPECT_FALSE(button.isChecked());
    EXPECT_TRUE(previous.isChecked());
    // The count covers the push and the undo, so the push sent no signal of its own.
    EXPECT_EQ(toggles, 1) << "the tool before is opened through its signal";
    stack.redo();
    EXPECT_TRUE(button.isChecked());
    EXPECT_FALSE(previous.isChecked());
    EXPECT_EQ(toggles, 1) << "and closed quietly";

    QUndoStack multi;
    // The previous tool was closed by the redo above. The command takes that as the state already
    // reached: the push leaves it closed, undo opens it and redo closes it again.
    multi.push(new ToggleMultiToolStateCommand(&previous));
    EXPECT_FALSE(previous.isChecked());
    multi.undo();
    EXPECT_TRUE(previous.isChecked());
    multi.redo();
    EXPECT_FALSE(previous.isChecked());
}

} // namespace
