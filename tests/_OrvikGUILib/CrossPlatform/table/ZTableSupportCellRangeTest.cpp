/*
 * Checks a cell range built from two opposite corners given in any order, in which -2 as the
 * second corner's row or column leaves that side open. The tests go from membership to listing and
 * clipping cells, and then to growing a range in place by another one.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCellRange.h"

#include <gtest/gtest.h>

using ZTableSupport::Cell;
using ZTableSupport::CellRange;

namespace {
CellRange RangeOf(int r0, int c0, int r1, int c1)
{
    return CellRange(Cell(r0, c0), Cell(r1, c1));
}

TEST(ZTableSupportCellRangeTest, ContainsTakesEitherCornerAndMinusTwoAsEveryRowOrColumn)
{
    const struct
    {
        CellRange mRange;
        Cell mCell;
        bool mContained;
    } cases[] = {
        { RangeOf(5, 3, 2, 1), Cell(2, 1), true },
        { RangeOf(5, 3, 2, 1), Cell(5, 3), true },
        { RangeOf(5, 3, 2, 1), Cell(6, 2), false },
        { RangeOf(5, 3, 2, 1), Cell(3, 0), false },
        // A whole column and a whole row.
        { RangeOf(0, 2, -2, 2), Cell(900, 2), true },
        { RangeOf(0, 2, -2, 2), Cell(900, 3), false },
        { RangeOf(4, 0, 4, -2), Cell(4, 450), true },
        { RangeOf(4, 0, 4, -2), Cell(5, 0), false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.mRange.Contains(c.mCell), c.mContained) << c.mCell.row << ", " << c.mCell.column;
        // Both axes taken together must agree with Contains: cell (3, 0) has a row within 2 to 5
        // but a column outside 1 to 3, so the pair is false as well.
        EXPECT_EQ(c.mRange.CoversRow(c.mCell.row) && c.mRange.CoversColumn(c.mCell.column), c.mContained);
    }
}

TEST(ZTableSupportCellRangeTest, CellsRunColumnByColumnAndClipToRows)
{
    const CellRange range = RangeOf(3, 2, 1, 1);
    EXPECT_EQ(range.GetCells(),
        QVector<Cell>({ Cell(1, 1), Cell(2, 1), Cell(3, 1), Cell(1, 2), Cell(2, 2), Cell(3, 2) }));
    EXPECT_EQ(range.GetCellsInRows(2, 9), QVector<Cell>({ Cell(2, 1), Cell(3, 1), Cell(2, 2), Cell(3, 2) }));
    EXPECT_EQ(range.ClipRows(2, 2), RangeOf(2, 1, 2, 2));
    // Open ends resolve against 7 rows and 3 columns to the last indexes, 6 and 2.
    EXPECT_EQ(RangeOf(0, 0, -2, -2).Resolved(7, 3), RangeOf(0, 0, 6, 2));
}

TEST(ZTableSupportCellRangeTest, UniteGrowsEachBoundAndSaysWhetherItChanged)
{
    CellRange range = RangeOf(4, 3, 2, 1);
    EXPECT_FALSE(range.Unite(RangeOf(3, 2, 3, 2)));
    EXPECT_EQ(range, RangeOf(4, 3, 2, 1)) << "an inner range leaves it as it was";
    EXPECT_TRUE(range.Unite(RangeOf(6, 0, 5, 0)));
    // Rows 2 to 4 joined with 5 to 6 give 2 to 6, and columns 1 to 3 joined with 0 give 0 to 3.
    EXPECT_EQ(range, RangeOf(2, 0, 6, 3)) << "normalised: anchor the smallest corner";
}
} // namespace
