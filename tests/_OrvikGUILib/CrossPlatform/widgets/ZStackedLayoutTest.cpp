/*
 * Checks a graphics layout that stacks its pages and shows the current one: which page is current
 * after adding, choosing and removing, what size the layout asks for, and where the focus goes.
 * Most tests use three pages of a holder on an active scene. The removal cases build pages and
 * layout of their own, and the last test builds its own holder, as it depends on the order of
 * destruction.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZStackedLayout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <gtest/gtest.h>

namespace {

// A widget whose layout stacks three pages, on an active scene so that focus moves.
class StackedPages : public ::testing::Test
{
protected:
    StackedPages()
    {
        // The scene owns the holder from here on, and the holder owns its pages. No view is shown,
        // so the activation event is sent by hand; in an inactive scene hasFocus stays false.
        mScene.addItem(mHolder);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&mScene, &activate);
        mHolder->setLayout(mLayout);
        for (int index = 0; index < 3; ++index) {
            mPages[index] = new QGraphicsWidget(mHolder);
            mPages[index]->setFlag(QGraphicsItem::ItemIsFocusable);
            // The sizes are 10 x 20, 20 x 40 and 30 x 60, so a size hint tells which page it came
            // from.
            mPages[index]->setPreferredSize(10 * (index + 1), 20 * (index + 1));
            mLayout->addItem(mPages[index]);
        }
    }
    QList<bool> Visible() const
    {
        return { mPages[0]->isVisible(), mPages[1]->isVisible(), mPages[2]->isVisible() };
    }

    QGraphicsScene mScene;
    QGraphicsWidget* mHolder = new QGraphicsWidget;
    ZStackedLayout* mLayout = new ZStackedLayout;
    QGraphicsWidget* mPages[3] = {};
};

} // namespace

TEST_F(StackedPages, TheLastAddedIsCurrentAndTheOthersHidden)
{
    // Each page added becomes the current one, so the third, index 2, is left showing.
    EXPECT_EQ(mLayout->currentIndex(), 2);
    EXPECT_EQ(mLayout->currentWidget(), mPages[2]);
    EXPECT_EQ(Visible(), QList<bool>({ false, false, true }));
    EXPECT_EQ(mLayout->widget(7), mPages[2]) << "clamped";
    EXPECT_EQ(mLayout->widget(-1), nullptr);
    EXPECT_EQ(mLayout->itemAt(3), nullptr);

    // An index past the end is ignored here, although widget() clamps one.
    mLayout->setCurrentIndex(5);
    EXPECT_EQ(mLayout->currentIndex(), 2);
    EXPECT_EQ(Visible(), QList<bool>({ false, false, true }));
    // Being a child of the holder is not enough: a widget that was not added to the layout cannot
    // become current.
    mLayout->setCurrentWidget(new QGraphicsWidget(mHolder));
    EXPECT_EQ(mLayout->currentIndex(), 2);

    // The hint is that of the current page: 30 x 60 for page 2, then 10 x 20 once page 0 is
    // current.
    EXPECT_EQ(mLayout->effectiveSizeHint(Qt::PreferredSize), QSizeF(30, 60));
    EXPECT_EQ(mLayout->sizeHint(Qt::MaximumSize), QSizeF(16777215, 16777215));
    mLayout->setCurrentIndex(0);
    EXPECT_EQ(mLayout->sizeHint(Qt::PreferredSize), QSizeF(10, 20));
    mHolder->setGeometry(0, 0, 200, 100);
    // Applies the geometry at once, without waiting for the event loop. Hidden pages get it too,
    // so they already fit when shown.
    mLayout->activate();
    for (QGraphicsWidget* page : mPages)
        EXPECT_EQ(page->geometry(), QRectF(0, 0, 200, 100));
}

TEST_F(StackedPages, TheFocusMovesWithTheCurrentPage)
{
    // Page 0 has to be shown first, as a hidden item cannot take the focus.
    mLayout->setCurrentIndex(0);
    mPages[0]->setFocus();
    ASSERT_TRUE(mPages[0]->hasFocus());
    mLayout->setCurrentIndex(1);
    EXPECT_FALSE(mPages[0]->isVisible());
    EXPECT_FALSE(mPages[0]->hasFocus());
    EXPECT_TRUE(mPages[1]->isVisible());
    EXPECT_TRUE(mPages[1]->hasFocus());

    // Without the focus the new page does not take it.
    mPages[1]->clearFocus();
    mLayout->setCurrentIndex(2);
    EXPECT_FALSE(mPages[2]->hasFocus());
}

// Removing keeps the current index on the page that shows; removing the current page leaves its
// successor current but not yet shown.
TEST_F(StackedPages, RemovalKeepsTheShownPageCurrent)
{
    struct Case
    {
        int mCurrent;
        int mRemoved;
        int mIndexAfter;
        // A function and not a pointer, because the pages are created anew inside the loop, after
        // this table.
        QGraphicsWidget* (*mCurrentAfter)(QGraphicsWidget* const*);
    };
    // In the second row page 0 goes, and page 2 slides from index 2 to 1 while staying current. In
    // the fourth the last page itself goes; it has no successor, so page 1 before it becomes
    // current.
    const Case cases[] = {
        { 1, 0, 0, [](QGraphicsWidget* const* pages) { return pages[1]; } },
        { 2, 0, 1, [](QGraphicsWidget* const* pages) { return pages[2]; } },
        { 0, 2, 0, [](QGraphicsWidget* const* pages) { return pages[0]; } },
        { 2, 2, 1, [](QGraphicsWidget* const* pages) { return pages[1]; } },
        { 0, 0, 0, [](QGraphicsWidget* const* pages) { return pages[1]; } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "current " << test.mCurrent << " removed " << test.mRemoved);
        QGraphicsWidget pages[3];
        // Declared after the pages, so it is destroyed before them.
        ZStackedLayout layout;
        QGraphicsWidget* const list[3] = { &pages[0], &pages[1], &pages[2] };
        for (QGraphicsWidget& page : pages)
            layout.addWidget(&page);
        layout.setCurrentIndex(test.mCurrent);
        QGraphicsWidget* const shown = list[test.mCurrent];
        layout.removeAt(test.mRemoved);
        EXPECT_EQ(layout.count(), 2);
        EXPECT_EQ(layout.currentIndex(), test.mIndexAfter);
        EXPECT_EQ(layout.currentWidget(), test.mCurrentAfter(list));
        EXPECT_TRUE(shown->isVisible()) << "nothing is hidden by a removal";
        if (test.mCurrent == test.mRemoved)
            EXPECT_FALSE(layout.currentWidget()->isVisible()) << "shown only once set";
    }
    ZStackedLayout empty;
    // Removing from an empty layout does nothing: the index stays -1 and the hint is an invalid
    // size.
    empty.removeAt(0);
    EXPECT_EQ(empty.currentIndex(), -1);
    EXPECT_EQ(empty.sizeHint(Qt::PreferredSize), QSizeF());
}

TEST_F(StackedPages, AnotherStackingModeLeavesFormerPagesVisible)
{
    // In mode 1 a page that becomes current is shown without hiding the former one. Page 2 was
    // visible from the start, so after 0 and 1 all three are.
    mLayout->setStackingMode(1);
    mLayout->setCurrentIndex(0);
    mLayout->setCurrentIndex(1);
    EXPECT_EQ(Visible(), QList<bool>({ true, true, true }));
    mLayout->setStackingMode(0);
    mLayout->setCurrentIndex(2);
    EXPECT_FALSE(mPages[1]->isVisible());
}

// A removed page no longer names the layout, so that deleting it after the layout went is safe.
TEST(ZStackedLayout, ARemovedPageLetsGoOfTheLayout)
{
    auto* holder = new QGraphicsWidget;
    auto* layout = new ZStackedLayout;
    holder->setLayout(layout);
    QGraphicsWidget* pages[2] = { new QGraphicsWidget(holder), new QGraphicsWidget(holder) };
    for (QGraphicsWidget* page : pages)
        layout->addItem(page);
    ASSERT_EQ(pages[0]->parentLayoutItem(), layout);

    // Both ways of removing, by index and by item, have to clear the page's link to the layout.
    layout->removeAt(0);
    EXPECT_EQ(pages[0]->parentLayoutItem(), nullptr);
    layout->removeItem(pages[1]);
    EXPECT_EQ(pages[1]->parentLayoutItem(), nullptr);
    EXPECT_EQ(layout->count(), 0);
    // The holder deletes its layout before its child pages.
    delete holder;
}
