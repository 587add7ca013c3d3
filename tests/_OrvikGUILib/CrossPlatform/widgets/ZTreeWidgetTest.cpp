/*
 * Checks how a tree widget fits its minimum height to the rows it shows. The expected heights are
 * built from one measured row plus the margins, so they hold for any font or style, and the steps
 * build on one another: expand, collapse, hide a row, show the header, switch the fitting off.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZTreeWidget.h"

#include <QHeaderView>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

// Two top-level rows, the first with three children.
struct FittedTree
{
    FittedTree()
    {
        // Without a header and a horizontal scroll bar the height is rows and margins alone, which
        // keeps the first sums simple.
        tree.setHeaderHidden(true);
        tree.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        tree.mFitHeightToContents = true;
        first = new QTreeWidgetItem(&tree, { QStringLiteral("Probes") });
        for (const char* name : { "Force", "Motion", "Light" })
            new QTreeWidgetItem(first, { QString::fromLatin1(name) });
        new QTreeWidgetItem(&tree, { QStringLiteral("Sensors") });
        tree.show();
    }
    // The second top-level row has no children, so its height is that of a single row.
    int Row() const { return tree.RowsHeight(tree.topLevelItem(1)); }
    int Margins() const { return tree.contentsMargins().top() + tree.contentsMargins().bottom(); }

    ZTreeWidget tree;
    QTreeWidgetItem* first = nullptr;
};

TEST(ZTreeWidgetTest, AnEmptyTreeSetsNoMinimumHeight)
{
    ZTreeWidget tree;
    tree.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree.show();
    EXPECT_EQ(tree.UpdateContentHeight(), 0);
    EXPECT_EQ(tree.minimumHeight(), 0);
}

TEST(ZTreeWidgetTest, TheHeightFollowsTheShownRows)
{
    FittedTree fitted;
    const int row = fitted.Row();
    ASSERT_GT(row, 0);
    EXPECT_EQ(fitted.tree.UpdateContentHeight(), 2 * row + fitted.Margins());
    EXPECT_EQ(fitted.tree.minimumHeight(), 2 * row + fitted.Margins());
    EXPECT_EQ(fitted.tree.sizeHint().height(), 2 * row + fitted.Margins());

    fitted.tree.expandItem(fitted.first);
    // Two top-level rows and three children make 5, with no explicit call to
    // UpdateContentHeight().
    EXPECT_EQ(fitted.tree.minimumHeight(), 5 * row + fitted.Margins()) << "expanding fits the height again";
    EXPECT_EQ(fitted.tree.minimumSizeHint().height(), 5 * row + fitted.Margins());
    fitted.tree.collapseItem(fitted.first);
    EXPECT_EQ(fitted.tree.sizeHint().height(), 2 * row + fitted.Margins());
    EXPECT_EQ(fitted.tree.ContentMinimumSize().height(), 2 * row + fitted.Margins());

    fitted.tree.topLevelItem(1)->setHidden(true);
    EXPECT_EQ(fitted.tree.UpdateContentHeight(), row + fitted.Margins()) << "hidden rows take no room";

    // A shown header and a horizontal scroll bar that may appear add their room.
    fitted.tree.setHeaderHidden(false);
    fitted.tree.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const int slider = fitted.tree.style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, &fitted.tree);
    const int withHeader = row + fitted.Margins() + fitted.tree.header()->sizeHint().height();
    EXPECT_EQ(fitted.tree.UpdateContentHeight(), withHeader + slider);
    // The scroll bar's room is in the returned height but not in the minimum height, so the two
    // differ by slider.
    EXPECT_EQ(fitted.tree.minimumHeight(), withHeader);

    fitted.tree.mFitHeightToContents = false;
    EXPECT_EQ(fitted.tree.sizeHint(), fitted.tree.QTreeWidget::sizeHint());
}

} // namespace
