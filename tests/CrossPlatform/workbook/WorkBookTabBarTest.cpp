/*
 * Checks renaming, locking and cycling of workbook tabs by sending mouse and key events to the tab
 * bar and its inline editor. A rename passes through three places: the editor's text shows on the
 * tab at once, the page takes the name on Return, and the undo stack gains a step. The cases
 * compare these places, so they reveal a name taken too early or a step too many. The undo stack
 * is shared by the program, so the fixture clears it before counting.
 */
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAbstractButton>
#include <QAction>
#include <QSignalSpy>
#include <QTest>

namespace {

// The workbook of a new experiment with two pages, "Page 1" current.
class WorkBookTabBarTest : public WorkbookTest
{
protected:
    void SetUp() override
    {
        WorkbookTest::SetUp();
        Invoke("SlotAddNewPage");
        // Adding a page makes it current, so the first is selected again. The stack is cleared
        // after that, or the setup would count as undo steps.
        Book().setCurrentIndex(0);
        ZUndoStack::Instance()->Clear();
        // The action's text is the prefix followed by the name of the step that would be undone
        // next, which lets UndoText() read that name.
        mUndoAction = ZUndoStack::Instance()->CreateUndoAction(&Book(), QStringLiteral("Undo"));
    }
    void DoubleClick(int index)
    {
        QTest::mouseDClick(&Bar(), Qt::LeftButton, {}, Bar().tabRect(index).center());
    }
    ZLineEdit& Editor() { return *Bar().GetEditor(); }
    int UndoCount() const { return ZUndoStack::Instance()->ActiveIndex(); }
    QString UndoText() const { return mUndoAction->text(); }
    // Null when the tab has no button on that side, so callers check before using it.
    QWidget* CloseButton(int index) { return Bar().tabButton(index, Bar().CloseButtonSide()); }

