/*
 * Checks the undo commands for workbook items: remove, move, resize, insert, replace, and title
 * edits. Most tests push commands on a local QUndoStack, which owns them and runs their redo at
 * once, and then walk back and forth. Ownership is the main thread: an item off the page lives in
 * the command that took it off, and goes when the last reference does. QPointer shows whether an
 * item still exists, so it has to be set up before the step that may destroy the item. The last
 * tests run commands whose page or widget has gone.
 */
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/CrossPlatform/workbook/scene/SceneFixture.h"

#include "CrossPlatform/workbook/ChangeItemGeometryCommand.h"
#include "CrossPlatform/workbook/InsertItemCommand.h"
#include "CrossPlatform/workbook/RemoveItemCommand.h"
#include "CrossPlatform/workbook/RenameTitleCommand.h"
#include "CrossPlatform/workbook/ReplaceItemCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ResizeUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/core/language/ZResourceManager.h"

#include <QGraphicsWidget>
#include <QPointer>
#include <QUndoStack>

#include <functional>

namespace {

// Two test boxes on the page, both selected, held by the scene alone.
class ItemCommandsTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // Command texts are looked up in the loaded strings, so the comparisons of text need them.
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        mFirst = mScene->AddDisplay(VNTestBox::ClassName);
        mSecond = mScene->AddDisplay(VNTestBox::ClassName);
        mScene->SetItemGeometry(mFirst, QRectF(100, 100, 200, 150));
        mScene->SetItemGeometry(mSecond, QRectF(400, 300, 200, 150));
        mFirst->setSelected(true);
        mSecond->setSelected(true);
        // The insertions' commands let go of the boxes: the scene holds the only references.
        ZUndoStack::Instance()->Clear();
    }
    // Returns a command that has not run yet; the stack it is pushed on owns it and performs the
    // removal.
    RemoveItemCommand* RemoveBoth()
    {
        auto* command = new RemoveItemCommand(mScene.get());
        command->AddItem(mFirst);
        command->AddItem(mSecond);
        return command;
    }
    // Compares pointers only and does not touch the item.
    bool OnPage(WorkbookItem* item) const { return mScene->GetItems().contains(item); }

    WorkbookItem* mFirst = nullptr;
    WorkbookItem* mSecond = nullptr;
};

