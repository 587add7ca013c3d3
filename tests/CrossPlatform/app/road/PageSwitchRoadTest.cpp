// Looking is not changing: a teacher opens the sample experiment and clicks through its page tabs and
// back. Each switch is an undo step that moves between pages, and the experiment stays as it was read:
// no modification mark, nothing to save.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

namespace {

QUndoStack* MainStack()
{
    return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
}

TEST_F(RoadFixture, ClickingThroughTheSamplesPagesAndBackLeavesItUnmodified)
{
    Window()->resize(1280, 860);
    Window()->show();
    OpenThroughTheFileMenu(mSample);
    QApplication::processEvents();
    ASSERT_GE(Pages().count(), 7) << "the sample experiment did not open";
    QUndoStack* stack = MainStack();
    ASSERT_NE(stack, nullptr);
    ASSERT_TRUE(ZUndoStack::Instance()->IsClean());
    ASSERT_FALSE(Window()->isWindowModified());
    QSignalSpy cleanChanges(ZUndoStack::Instance(), &ZUndoStack::IsCleanChanged);

    WorkBookTabBar* tabs = Pages().GetTabBar();
    ASSERT_NE(tabs, nullptr);
    const int first = Pages().currentIndex();
    QList<int> order;
    for (int index = 0; index < Pages().count(); ++index) {
        if (index != first)
            order << index;
    }
    order << first;
    for (int index : order) {
        SCOPED_TRACE(index);
        const QRect tab = tabs->tabRect(index);
        ASSERT_FALSE(tab.isEmpty()) << "page " << index + 1 << " has no tab to click";
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tab.center());
        QApplication::processEvents();
        EXPECT_EQ(Pages().currentIndex(), index);
        EXPECT_TRUE(ZUndoStack::Instance()->IsClean());
        EXPECT_FALSE(Window()->isWindowModified());
    }
    EXPECT_TRUE(cleanChanges.isEmpty());
    // The switches are steps of their own, and undoing one goes back a page, still unmodified.
    EXPECT_EQ(stack->count(), order.count());
    ASSERT_TRUE(Action("mActionUndo")->isEnabled());
    ChooseMenuEntry(*Window(), Action("mActionUndo"));
    QApplication::processEvents();
    EXPECT_EQ(Pages().currentIndex(), order.at(order.count() - 2));
    EXPECT_TRUE(ZUndoStack::Instance()->IsClean());
    EXPECT_FALSE(Window()->isWindowModified());
    // File > New asks nothing about changes: there are none.
    NewThroughTheFileMenu();
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("MaybeSave")).isEmpty());
}

} // namespace
