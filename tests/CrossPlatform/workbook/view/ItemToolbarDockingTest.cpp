/*
 * Checks where an item's docked tool bar stands in the page's view and when it is visible.
 * Selecting an item brings its tool bar up and deselecting hides it, so each test steers the bar
 * through the selection. Positions are compared in view coordinates, to which the item's scene
 * rectangle is mapped first.
 */
#include "tests/CrossPlatform/workbook/view/ViewFixture.h"

#include "CrossPlatform/workbook/WorkbookItemToolbar.h"

namespace {

TEST_F(WorkbookViewTest, TheDockedToolBarOfAnItemAtTheViewsTopEdgeSitsAtTheTop)
{
    Workbook& book = NewBook();
    WorkbookPage* page = book.GetPage(0);
    WorkbookPageContentScene* scene = page->GetContentScene();
    WorkbookPageContentView* view = page->GetPageContent();
    WorkbookItem* top = AddBox(*scene, QRectF(15, 15, 300, 200), Qt::white);
    WorkbookItem* lower = AddBox(*scene, QRectF(15, 400, 300, 200), Qt::white);
    ASSERT_TRUE(top && lower);

    top->setSelected(true);
    WorkbookItemToolbar* toolBar = top->GetToolBar();
    ASSERT_NE(toolBar, nullptr);
    EXPECT_TRUE(toolBar->isVisible());
    EXPECT_EQ(toolBar->parentWidget(), view);
    // A bar taller than the room above the item would stand above the view.
    toolBar->setMinimumHeight(view->mapFromScene(top->sceneBoundingRect().topLeft()).y() + 20);
    // Placed 5 pixels above the item, this bar would start at -25, so it has to be held at 0 with
    // its full height.
    toolBar->UpdatePosition();
    EXPECT_EQ(toolBar->y(), 0);
    EXPECT_EQ(toolBar->height(), toolBar->minimumHeight());

    // setSelected on one item leaves the others selected, so the first is deselected explicitly.
    scene->clearSelection();
    lower->setSelected(true);
    WorkbookItemToolbar* lowerBar = lower->GetToolBar();
    ASSERT_NE(lowerBar, nullptr);
    const QRect itemOnView = view->mapFromScene(lower->sceneBoundingRect()).boundingRect();
    // QRect::bottom() is the last row inside the bar, so one is added to get its end.
    EXPECT_EQ(lowerBar->geometry().bottom() + 1, itemOnView.top() - 5) << "5 pixels above the item";
    EXPECT_NEAR(lowerBar->geometry().center().x(), itemOnView.center().x(), 1);
    EXPECT_FALSE(toolBar->isVisible()) << "deselecting hides a docked tool bar at once";
}

TEST_F(WorkbookViewTest, OnALockedPageThatHidesToolBarsSelectionShowsNone)
{
    Workbook& book = NewBook();
    WorkbookPageContentScene* scene = book.GetPage(0)->GetContentScene();
    WorkbookItem* item = AddBox(*scene, QRectF(100, 100, 300, 200), Qt::white);
    ASSERT_NE(item, nullptr);
    item->SetHideToolBarWhenLocked(true);
    // Selecting an item that is already selected changes nothing in Qt, so the selection is
    // emptied first.
    scene->clearSelection();
    scene->SetLocked(true);
    item->setSelected(true);
    EXPECT_TRUE(!item->GetToolBar() || !item->GetToolBar()->isVisible());
    item->setSelected(false);
    scene->SetLocked(false);
    item->setSelected(true);
    ASSERT_NE(item->GetToolBar(), nullptr);
    EXPECT_TRUE(item->GetToolBar()->isVisible());
}

} // namespace
