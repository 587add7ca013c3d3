/*
 * Checks the measurements of a table section: row heights, column widths, cell rectangles, hit
 * tests, visible rows, scroll bar values and fitted sizes. Most tests build a small section,
 * change it, and compare its answers with figures worked out by hand or with plain running sums
 * over an array of heights. The long resize tests keep such an array in step with the section, so
 * every insert, removal or resize has to be made on both sides in the same order. Small spies
 * record the events and hook calls that a change sets off. Sections linked by rows, by columns or
 * as a companion are covered too, as are cell widgets and column records.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnMemento.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/_OrvikGUILib/CrossPlatform/table/TableSectionFixture.h"
#include "tests/support/LogCapture.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QGraphicsScene>
#include <QPointer>
#include <QRandomGenerator>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

using ZTableSupport::Cell;

namespace {
// Counts size events. The ZEventHandlerHost base lets a delegate call a method of the spy.
struct SizeSpy : ZEventHandlerHost
{
    void OnSize(ZTableSection&) { ++count; }
    int count = 0;
};

// Keeps the rows in the order of their events, so a test can check which rows were told as well as
// how often.
struct RowSpy : ZEventHandlerHost
{
    void OnRow(int row) { rows.append(row); }
    QVector<int> rows;
};

// Keeps the (row, height) each resize hands to its hook.
class ResizeHookedSection : public TestTableSection
{
public:
    QVector<QPair<int, int>> hooked;

protected:
    void AfterRowResized(int row, int height, bool) override { hooked.append({ row, height }); }
};

// Widths of all columns of a section.
QVector<double> Widths(const ZTableSection& section)
{
    QVector<double> widths;
    for (int c = 0; c < section.GetColumnCount(); ++c)
        widths.append(section.GetColumnWidth(c));
    return widths;
}

void ExpectWidths(const ZTableSection& section, const QVector<double>& expected, const char* name)
{
    const QVector<double> widths = Widths(section);
    // The sizes are asserted first because the loop indexes expected by the positions of widths. A
    // mismatch ends this helper but not the calling test.
    ASSERT_EQ(widths.size(), expected.size()) << name;
    for (int i = 0; i < widths.size(); ++i)
        EXPECT_NEAR(widths[i], expected[i], 1e-9) << name << " column " << i;
}
} // namespace

TEST(ZTableSectionGeometryTest, SectionFontIsTheInstalledDejaVuSans)
{
    TestTableSection section;
    // QFontInfo tells the font really in use, where the QFont itself would just repeat the name
    // asked for. The height and text size checks below rest on this font's metrics.
    EXPECT_EQ(QFontInfo(section.GetFont()).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(section.GetDefaultRowHeight(), ExpectedDefaultRowHeight());
}

TEST(ZTableSectionGeometryTest, SectionFittingItsRowsGrowsWithThemAndSaysSo)
{
    // The first flag makes the section fit its height to its rows, the second its width to its
    // columns. Without rows the fitted height is 0.
    TestTableSection section(true, false);
    EXPECT_EQ(section.size().height(), 0.0);
    SizeSpy spy;
    section.SizeChangedEvent.AddHandler(ZOneArgDelegate(&spy, &SizeSpy::OnSize));
    section.AppendRows(4);
    EXPECT_DOUBLE_EQ(section.size().height(), 4 * ExpectedDefaultRowHeight());
    // How many events one append raises is left open; at least one has to come.
    EXPECT_GE(spy.count, 1);
}

TEST(ZTableSectionGeometryTest, ColumnWithoutRecordHasTheDefaultFormat)
{
    TestTableSection section;
    section.AppendColumns(2);
    section.AppendRows(2);
    const ZTableSupport::CellFormat format = section.GetColumnFormat(1);
    EXPECT_EQ(format.alignment, 132);
    EXPECT_EQ(format.alignmentMode, 0);
    EXPECT_FALSE(format.editable || format.decimalAlignment || format.wordWrap);
    // Editing is a matter of the column's format: (0, 1) is refused here, and after the change
    // below column 1 accepts it while column 0 still does not.
    EXPECT_FALSE(section.IsCellEditable(0, 1));
    ZTableSupport::CellFormat editable;
    editable.editable = true;
    section.SetColumnFormat(1, editable);
    EXPECT_TRUE(section.IsCellEditable(1, 1));
    EXPECT_FALSE(section.IsCellEditable(1, 0));
}

TEST(ZTableSectionGeometryTest, RowHeightsAreWholeAndNeverBelowTheMinimum)
{
    ResizeHookedSection section;
    section.AppendColumns(1);
    section.AppendRows(3);
    RowSpy spy;
    section.RowResizedEvent.AddHandler(ZOneArgDelegate(&spy, &RowSpy::OnRow));
    // The hook gets the asked height, not the stored one, as a whole number within int.
    const int most = std::numeric_limits<int>::max();
    const struct
    {
        // One asked height shows up in three ways. 12.7 is stored as it is, read as 12 and hooked
        // as 12; 2.0 is stored and read as the minimum 5 but hooked as 2. A negative height and
        // NaN are stored as 5 and hooked as 0, and 1e12 is cut to the largest int for the hook
        // alone.
        double asked;
        double stored;
        double read;
        int hooked;
    } cases[] = { { 12.7, 12.7, 12.0, 12 }, { 2.0, 5.0, 5.0, 2 }, { -40.0, 5.0, 5.0, 0 },
        { qQNaN(), 5.0, 5.0, 0 }, { 1e12, 1e12, 1e12, most } };
    for (const auto& c : cases) {
        section.hooked.clear();
        spy.rows.clear();
        section.SetRowHeight(1, c.asked, true);
        EXPECT_DOUBLE_EQ(section.GetRowRecord(1).height, c.stored) << c.asked;
        EXPECT_TRUE(section.GetRowRecord(1).userSized) << c.asked;
        EXPECT_DOUBLE_EQ(section.GetRowHeight(1), c.read) << c.asked;
        EXPECT_EQ(section.hooked, (QVector<QPair<int, int>> { { 1, c.hooked } })) << c.asked;
        // The cases -40 and NaN store 5 over a 5 that is already there, yet the hook and the event
        // still come once each.
        EXPECT_EQ(spy.rows, QVector<int> { 1 }) << c.asked;
    }
    EXPECT_TRUE(section.HasVariableRowHeights());
    // Rows outside the counts are ignored; heights outside read 0.
    section.SetRowHeight(3, 40.0, false);
    // Row 3 is one past the last of three rows, so the resize above made no record that could be
    // read here.
    EXPECT_EQ(section.GetRowHeight(3), 0.0);
    EXPECT_EQ(section.GetRowHeight(-1), 0.0);
    section.ResetRowHeights();
    EXPECT_FALSE(section.HasVariableRowHeights());
    EXPECT_DOUBLE_EQ(section.GetRowHeight(1), ExpectedDefaultRowHeight());
}

// Rows resized one by one in one turn ask for one repaint, which still covers the whole section, and
// a resize in any later turn asks again.
TEST(ZTableSectionGeometryTest, RowResizesRepaintTheSectionInEveryTurnThatHasOne)
{
    QGraphicsScene scene;
    // The scene owns the section once it is added and deletes it, so the test does not.
    auto* section = new TestTableSection;
    section->resize(200, 400);
    section->AppendColumns(2);
    section->AppendRows(20);
    scene.addItem(section);
    QList<QRectF> changed;
    // The connection ends with this object. Declared after the list, it is destroyed before it, so
    // the lambda cannot append to a list that is gone.
    QObject listening;
    QObject::connect(&scene, &QGraphicsScene::changed, &listening,
        [&changed](const QList<QRectF>& parts) { changed += parts; });
    // Delivers the changes caused by building the scene, so they are not counted for the first
    // turn.
    QCoreApplication::processEvents();
    for (const int rows : { 20, 1, 0, 3 }) {
        changed.clear();
        // Each height differs from the one the row had: row 0 gets 30, then 11, then 13. No resize
        // in this test leaves its row unchanged.
        for (int r = 0; r < rows; ++r)
            section->SetRowHeight(r, 10 + r + rows, false);
        QCoreApplication::processEvents();
        // The scene may report the area in several parts, so they are united before the
        // comparison. In the turn without resizes the union stays null and contains nothing.
        QRectF reported;
        for (const QRectF& part : qAsConst(changed))
            reported |= part;
        EXPECT_EQ(reported.contains(section->sceneBoundingRect()), rows > 0) << rows << " rows";
    }
}

TEST(ZTableSectionGeometryTest, ColumnWidthsFollowTheSharingAndStretchingRules)
{
    const struct
    {
        // Each case starts from two columns of 50 in a section 100 wide, which does not fit itself
        // to its columns.
        const char* name;
        std::function<void(TestTableSection&)> act;
        QVector<double> widths;
    } cases[] = {
        { "widening gives up the next column's width",
            [](TestTableSection& s) {
                // The pair keeps adding up to 100, so a first column of 90 leaves 10 for the
                // second.
                s.SetColumnWidth(0, 60, false);
                s.SetColumnWidth(0, 90, false);
            },
            { 90, 10 } },
        { "the next column keeps its minimum",
            [](TestTableSection& s) {
                // 98 would leave the next column 2, which is below the minimum of 5, so the
                // widening stops at 95.
                s.SetColumnWidth(0, 60, false);
                s.SetColumnWidth(0, 98, false);
            },
            { 95, 5 } },
        { "the last column has no neighbour to share with",
            [](TestTableSection& s) { s.SetColumnWidth(1, 70, false); }, { 50, 70 } },
        { "three equal columns share the width",
            [](TestTableSection& s) {
                // The last column is expected to take what the others leave, 100 - 2 * (100 / 3),
                // so that the widths fill the section exactly.
                s.AppendColumns(1);
                s.resize(100, 50);
            },
            { 100.0 / 3, 100.0 / 3, 100 - 2 * (100.0 / 3) } },
        { "a user-sized column keeps the proportions",
            [](TestTableSection& s) {
                s.AppendColumns(1);
                const double widths[] = { 20, 30, 50 };
                for (int c = 0; c < 3; ++c) {
                    ZTableSupport::ColumnRecord record;
                    record.width = widths[c];
                    // Column 0 alone is marked as sized by the user. Doubling the section from 100
                    // to 200 then scales all three widths alike, 20, 30, 50 to 40, 60, 100,
                    // instead of evening them out.
                    record.userSized = c == 0;
                    s.SetColumnRecord(c, record);
                }
                s.resize(200, 50);
            },
            { 40, 60, 100 } },
    };
    for (const auto& c : cases) {
        TestTableSection section;
        section.resize(100, 50);
        section.AppendColumns(2);
        section.AppendRows(1);
        c.act(section);
        ExpectWidths(section, c.widths, c.name);
    }
}

TEST(ZTableSectionGeometryTest, SectionFittingItsColumnsStoresTheMinimumAndGrowsWithThem)
{
    TestTableSection section(false, true);
    section.AppendColumns(3);
    // Three columns at the default width of 50.
    EXPECT_DOUBLE_EQ(section.size().width(), 150.0);
    section.SetColumnWidth(1, 3, true);
    section.SetColumnWidth(2, -10, false);
    // A section that fits its columns does not share: column 0 keeps 50 while the others fall to
    // the minimum, and the section shrinks to 50 + 5 + 5 = 60.
    ExpectWidths(section, { 50, 5, 5 }, "minimum");
    EXPECT_TRUE(section.IsColumnUserSized(1));
    EXPECT_TRUE(section.IsAnyColumnUserSized());
    EXPECT_DOUBLE_EQ(section.size().width(), 60.0);
    // A width for a column that does not exist is ignored and does not create the column.
    section.SetColumnWidth(7, 80, false);
    EXPECT_EQ(section.GetColumnCount(), 3);
}

TEST(ZTableSectionGeometryTest, LinkedHeaderReportsTheContentsCountsAndWidths)
{
    TestTableSection content(false, true);
    TestTableSection header(true, false);
    // These seven columns of its own are hidden by the link: from then on the header answers with
    // the content's three.
    header.AppendColumns(7);
    header.SetColumnNeighbour(&content, false);
    content.AppendColumns(3);
    content.SetColumnWidth(1, 80, true);
    EXPECT_EQ(header.GetColumnCount(), 3);
    ExpectWidths(header, { 50, 80, 50 }, "header");
    // Widths set through the header land on the content section.
    header.SetColumnWidth(2, 30, false);
    EXPECT_DOUBLE_EQ(content.GetColumnWidth(2), 30.0);
    // The content's columns start at 0, 50 and 130, so x = 100 falls in column 1.
    EXPECT_EQ(header.GetCellAt(QPointF(100, 5)).column, 1);
}

TEST(ZTableSectionGeometryTest, CellAtAndCellRectAreInverse)
{
    // Rows of one height and rows with heights of their own are placed in different ways, so the
    // whole check runs once for each.
    for (const bool variable : { false, true }) {
        TestTableSection section(true, true);
        section.AppendColumns(4);
        section.AppendRows(6);
        if (variable) {
            for (int r = 0; r < 6; ++r)
                section.SetRowHeight(r, 10 + 7 * r, false);
        }
        section.SetColumnWidth(2, 75, false);
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 4; ++c) {
                const QRectF rect = section.ComputeCellRect(r, c);
                EXPECT_EQ(section.GetCellAt(rect.center()), Cell(r, c)) << variable;
                // Half a pixel inside the corner shows that the hit test and the rectangle agree
                // at the cell's edge as well as at its centre.
                EXPECT_EQ(section.GetCellAt(rect.topLeft() + QPointF(0.5, 0.5)), Cell(r, c)) << variable;
            }
        }
        // A point past the right edge has no column, which reads -1; a row or column at its count
        // has a null rectangle.
        EXPECT_EQ(section.GetCellAt(QPointF(section.GetGridRect().right() + 1, 1)).column, -1);
        EXPECT_TRUE(section.ComputeCellRect(6, 0).isNull());
        EXPECT_TRUE(section.ComputeCellRect(0, 4).isNull());
        // The width is 50 + 50 + 75 + 50 = 225, and the height ends at the bottom of the last row.
        EXPECT_EQ(section.GetGridRect().size(), QSizeF(225, section.ComputeCellRect(5, 0).bottom()));
    }
}

TEST(ZTableSectionGeometryTest, PointLeftOfTheGridIsUnderTheCompanionOnlyWhenItShowsThere)
{
    TestTableSection section;
    section.AppendColumns(2);
    section.AppendRows(2);
    EXPECT_EQ(section.GetCellAt(QPointF(-10, 5)).column, -1);
    TestTableSection companion(false, true);
    companion.AppendColumns(1);
    section.SetCompanionSection(&companion);
    // Column -3 stands for the companion, which lies to the left of the grid over its own width,
    // here from -50 to 0. Further left, or with the companion hidden, the answer is -1.
    EXPECT_EQ(section.GetCellAt(QPointF(-10, 5)).column, -3);
    EXPECT_EQ(section.GetCellAt(QPointF(-60, 5)).column, -1); // beyond the companion's 50
    companion.hide();
    EXPECT_EQ(section.GetCellAt(QPointF(-10, 5)).column, -1);
}

TEST(ZTableSectionGeometryTest, VisibleRowsCountWholeAndPartialRows)
{
    const double h = ExpectedDefaultRowHeight();
    TestTableSection section;
    section.AppendColumns(1);
    section.AppendRows(100);
    // Half a row fits: counted whole there is no visible row, -1, but counted in part there is row
    // 0.
    section.resize(50, h / 2);
    EXPECT_EQ(section.GetLastVisibleRow(false), -1);
    EXPECT_EQ(section.GetLastVisibleRow(true), 0);

    for (const bool variable : { false, true }) {
        // Whole-pixel heights through the sums, or the default height by multiplication.
        const double rowHeight = variable ? 20.0 : h;
        if (variable) {
            for (int r = 0; r < 100; ++r)
                section.SetRowHeight(r, rowHeight, false);
        }
        // Together with the scroll below, the view covers rows 10.5 to 14.2. Rows 10 and 14 show
        // in part and rows 11 to 13 in full, which gives the three visible rows.
        section.resize(50, 3.7 * rowHeight);
        section.Scroll(QPointF(0, -10.5 * rowHeight));
        EXPECT_EQ(section.GetFirstVisibleRow(true), 10) << variable;
        EXPECT_EQ(section.GetFirstVisibleRow(false), 11) << variable;
        EXPECT_EQ(section.GetLastVisibleRow(true), 14) << variable;
        EXPECT_EQ(section.GetLastVisibleRow(false), 13) << variable;
        EXPECT_EQ(section.GetVisibleRowCount(), 3) << variable;
        // The offset is absolute, not added to the last one. The view now reaches past row 99, so
        // both answers stop at the last row.
        section.Scroll(QPointF(0, -98 * rowHeight));
        EXPECT_EQ(section.GetLastVisibleRow(true), 99) << variable;
        EXPECT_EQ(section.GetLastVisibleRow(false), 99) << variable;
        // Back to the top, because the next pass resizes the section and scrolls it anew.
        section.Scroll(QPointF());
    }
}

TEST(ZTableSectionGeometryTest, BordersAreHitWithinTheirTolerance)
{
    TestTableSection section(true, true);
    section.AppendColumns(3);
    section.AppendRows(3);
    // The widths 30, 50 and 50 put the borders at 30, 80 and 130. A border has the number of the
    // column to its right, so 31.5 hits border 1, and the right edge of the last column is border
    // 3.
    section.SetColumnWidth(0, 30, false);
    int border = -1;
    EXPECT_TRUE(section.HitColumnBorder(QPointF(31.5, 5), border));
    EXPECT_EQ(border, 1);
    EXPECT_TRUE(section.HitColumnBorder(QPointF(130, 5), border));
    EXPECT_EQ(border, 3);
    EXPECT_FALSE(section.HitColumnBorder(QPointF(55, 5), border));
    section.SetRowHeight(1, 40, false);
    const double y = section.ComputeCellRect(2, 0).top();
    // With a tolerance of 4, a point 3 below the border hits it and one 5 below does not. Border 2
    // is the top of row 2.
    EXPECT_TRUE(section.HitRowBorder(QPointF(5, y + 3), 4, border));
    EXPECT_EQ(border, 2);
    EXPECT_FALSE(section.HitRowBorder(QPointF(5, y + 5), 4, border));
}

TEST(ZTableSectionGeometryTest, VariableHeightsAgreeWithTheLinearSums)
{
    TestTableSection section(true, false);
    section.AppendColumns(1);
    const int rows = 10000;
    section.AppendRows(rows);
    // The fixed seed gives the same heights and points in every run, so a failure can be repeated.
    QRandomGenerator random(175);
    QVector<double> heights(rows);
    for (int r = 0; r < rows; ++r) {
        heights[r] = random.bounded(5, 60);
        // The quarter is cut off when the height is read, so the expected sums are built from
        // whole numbers.
        section.SetRowHeight(r, heights[r] + 0.25, false);
    }
    // A structural change after the heights: the sums must follow the remapped records.
    section.InsertRows(100, 1);
    // The array follows the section step by step. The removal at 5000 counts rows after the
    // insertion, so swapping the two would drop other rows.
    heights.insert(100, section.GetDefaultRowHeight());
    section.RemoveRows(5000, 2);
    heights.remove(5000, 2);
    QVector<double> tops(heights.size() + 1, 0.0);
    for (int r = 0; r < heights.size(); ++r)
        tops[r + 1] = tops[r] + heights[r];
    for (int r = 0; r < heights.size(); ++r) {
        const QRectF rect = section.ComputeCellRect(r, 0);
        ASSERT_NEAR(rect.top(), tops[r], 1e-6) << r;
        ASSERT_EQ(rect.height(), heights[r]) << r;
        // The exact top of a row belongs to that row, not to the one above it.
        ASSERT_EQ(section.GetCellAt(QPointF(1, tops[r])).row, r);
    }
    for (int i = 0; i < 10000; ++i) {
        const double y = random.bounded(tops.last());
        // The last top not above y gives the row. With tops 0, 10, 30 and y = 10, upper_bound
        // finds 30 at index 2, and one less is row 1.
        const int expected = int(std::upper_bound(tops.begin(), tops.end(), y) - tops.begin()) - 1;
        ASSERT_EQ(section.GetCellAt(QPointF(1, y)).row, expected) << y;
    }
    EXPECT_NEAR(section.GetGridRect().height(), tops.last(), 1e-6);
    EXPECT_NEAR(section.size().height(), tops.last(), 1e-6);
    EXPECT_EQ(section.GetCellAt(QPointF(1, tops.last() + 1)).row, -1);
}

// Heights changed one at a time, in batches of every size and through either of two row-linked
// sections, with questions in between: the fitted height after every change, and the places, hit
// tests (also under the companion) and row borders of both sections after each batch and after a
// structural change while changes wait.
TEST(ZTableSectionGeometryTest, QuestionsBetweenRowResizesAnswerLikeTheLinearSums)
{
    TestTableSection content(true, false);
    TestTableSection index(true, false);
    TestTableSection companion(false, true);
    content.AppendColumns(2);
    index.AppendColumns(1);
    companion.AppendColumns(1);
    // The index section now shows the content's rows, including those appended afterwards, and a
    // height set through either is seen by both.
    index.SetRowNeighbour(&content, false);
    content.SetCompanionSection(&companion);
    const int rows = 3000;
    content.AppendRows(rows);
    std::vector<double> heights(rows, content.GetDefaultRowHeight());
    // Carried along by differences, so the fitted height can be checked after every change without
    // adding up 3000 rows each time.
    double total = rows * content.GetDefaultRowHeight();
    // An ASSERT in here ends the lambda and not the test, which is why the callers look at
    // HasFatalFailure.
    const auto expectPlaces = [&](const char* when) {
        std::vector<double> tops(heights.size() + 1, 0.0);
        for (std::size_t r = 0; r < heights.size(); ++r)
            tops[r + 1] = tops[r] + heights[r];
        for (int r = 0; r < int(heights.size()); ++r) {
            for (const TestTableSection* section : { &content, &index }) {
                const QRectF rect = section->ComputeCellRect(r, 0);
                ASSERT_NEAR(rect.top(), tops[size_t(r)], 1e-6) << when << " row " << r;
                ASSERT_EQ(rect.height(), heights[size_t(r)]) << when << " row " << r;
                if (heights[size_t(r)] > 0)
                    ASSERT_EQ(section->GetCellAt(QPointF(1, tops[size_t(r)] + 0.5)).row, r)
                        << when << " row " << r;
            }
        }
        // The top of the middle row, asked left of the grid: the companion answers with column -3,
        // but the row still comes from the content's heights.
        const double y = tops[heights.size() / 2];
        EXPECT_EQ(content.GetCellAt(QPointF(-10, y)), Cell(int(heights.size() / 2), -3)) << when;
        int border = -1;
        // One below the top of the middle row is within the tolerance of 2, and the border has
        // that row's number.
        EXPECT_TRUE(index.HitRowBorder(QPointF(5, y + 1), 2, border)) << when;
        EXPECT_EQ(border, int(heights.size() / 2)) << when;
        EXPECT_NEAR(index.GetGridRect().height(), tops.back(), 1e-6) << when;
    };
    QRandomGenerator random(175);
    for (const int batch : { 1, 5, rows, 2, 700, 3 }) {
        for (int i = 0; i < batch; ++i) {
            // The batch as large as the row count resizes every row once in order; the others pick
            // rows at random and may hit one twice.
            const int row = batch == rows ? i : int(random.bounded(rows));
            const double asked = random.bounded(0, 50) + 0.5;
            (i % 2 ? index : content).SetRowHeight(row, asked, false);
            // The expected height is the whole part, at least 5: 12.5 gives 12, and 0.5 gives 5.
            const double height = std::max(std::trunc(asked), 5.0);
            total += height - heights[size_t(row)];
            heights[size_t(row)] = height;
            ASSERT_NEAR(content.size().height(), total, 1e-6) << batch << " change " << i;
            ASSERT_NEAR(index.GetGridRect().height(), total, 1e-6) << batch << " change " << i;
        }
        expectPlaces("after a batch");
        if (HasFatalFailure())
            return;
    }
    // These two resizes are not followed by a question before the insertion, so the section has to
    // carry them over to the moved rows, 22 and 2002.
    content.SetRowHeight(20, 33, false);
    content.SetRowHeight(2000, 34, false);
    content.InsertRows(10, 2);
    heights[20] = 33;
    heights[2000] = 34;
    heights.insert(heights.begin() + 10, 2, content.GetDefaultRowHeight());
    // Row 11 is one of the two rows just inserted. Its height is set before the removal that moves
    // it to row 10.
    content.SetRowHeight(11, 7, true);
    heights[11] = 7;
    content.RemoveRows(0, 1);
    heights.erase(heights.begin());
    expectPlaces("after structural changes");
}

// Rows resized one by one while the sums wait (and go stale), mixed with what changes heights
// without a resize: a data reference that makes a record at the record's own default height, a
// font that changes the height of the rows without records, new rows and a reset. Every resize is
// seen at once by the fitted height, the grid, the row's height and the event; places, hit tests
// and the grid agree with the linear sums after every step.
TEST(ZTableSectionGeometryTest, RowResizesAreSeenAtOnceWhileTheSumsWait)
{
    TestTableSection section(true, false);
    section.AppendColumns(1);
    int rows = 2000;
    section.AppendRows(rows);
    RowSpy spy;
    section.RowResizedEvent.AddHandler(ZOneArgDelegate(&spy, &RowSpy::OnRow));
    // The stored height of each row's record; NaN without one.
    std::vector<double> own(size_t(rows), qQNaN());
    const auto heightOf = [&](int r) {
        const double stored = own[size_t(r)];
        // NaN is not equal to itself, so the comparison fails exactly for rows without a record,
        // and these take the section's current default height. Calling it again after a font
        // change gives the new height.
        return stored == stored ? std::trunc(stored) : section.GetDefaultRowHeight();
    };
    const auto total = [&] {
        double sum = 0.0;
        for (int r = 0; r < rows; ++r)
            sum += heightOf(r);
        return sum;
    };
    double expectedTotal = total();
    const auto resize = [&](int r, double asked) {
        spy.rows.clear();
        // The old height is taken off before own is overwritten below; in the other order the
        // difference would always be 0.
        expectedTotal += std::max(std::trunc(asked), 5.0) - heightOf(r);
        // Keeps the fraction as the record does: 10.5 is stored and heightOf cuts it to 10.
        own[size_t(r)] = std::max(asked, 5.0);
        section.SetRowHeight(r, asked, false);
        ASSERT_EQ(section.GetRowHeight(r), heightOf(r)) << r;
        ASSERT_NEAR(section.size().height(), expectedTotal, 1e-6) << r;
        ASSERT_NEAR(section.GetGridRect().height(), expectedTotal, 1e-6) << r;
        // One resize gives one event, for the resized row and no other.
        ASSERT_EQ(spy.rows, QVector<int> { r });
    };
    const auto expectPlaces = [&](const char* step) {
        double top = 0.0;
        for (int r = 0; r < rows; ++r) {
            ASSERT_NEAR(section.ComputeCellRect(r, 0).top(), top, 1e-6) << step << " row " << r;
            ASSERT_EQ(section.GetCellAt(QPointF(1, top + 0.5)).row, r) << step << " row " << r;
            top += heightOf(r);
        }
        // A data reference refits nothing: the next resize does.
        EXPECT_NEAR(section.GetGridRect().height(), top, 1e-6) << step;
        // Steps such as new rows or a font change the sum without going through resize, so the
        // running total is set again from the full sum.
        expectedTotal = top;
    };
    QRandomGenerator random(1750);
    // The steps share one section and one array, and each builds on what the steps before it left,
    // so their order matters.
    const struct
    {
        const char* name;
        std::function<void()> step;
    } steps[] = {
        { "every row once",
            [&] {
                // An ASSERT that fails inside resize returns just from that lambda, so the loop
                // has to check for it or it would report thousands of rows.
                for (int r = 0; r < rows && !testing::Test::HasFatalFailure(); ++r)
                    resize(r, 10 + r % 30 + 0.5);
            } },
        { "every row again",
            [&] {
                for (int r = 0; r < rows && !testing::Test::HasFatalFailure(); ++r)
                    resize(r, 40 - r % 30 + 0.25);
            } },
        { "new rows",
            [&] {
                section.InsertRows(5, 3);
                // Rows inserted get no record, so NaN goes in at the same place. Rows 5 to 7 are
                // then the ones without a height of their own, which the next steps use.
                own.insert(own.begin() + 5, 3, qQNaN());
                rows += 3;
            } },
        { "a data reference makes a record",
            [&] {
                ZTableSupport::CellInfo info;
                info.tag = 3;
                section.SetRowInfo(6, info);
                // Storing data for row 6 creates its record, and with it the height a fresh record
                // carries. From here the row no longer follows the section's default height.
                own[6] = ZTableSupport::RowRecord().height;
            } },
        { "resizes of rows with and without records",
            [&] {
                // Row 6 has a record made by the data reference, rows 5 and 7 have none, 6 comes a
                // second time, and 1000 was resized before.
                for (const int r : { 6, 5, 7, 6, 1000 })
                    resize(r, random.bounded(0, 60) + 0.5);
            } },
        { "a larger font", [&] { section.SetFont(QFont(QStringLiteral("DejaVu Sans"), 14)); } },
        { "resizes after the font",
            [&] {
                section.InsertRows(0, 1);
                own.insert(own.begin(), qQNaN());
                rows += 1;
                // The row just inserted adds its default height without a resize, so the total is
                // counted anew before resize adds differences to it.
                expectedTotal = total();
                for (int i = 0; i < 300 && !testing::Test::HasFatalFailure(); ++i)
                    resize(int(random.bounded(rows)), random.bounded(0, 60) + 0.5);
                resize(0, 33);
            } },
        { "a reset",
            [&] {
                section.ResetRowHeights();
                // A reset takes away every row's own height, so each falls back to the default.
                std::fill(own.begin(), own.end(), qQNaN());
                expectedTotal = total();
                // Row 3 is resized first without a height of its own and then, the second time,
                // with one.
                for (const int r : { 3, 4, 3 })
                    resize(r, random.bounded(0, 60) + 0.5);
            } },
    };
    for (const auto& step : steps) {
        step.step();
        if (HasFatalFailure())
            return;
        expectPlaces(step.name);
        if (HasFatalFailure())
            return;
    }
}

// A resized row changes how many rows show, and the scroll bar follows at once.
TEST(ZTableSectionGeometryTest, ResizedRowsUpdateTheScrollBar)
{
    TestTableSection section;
    section.AppendColumns(1);
    section.AppendRows(40);
    // This section does not fit itself to its rows, so its height stays 200 whatever the rows add
    // up to.
    section.resize(50, 200);
    QScrollBar bar(Qt::Vertical);
    section.SetScrollBar(&bar);
    for (const double height : { 20.0, 40.0, 10.0 }) {
        for (int r = 0; r < 40; ++r)
            section.SetRowHeight(r, height, false);
        // Rows of 20 give a page of 10 and a maximum of 30, rows of 40 give 5 and 35, and rows of
        // 10 give 20 and 20.
        const int visible = int(200 / height);
        EXPECT_EQ(bar.pageStep(), visible) << height;
        EXPECT_EQ(bar.maximum(), 40 - visible) << height;
    }
}

// Rows resized one by one until a resize has nothing to do but store and tell; then a scroll bar, a
// cell widget and shared rows come in, and the next resizes take their steps again.
TEST(ZTableSectionGeometryTest, RowResizesTakeTheStepsThatComeToHaveWorkAgain)
{
    ResizeHookedSection section;
    section.AppendColumns(2);
    section.AppendRows(40);
    section.resize(100, 200);
    RowSpy spy;
    section.RowResizedEvent.AddHandler(ZOneArgDelegate(&spy, &RowSpy::OnRow));
    for (int r = 0; r < 40; ++r)
        section.SetRowHeight(r, 20.5, false);
    EXPECT_EQ(spy.rows.size(), 40);
    EXPECT_EQ(section.hooked.size(), 40);
    // The hook gets 20 for an asked 20.5, and the rows add up to 40 * 20 = 800.
    EXPECT_EQ(section.hooked.back(), qMakePair(39, 20));
    EXPECT_EQ(section.GetGridRect().height(), 800);

    // Resizes that stay idle follow the row count: none past the rows left, the new rows resized.
    section.RemoveRows(30, 10);
    // With 30 rows left, row 35 does not exist: no event comes, and its record reads like a fresh
    // one.
    section.SetRowHeight(35, 50, false);
    EXPECT_EQ(spy.rows.size(), 40);
    EXPECT_EQ(section.GetRowRecord(35).height, ZTableSupport::RowRecord().height);
    section.InsertRows(30, 10);
    section.SetRowHeight(39, 21, false);
    // The event count carries on from 40, as the refused resize added nothing.
    EXPECT_EQ(spy.rows.size(), 41);
    EXPECT_EQ(section.GetRowHeight(39), 21);
    double total = 0.0;
    for (int r = 0; r < 40; ++r)
        total += section.GetRowHeight(r);
    EXPECT_EQ(section.GetGridRect().height(), total);

    QScrollBar bar(Qt::Vertical);
    section.SetScrollBar(&bar);
    for (int r = 0; r < 40; ++r)
        section.SetRowHeight(r, 40, false);
    // Rows of 40 in a height of 200 show 5 at a time, which leaves 40 - 5 = 35 to scroll.
    EXPECT_EQ(bar.pageStep(), 5);
    EXPECT_EQ(bar.maximum(), 35);
    section.SetScrollBar(nullptr);

    auto* widget = new QGraphicsWidget;
    widget->resize(10, 6);
    section.SetCellWidget(3, 1, widget, true);
    section.SetRowHeight(0, 10, true);
    // Row 0 shrinks from 40 to 10, so row 3 moves up by 30, and the widget has to move with its
    // cell.
    EXPECT_EQ(widget->geometry().center(), section.ComputeCellRect(3, 1).center());
    EXPECT_TRUE(section.GetRowRecord(0).userSized);

    TestTableSection owner;
    owner.AppendColumns(1);
    owner.AppendRows(40);
    section.SetRowNeighbour(&owner, false);
    section.SetRowHeight(2, 33, false);
    EXPECT_EQ(owner.GetRowHeight(2), 33);
    EXPECT_EQ(section.GetRowHeight(2), 33);
    // The count was already 40 + 1 + 40 + 1 = 82 before the link. A resize through the link lands
    // on the owner, and neither this section's event nor its hook runs for it.
    EXPECT_EQ(spy.rows.size(), 82);
    EXPECT_EQ(section.hooked.size(), 82);
    // The owner is declared after the section and so destroyed before it. Unlinking first keeps
    // the section from holding a link to a section that is gone.
    section.SetRowNeighbour(nullptr, false);
}

TEST(ZTableSectionGeometryTest, ClearingACellDeletesWhatItOwns)
{
    TestTableSection section;
    section.AppendColumns(2);
    section.AppendRows(2);
    // A QPointer turns null when its object is deleted, which is how the test sees the deletion
    // without touching freed memory.
    QPointer<QGraphicsWidget> owned = new QGraphicsWidget;
    auto kept = std::make_unique<QGraphicsWidget>();
    QPointer<QObject> object = new QObject;
    section.SetCellWidget(0, 0, owned, true);
    section.SetCellObject(0, 0, object, true);
    section.SetCellText(0, 0, QStringLiteral("x"));
    // The last argument false leaves ownership with the caller: clearing the cell forgets the
    // widget but must not delete it.
    section.SetCellWidget(1, 1, kept.get(), false);
    EXPECT_EQ(owned->parentItem(), &section);
    section.ClearCell(0, 0);
    section.ClearCell(1, 1);
    // No events are processed in between, so the deletion has to happen within ClearCell itself.
    EXPECT_TRUE(owned.isNull());
    EXPECT_TRUE(object.isNull());
    EXPECT_EQ(section.GetCellWidget(0, 0), nullptr);
    EXPECT_EQ(section.GetCellText(0, 0), QString());
    EXPECT_EQ(section.GetCellWidget(1, 1), nullptr);
    // A graphics item deletes its children with itself. Without a parent the widget belongs to the
    // unique_ptr alone.
    kept->setParentItem(nullptr);
}

TEST(ZTableSectionGeometryTest, CellWidgetSitsInTheCentreOfItsCell)
{
    TestTableSection section(true, true);
    section.AppendColumns(2);
    section.AppendRows(2);
    auto* widget = new QGraphicsWidget;
    widget->resize(10, 6);
    section.SetCellWidget(1, 1, widget, true);
    EXPECT_EQ(widget->geometry().center(), section.ComputeCellRect(1, 1).center());
    // Widening column 0 from 50 to 80 shifts column 1 by 30, and the widget has to follow although
    // its own column was not resized.
    section.SetColumnWidth(0, 80, false);
    EXPECT_EQ(widget->geometry().center(), section.ComputeCellRect(1, 1).center());
    // For a cell with a widget, the widget's size stands in for the text size.
    EXPECT_EQ(section.GetCellTextSize(1, 1), QSizeF(10, 6));
}

TEST(ZTableSectionGeometryTest, TextSizesFitColumnsAndRows)
{
    TestTableSection section(true, true);
    section.AppendColumns(2);
    section.AppendRows(3);
    const QString longText = QStringLiteral("a rather long text");
    section.SetCellText(2, 1, longText);
    const QFontMetricsF metrics(section.GetFont());
    // The pair holds the width, with 2 added to the text's own, and the row where the widest cell
    // was found.
    EXPECT_EQ(section.GetWidestCellInColumn(1), qMakePair(metrics.boundingRect(longText).width() + 2, 2));
    // An empty cell still has a size: 5 wide and the default row height less 10 high.
    EXPECT_EQ(section.GetCellTextSize(0, 0), QSizeF(5, ExpectedDefaultRowHeight() - 10));
    section.FitColumnToContents(1, 4);
    // The margin of 4 counts on both sides, which gives the 8.
    EXPECT_DOUBLE_EQ(section.GetColumnWidth(1), metrics.boundingRect(longText).width() + 2 + 8);
    section.FitRowToContents(2, 3);
    // The empty cell (2, 0) counts as well, so the row is at least as high as an empty cell plus 3
    // above and 3 below.
    const double tallest = std::max(metrics.boundingRect(longText).height(), ExpectedDefaultRowHeight() - 10);
    EXPECT_DOUBLE_EQ(section.GetRowRecord(2).height, tallest + 6);
    EXPECT_FALSE(section.GetRowRecord(2).userSized);
}

TEST(ZTableSectionGeometryTest, RestoredColumnKeepsItsCurrentInput)
{
    TestTableSection section(false, true);
    section.AppendColumns(2);
    ZTableSupport::ColumnRecord record;
    record.width = 70;
    record.userSized = true;
    record.format.alignmentMode = 3;
    record.info.inputIndex = 4;
    section.SetColumnRecord(1, record);
    // The caller owns the memento, and it keeps the column as it was at this moment, whatever is
    // written to the column afterwards.
    std::unique_ptr<ZTableSupport::ColumnMemento> memento(section.GetColumnMemento(1));
    EXPECT_EQ(memento->column, 1);
    record = ZTableSupport::ColumnRecord();
    record.info.inputIndex = 9;
    section.SetColumnRecord(1, record);
    section.SetColumnMemento(*memento);
    const ZTableSupport::ColumnRecord restored = section.GetColumnRecord(1);
    EXPECT_DOUBLE_EQ(restored.width, 70);
    EXPECT_TRUE(restored.userSized);
    EXPECT_EQ(restored.format.alignmentMode, 3);
    // Width, user mark and format come back from the memento, but the input index stays at the 9
    // set after it was taken. The lookup by index has to agree: 9 finds column 1 and 4 finds
    // nothing.
    EXPECT_EQ(restored.info.inputIndex, 9);
    EXPECT_EQ(section.FindColumnByInputIndex(9), 1);
    EXPECT_EQ(section.FindColumnByInputIndex(4), -1);
}

TEST(ZTableSectionGeometryTest, ColumnsBeyondTheKeyRuleAreRefusedWithALogLine)
{
    LogCapture log;
    TestTableSection section(false, true);
    // Too many columns are refused as a whole, not cut down to 500, so the count stays 0.
    section.InsertColumns(0, 501);
    EXPECT_EQ(section.GetColumnCount(), 0);
    section.AppendColumns(500);
    EXPECT_EQ(section.GetColumnCount(), 500);
    section.AppendColumns(1);
    EXPECT_EQ(section.GetColumnCount(), 500);
    // With 500 columns the last one is 499, so text for column 500 is refused and leaves no cell
    // behind.
    section.SetCellText(0, 500, QStringLiteral("lost"));
    EXPECT_EQ(section.GetCellText(0, 500), QString());
    EXPECT_TRUE(section.GetCells().isEmpty());
    // Three calls were refused: the insertion of 501, the one column beyond 500 and the text.
    EXPECT_GE(log.Count(QStringLiteral("at most 500 columns")), 3);
    // Negative counts change nothing.
    section.InsertRows(0, -3);
    section.AppendColumns(-2);
    EXPECT_EQ(section.GetRowCount(), 0);
    EXPECT_EQ(section.GetColumnCount(), 500);
}

TEST(ZTableSectionGeometryTest, AutomaticRowHeightsFollowTheTallestTextAndTheFont)
{
    TestTableSection section(true, true);
    section.AppendColumns(2);
    section.AppendRows(3);
    ZTableSupport::CellFormat wrapped;
    wrapped.wordWrap = true;
    section.SetColumnFormat(1, wrapped);
    section.SetCellText(1, 1, QStringLiteral("several words that wrap in a narrow column"));
    section.SetAutoRowHeight(true);
    const double wrappedHeight = section.GetCellTextSize(1, 1).height();
    const double plainHeight = section.GetDefaultRowHeight() - 10;
    EXPECT_GT(wrappedHeight, plainHeight);
    // The row takes its tallest cell plus 10, cut to a whole number; row 0 has no text and gets
    // the default height, cut the same way.
    EXPECT_EQ(section.GetRowHeight(1), std::trunc(wrappedHeight + 10));
    EXPECT_EQ(section.GetRowHeight(0), std::trunc(plainHeight + 10));

    const double before = section.GetDefaultRowHeight();
    section.SetFont(QFont(QStringLiteral("DejaVu Sans"), 16));
    EXPECT_GT(section.GetDefaultRowHeight(), before);
    // Automatic heights are worked out again for the new font without a further call, and the
    // fitted section follows the grid.
    EXPECT_EQ(section.GetRowHeight(0), std::trunc(section.GetDefaultRowHeight()));
    EXPECT_DOUBLE_EQ(section.size().height(), section.GetGridRect().height());
}
