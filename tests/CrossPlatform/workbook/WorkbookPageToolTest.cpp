/*
 * Checks the frame a page tool builds on request, how a mouse release over the tool treats the
 * focused editor, and when a tool counts as being on the active page. The first two tests use a
 * bare tool without a workbook and must call InitializeFrame before they use its title or layout.
 * The last takes a real tool from a page's palette and switches pages around it.
 */
#include "CrossPlatform/workbook/WorkbookPageTool.h"

#include "tests/CrossPlatform/workbook/WorkbookFixture.h"

#include "CrossPlatform/outputs/KobriCartOutputTool.h"
#include "CrossPlatform/pages/PageToolPalette.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A tool that builds its frame only when asked, to see the frame before and after.
class PlainPageTool : public WorkbookPageTool
{
public:
    PlainPageTool()
        : WorkbookPageTool(nullptr)
    {
    }
    void ResetTool() override { }
    QVBoxLayout* Layout() const { return mLayout; }
};

TEST(WorkbookPageToolTest, TheFrameHasItsTitleOnTopOnlyOnceInitialised)
{
    PlainPageTool tool;
    EXPECT_EQ(tool.objectName(), QStringLiteral("WorkbookPageTool"));
    EXPECT_EQ(tool.GetTitleLabel(), nullptr);
    EXPECT_EQ(tool.Layout(), nullptr);
    EXPECT_FALSE(tool.SelectItem(QUuid::createUuid(), true));
    EXPECT_FALSE(tool.OwnsToolWidget(&tool));

    tool.InitializeFrame();
    ASSERT_NE(tool.GetTitleLabel(), nullptr);
    EXPECT_EQ(tool.GetTitleLabel()->objectName(), QStringLiteral("WorkbookPageToolTitle"));
    EXPECT_EQ(tool.GetTitleLabel()->parentWidget(), &tool);
    ASSERT_NE(tool.Layout(), nullptr);
    EXPECT_EQ(tool.Layout()->indexOf(tool.GetTitleLabel()), 0);
    EXPECT_EQ(tool.Layout()->spacing(), 10);
    EXPECT_EQ(tool.contextMenuPolicy(), Qt::CustomContextMenu);
    // The title's parent was checked before this call, so that check does not depend on the layout
    // being installed here. From here on the tool owns the layout.
    tool.setLayout(tool.Layout());

    // A second build keeps the first title and layout.
    QLabel* title = tool.GetTitleLabel();
    tool.InitializeFrame();
    EXPECT_EQ(tool.GetTitleLabel(), title);
    // Comparing pointers would miss a second label created and left behind as a child, so the
    // children are counted as well.
    EXPECT_EQ(tool.findChildren<QLabel*>(QStringLiteral("WorkbookPageToolTitle")).size(), 1);
    EXPECT_FALSE(tool.IsOnActivePage());
}

// Counts the focus losses of the widget it watches.
class FocusOutCounter : public QObject
{
public:
    int mCount = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        mCount += event->type() == QEvent::FocusOut ? 1 : 0;
        // Returning false passes the event on, so the editor still handles the focus loss that was
        // counted.
        return false;
    }
};

TEST(WorkbookPageToolTest, AReleaseOverTheToolMakesOnlyAnEditorThatAsksForItCommitItsText)
{
    PlainPageTool tool;
    tool.InitializeFrame();
    tool.setLayout(tool.Layout());
    auto* asking = new QLineEdit(&tool);
    asking->setProperty("PleaseResetMyFocus", true);
    auto* plain = new QLineEdit(&tool);
    tool.Layout()->addWidget(asking);
    tool.Layout()->addWidget(plain);
    tool.show();
    // Qt gives keyboard focus only within the active window, so the focus checks below need this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));
    FocusOutCounter askingOut;
    FocusOutCounter plainOut;
    asking->installEventFilter(&askingOut);
    plain->installEventFilter(&plainOut);

    asking->setFocus();
    QTest::mouseRelease(&tool, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // The one focus loss is brief: the editor sees a FocusOut, yet holds the focus again once the
    // release is handled.
    EXPECT_EQ(askingOut.mCount, 1);
    EXPECT_EQ(QApplication::focusWidget(), asking);

    plain->setFocus();
    // Earlier focus changes may already have been counted, so only the difference across the
    // release matters.
    const int before = plainOut.mCount;
    QTest::mouseRelease(&tool, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(plainOut.mCount, before);
    EXPECT_EQ(QApplication::focusWidget(), plain);
}

TEST_F(WorkbookTest, OnlyTheToolsOfTheShownPagesPaletteAreOnTheActivePage)
{
    PlainPageTool loose;
    EXPECT_FALSE(loose.IsOnActivePage());
    WorkbookPage* first = Book().GetActivePage();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetToolPalette(), nullptr);
    KobriCartOutputTool* held = nullptr;
    // Stops at the first match. The limit of 32 positions makes a palette without this tool fail
    // the assertion below instead of looping forever.
    for (int position = 0; !held && position < 32; ++position)
        held = qobject_cast<KobriCartOutputTool*>(first->GetToolPalette()->GetToolAt(position));
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->IsOnActivePage());

    Invoke("SlotAddNewPage");
    // Selects the added page explicitly, skipping the first page and a master page, so the result
    // does not depend on which tab is current after adding.
    for (int i = 0; i < Book().count(); ++i) {
        WorkbookPage* page = Book().GetPage(i);
        if (page && page != first && !page->IsMasterPage())
            Book().setCurrentIndex(i);
    }
    ASSERT_NE(Book().GetActivePage(), first);
    ASSERT_NE(Book().GetActivePage(), nullptr);
    // The tool still sits in the first page's palette; only the shown page has changed, and that
    // alone turns the answer to false.
    EXPECT_FALSE(held->IsOnActivePage());
}

} // namespace