    QAction* mUndoAction = nullptr;
};

TEST_F(WorkBookTabBarTest, ADoubleClickedTabIsRenamedInPlaceAsOneUndoStep)
{
    // Selecting the tab beforehand and then clearing the stack keeps the page switch out of the
    // count, which leaves the rename as the single step expected below.
    QTest::mouseClick(&Bar(), Qt::LeftButton, {}, Bar().tabRect(1).center());
    ZUndoStack::Instance()->Clear();
    DoubleClick(1);
    EXPECT_EQ(Book().currentIndex(), 1);
    ASSERT_TRUE(Bar().IsEditing());
    EXPECT_TRUE(Editor().isVisible());
    EXPECT_EQ(Editor().text(), "Page 2");
    EXPECT_EQ(Editor().selectedText(), "Page 2");
    // The editor covers its tab exactly, one pixel to the right.
    EXPECT_EQ(Editor().geometry(), Bar().tabRect(1).translated(1, 0));

    Editor().selectAll();
    QTest::keyClicks(&Editor(), QStringLiteral("Pendulum"));
    // The tab follows the typing before the name is taken.
    EXPECT_EQ(Book().tabText(1), "Pendulum");
    EXPECT_EQ(Book().GetPage(1)->GetPageName(), "Page 2");
    QTest::keyClick(&Editor(), Qt::Key_Return);
    EXPECT_FALSE(Bar().IsEditing());
    EXPECT_FALSE(Editor().isVisible());
    EXPECT_EQ(Book().tabText(1), "Pendulum");
    EXPECT_EQ(Book().GetPage(1)->GetPageName(), "Pendulum");
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(UndoText(), "Undo " + ZResourceManager::GetString(10909));

    Undo();
    EXPECT_EQ(Book().tabText(1), "Page 2");
    EXPECT_EQ(Book().GetPage(1)->GetPageName(), "Page 2");
}

TEST_F(WorkBookTabBarTest, EscapeRestoresTheNameAndAnUnchangedNameEmitsNothing)
{
    QSignalSpy finished(&Bar(), qOverload<QString, QString>(&WorkBookTabBar::EditingFinished));
    // A double-click on another tab makes it current first (the page switch is its own step).
    DoubleClick(1);
    EXPECT_EQ(Book().currentIndex(), 1);
    // The switch made by the double-click is already in this number, so an equal count later means
    // the rename added nothing.
    const int switched = UndoCount();
    QTest::keyClicks(&Editor(), QStringLiteral("Spring"));
    EXPECT_EQ(Book().tabText(1), "Spring");
    QTest::keyClick(&Editor(), Qt::Key_Escape);
    EXPECT_FALSE(Bar().IsEditing());
    EXPECT_EQ(Book().tabText(1), "Page 2");
    EXPECT_EQ(Book().GetPage(1)->GetPageName(), "Page 2");
    EXPECT_EQ(UndoCount(), switched);

    Invoke("SignalRenamePage");
    ASSERT_TRUE(Bar().IsEditing());
    // Return on an untouched name closes the editor without the signal and without an undo step.
    QTest::keyClick(&Editor(), Qt::Key_Return);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(UndoCount(), switched);
}

TEST_F(WorkBookTabBarTest, LockedAndMasterPagesOpenNoEditor)
{
    Book().GetPage(0)->SetLockPage(true);
    DoubleClick(0);
    EXPECT_FALSE(Bar().IsEditing());
    EXPECT_FALSE(Editor().isVisible());
    // The locked page's close button is greyed, and only the current tab shows one.
    ASSERT_NE(CloseButton(0), nullptr);
    EXPECT_FALSE(CloseButton(0)->isEnabled());
    EXPECT_TRUE(CloseButton(1) == nullptr || CloseButton(1)->isHidden());
    Book().GetPage(0)->SetLockPage(false);

    // The master page becomes the first tab, so "Page 1" moves to index 1. The double-click there
    // must neither open an editor nor leave the master page.
    Invoke("SlotEditMasterPage");
    Book().setCurrentIndex(0);
    ASSERT_TRUE(Book().GetActivePage()->IsMasterPage());
    DoubleClick(1);
    EXPECT_FALSE(Bar().IsEditing());
    EXPECT_EQ(Book().currentIndex(), 0);
}

TEST_F(WorkBookTabBarTest, TypedNamesAreTakenAsTypedAndShownOnOneLine)
{
    // An empty name is accepted like any other. On the tab each line-break character turns into
    // one blank, so "\r\n" gives two, while the page keeps the text as typed.
    const struct
    {
        const char* mCase;
        QString mTyped;
        QString mTab;
    } cases[] = {
        { "empty", QString(), QString() },
        { "very long", QString(300, QLatin1Char('x')), QString(300, QLatin1Char('x')) },
        { "right to left", QString::fromUtf8("\u05de\u05d8\u05d5\u05d8\u05dc\u05ea"),
            QString::fromUtf8("\u05de\u05d8\u05d5\u05d8\u05dc\u05ea") },
        { "line breaks", QStringLiteral("Free\nfall\r\nlab"), QStringLiteral("Free fall  lab") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mCase);
        Invoke("SignalRenamePage");
        ASSERT_TRUE(Bar().IsEditing());
        Editor().setText(c.mTyped);
        // setText() doesn't emit textEdited as typing does, so the signal is sent by hand to make
        // the tab follow.
        emit Editor().textEdited(Editor().text());
        EXPECT_EQ(Book().tabText(0), c.mTab);
        QTest::keyClick(&Editor(), Qt::Key_Return);
        EXPECT_EQ(Book().GetPage(0)->GetPageName(), c.mTyped);
        EXPECT_EQ(Book().tabText(0), c.mTab);
        // Puts "Page 1" back, so the next case starts from the same name.
        Undo();
        EXPECT_EQ(Book().GetPage(0)->GetPageName(), "Page 1");
    }
}

TEST_F(WorkBookTabBarTest, TabsCycleAtBothEndsAndThePreviousIndexFollowsAMovedTab)
{
    Invoke("SlotAddNewPage");
    Book().setCurrentIndex(0);
    // With three tabs, left from 0 wraps to 2 and right from 2 wraps to 0. The next step to 1
    // makes 0 the previous index, which the move below then carries to 2.
    Bar().cycleLeft();
    EXPECT_EQ(Book().currentIndex(), 2);
    Bar().cycleRight();
    EXPECT_EQ(Book().currentIndex(), 0);
    Bar().cycleRight();
    EXPECT_EQ(Book().currentIndex(), 1);
    ASSERT_EQ(Bar().GetPreviousIndex(), 0);
    Bar().moveTab(0, 2);
    EXPECT_EQ(Bar().GetPreviousIndex(), 2);
    // Only the current tab shows its close button.
    for (int i = 0; i < Bar().count(); ++i) {
        QWidget* button = CloseButton(i);
        ASSERT_NE(button, nullptr);
        // isHidden() reports the button's own state, whereas isVisible() would also depend on its
        // parents being shown.
        EXPECT_EQ(!button->isHidden(), i == Bar().currentIndex()) << i;
    }
}

} // namespace
