// Looking is not changing: a teacher opens the sample experiment and clicks through its page tabs and
// back, and the experiment stays as it was read: no undo step, no modification mark.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QApplication>
#include <QTest>
#include <QUndoStack>

namespace {

QUndoStack* MainStack()
{
    return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
}

// The texts of the commands on the stack, for a failure message that names what was pushed.
QStringList StepTexts(const QUndoStack& stack)
{
    QStringList texts;
    for (int index = 0; index < stack.count(); ++index)
        texts << stack.text(index);
    return texts;
}

TEST_F(RoadFixture, ClickingThroughTheSamplesPagesAndBackLeavesItUnchanged)
{
    Window()->resize(1280, 860);
    Window()->show();
    OpenThroughTheFileMenu(mSample);
    QApplication::processEvents();
    ASSERT_GE(Pages().count(), 7) << "the sample experiment did not open";
    QUndoStack* stack = MainStack();
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->count(), 0) << qPrintable(StepTexts(*stack).join(QStringLiteral(", ")));
    ASSERT_FALSE(Window()->isWindowModified());

    WorkBookTabBar* tabs = Pages().GetTabBar();
    ASSERT_NE(tabs, nullptr);
    const int first = Pages().currentIndex();
    QList<int> order;
    for (int index = 0; index < Pages().count(); ++index)
        order << index;
    order << first;
    for (int index : order) {
        SCOPED_TRACE(index);
        const QRect tab = tabs->tabRect(index);
        ASSERT_FALSE(tab.isEmpty()) << "page " << index + 1 << " has no tab to click";
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tab.center());
        QApplication::processEvents();
        EXPECT_EQ(Pages().currentIndex(), index);
        EXPECT_EQ(stack->count(), 0) << qPrintable(StepTexts(*stack).join(QStringLiteral(", ")));
        EXPECT_TRUE(ZUndoStack::Instance()->IsClean());
        EXPECT_FALSE(Window()->isWindowModified());
    }
    EXPECT_FALSE(Action("mActionUndo")->isEnabled());
    // File > New asks nothing about changes: there are none.
    Action("mActionNewExperiment")->trigger();
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("MaybeSave")).isEmpty());
}

} // namespace