TEST_F(ItemCommandsTest, RemovedItemsLiveInTheCommandAndComeBackAtTheirPlaces)
{
    QUndoStack stack;
    // The push already carries out the removal through the command's first redo.
    stack.push(RemoveBoth());
    EXPECT_FALSE(OnPage(mFirst));
    EXPECT_FALSE(OnPage(mSecond));
    EXPECT_EQ(stack.text(0), ZResourceManager::GetString(10129));

    stack.undo();
    ASSERT_TRUE(OnPage(mFirst));
    ASSERT_TRUE(OnPage(mSecond));
    EXPECT_EQ(mFirst->geometry(), QRectF(100, 100, 200, 150));
    EXPECT_EQ(mSecond->geometry(), QRectF(400, 300, 200, 150));
    // Both boxes were selected before the removal, yet after the undo only the first one added to
    // the command is.
    EXPECT_TRUE(mFirst->isSelected());
    EXPECT_FALSE(mSecond->isSelected());
    stack.redo();
    EXPECT_FALSE(OnPage(mFirst));

    // Dropped while the removal holds: the command's references were the last ones.
    QPointer<WorkbookItem> first(mFirst);
    QPointer<WorkbookItem> second(mSecond);
    stack.clear();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST_F(ItemCommandsTest, ARemovalDroppedAfterItsUndoLeavesTheItemsOnThePage)
{
    QPointer<WorkbookItem> first(mFirst);
    {
        // The block ends the stack, and with it the command, while its removal is undone.
        QUndoStack stack;
        stack.push(RemoveBoth());
        stack.undo();
    }
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(OnPage(mFirst));
    // Now the page holds the last reference, so taking the item off destroys it. A reference left
    // behind by the dropped command would keep it alive.
    mScene->RemoveItem(mFirst);
    EXPECT_TRUE(first.isNull());
}

TEST_F(ItemCommandsTest, NoItemCommandMerges)
{
    // Old and new geometry are the same, so running the command leaves the box where it is. The
    // text follows the kind and is therefore updated after SetKind.
    const auto move = [this](int kind) {
        auto* command = new ChangeItemGeometryCommand(mScene.get());
        command->SetKind(kind);
        command->UpdateText();
        command->AddItem(mFirst, mFirst->geometry(), mFirst->geometry());
        return command;
    };
    // QUndoStack offers a command for merging only when its id equals that of the command before
    // and is not -1. Two commands of the same make are thus the case where a merge could happen.
    // The row holds a function, not a command, because the stack owns and deletes what it is
    // given.
    const struct
    {
        const char* mCase;
        std::function<QUndoCommand*()> mMake;
        int mId;
        int mText;
    } cases[] = {
        { "move", [&] { return move(0); }, 3, 10127 },
        { "resize", [&] { return move(1); }, 4, 10131 },
        { "insert", [this] { return new InsertItemCommand(mScene.get()); }, 5, 10128 },
        { "remove", [this] { return new RemoveItemCommand(mScene.get()); }, 6, 10129 },
        { "replace", [this] { return new ReplaceItemCommand(mScene.get(), mFirst, mSecond); }, -1, 10130 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mCase);
        QUndoStack stack;
        stack.push(c.mMake());
        stack.push(c.mMake());
        EXPECT_EQ(stack.count(), 2);
        EXPECT_EQ(stack.command(0)->id(), c.mId);
        // Asked separately, since two lookups of a missing text could still compare equal.
        EXPECT_TRUE(ZResourceManager::HasString(c.mText));
        EXPECT_EQ(stack.text(0), ZResourceManager::GetString(c.mText));
        // Undoes both commands, so the next row starts with the boxes as they were.
        stack.setIndex(0);
    }
}

TEST_F(ItemCommandsTest, AMoveIsUndoneWithItsSelectionAndRedoneAfterClearingIt)
{
    mSecond->setSelected(false);
    const QRectF start = mFirst->geometry();
    QUndoStack stack;
    auto* command = new ChangeItemGeometryCommand(mScene.get());
    command->SetKind(0);
    command->UpdateText();
    // The box is moved before the command exists, as after a drag by hand. The first redo then
    // finds it in place already.
    mFirst->setGeometry(start.translated(50, 20));
    command->AddItem(mFirst, start, mFirst->geometry());
    stack.push(command);
    EXPECT_EQ(mFirst->geometry(), start.translated(50, 20));

    // The selection is changed on purpose, to show that undo selects the moved box again and drops
    // the other one.
    mFirst->setSelected(false);
    mSecond->setSelected(true);
    stack.undo();
    EXPECT_EQ(mFirst->geometry(), start);
    EXPECT_TRUE(mFirst->isSelected());
    EXPECT_FALSE(mSecond->isSelected());
    stack.redo();
    EXPECT_EQ(mFirst->geometry(), start.translated(50, 20));
}

TEST_F(ItemCommandsTest, ReplacingAPlaceholderIsUndoneWithThePlaceholderSelected)
{
    QUndoStack stack;
    // Created before the removal below, because its reference has to keep mSecond alive once the
    // page lets go. The command accepts any two items, so a plain box plays the placeholder.
    auto* replace = new ReplaceItemCommand(mScene.get(), mFirst, mSecond);
    // The display lives on in the command only.
    mScene->RemoveItem(mSecond);
    QPointer<WorkbookItem> display(mSecond);
    stack.push(replace);
    ASSERT_FALSE(display.isNull());
    EXPECT_TRUE(OnPage(mSecond));
    EXPECT_FALSE(OnPage(mFirst));
    EXPECT_TRUE(mSecond->isSelected());
    stack.undo();
    EXPECT_TRUE(OnPage(mFirst));
    EXPECT_TRUE(mFirst->isSelected());
    // After the undo the display is off the page, so dropping the command destroys it.
    stack.clear();
    EXPECT_TRUE(display.isNull());
}

// Once the page is gone, undo and redo walk past its steps: the removed boxes go on no page, keep
// their geometry, and live in the removal's step until it is dropped.
TEST_F(ItemCommandsTest, ItemCommandsOfAClosedPageDoNothing)
{
    QUndoStack stack;
    stack.push(RemoveBoth());
    auto* move = new ChangeItemGeometryCommand(mScene.get());
    // These rectangles differ from the box's real one, so an undo or redo that still acted would
    // show in the geometry.
    move->AddItem(mFirst, QRectF(0, 0, 10, 10), QRectF(5, 5, 10, 10));
    stack.push(move);
    // Read after both pushes, so it already includes whatever the move did while the page was
    // there.
    const QRectF geometry = mFirst->geometry();
    QPointer<WorkbookItem> first(mFirst);
    QPointer<WorkbookItem> second(mSecond);
    // The boxes survive the page because the removal holds them.
    mScene.reset();
    stack.undo();
    stack.undo();
    // The steps still count as undone, so the stack does not get stuck on a page that has gone.
    EXPECT_EQ(stack.index(), 0);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(mFirst->geometry(), geometry);
    EXPECT_EQ(mFirst->scene(), nullptr);
    EXPECT_EQ(mSecond->scene(), nullptr);
    EXPECT_FALSE(mFirst->isSelected());
    stack.redo();
    stack.redo();
    EXPECT_EQ(stack.index(), 2);
    EXPECT_EQ(mFirst->geometry(), geometry);
    stack.clear();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST_F(ItemCommandsTest, ResizesAndTitleEditsOfWidgetsThatWentDoNothing)
{
    auto widget = std::make_unique<QGraphicsWidget>();
    widget->setGeometry(QRectF(0, 0, 100, 50));
    // Hidden, so that the undo can be seen to show the widget again.
    widget->hide();
    QUndoStack stack;
    stack.push(new ResizeUndoCommand(widget.get(), QRectF(0, 0, 100, 50), QRectF(0, 0, 160, 80)));
    EXPECT_EQ(stack.text(0), ZResourceManager::GetString(10131));
    // The first redo finds the box resized by the user.
    EXPECT_EQ(widget->geometry(), QRectF(0, 0, 100, 50));
    stack.undo();
    EXPECT_EQ(widget->geometry(), QRectF(0, 0, 100, 50));
    EXPECT_TRUE(widget->isVisible());
    // From the second time on, redo does apply the new rectangle.
    stack.redo();
    EXPECT_EQ(widget->geometry(), QRectF(0, 0, 160, 80));

    auto title = std::make_unique<ZTextItemWidget>();
    title->SetHtml(QStringLiteral("Old"));
    // The new text comes before the old one in the arguments. Unlike the resize, this command
    // applies its change on the first redo.
    stack.push(new RenameTitleCommand(title.get(), QStringLiteral("New"), QStringLiteral("Old")));
    EXPECT_EQ(title->GetText(), "New");
    stack.undo();
    EXPECT_EQ(title->GetText(), "Old");

    widget.reset();
    title.reset();
    // The stack stands behind the resize and before the title edit. The undo goes back over the
    // resize, and the two redos pass the resize and then the title edit. There is nothing left to
    // compare: getting through without touching the destroyed widgets is the check.
    stack.undo();
    stack.redo();
    stack.redo();
}

} // namespace
