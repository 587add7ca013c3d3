/*
 * Checks a summary that keeps row blocks' extremes and reduces a range of rows to a few vertices
 * per pixel column. The tests build a deterministic Series, hand it to Extend through a callback,
 * then call Reduce with a column mapping and compare the vertices with a plain row-by-row scan.
 * Extend takes the total row count, not the number of rows added, so growing series call it again
 * with a larger total. Further tests cover cutting and extending again, the flag for x values that
 * never step back, marked rows, and values at the edge of double precision.
 */
#include "_OrvikGUILib/CrossPlatform/plot/model/ZColumnMinMaxSummary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace {

// Plain column data behind the callbacks the summary reads through. The lambdas from Reader and
// View capture this object by pointer, so a Series must outlive them and stay where it is while
// they are in use.
struct Series
{
    std::vector<double> mX;
    std::vector<double> mY;

    // Row indices to be flagged; they are handed out through Reader, while View has no way to pass
    // marks.
    std::vector<qint64> mMarkedRows;

    // Copies up to count rows starting at first into the caller's buffers and returns how many
    // were copied. The size is read at call time, so rows added to the vectors after the lambda
    // was made are seen too.
    ZColumnMinMaxSummary::RowReader Reader() const
    {
        return [this](qint64 first, int count, double* x, double* y, quint8* marks) {
            const qint64 rows = qint64(mX.size());
            // A request past the end is cut to the rows left: with 100 rows, first 64 and count 64
            // give 36, and first 100 gives 0.
            const int n = int(std::max<qint64>(0, std::min<qint64>(count, rows - first)));
            std::copy(mX.begin() + first, mX.begin() + first + n, x);
            std::copy(mY.begin() + first, mY.begin() + first + n, y);
            for (qint64 row : mMarkedRows) {
                // The marks buffer may be null when the caller wants no marks. Only ones are
                // written, so entries of unmarked rows keep what the caller put there.
                if (marks && row >= first && row < first + n)
                    marks[row - first] = 1;
            }
            return n;
        };
    }
    // The rows where they are held, as a series kept in memory hands them over.
    ZColumnMinMaxSummary::RowView View() const
    {
        // No row is copied: the pointers lead into the vectors and hold only until those are
        // resized or reassigned. The returned count is clamped as in Reader.
        return [this](qint64 first, int count, const double*& x, const double*& y) {
            x = mX.data() + first;
            y = mY.data() + first;
            return int(std::max<qint64>(0, std::min<qint64>(count, qint64(mX.size()) - first)));
        };
    }
};

// What every pixel column must show, worked out row by row.
struct ColumnTruth
{
    // Row -1 means no row has been seen yet. The infinities below make the first usable y replace
    // both the minimum and the maximum.
    qint64 mFirstRow = -1;
    qint64 mLastRow = -1;
    double mMin = std::numeric_limits<double>::infinity();
    double mMax = -std::numeric_limits<double>::infinity();
};

// Gives the pixel column of an x, with one extra column on either side of the view for what lies
// outside. With minimum 40, 100 pixels per unit and 100 columns from 0, x 39.9 lands at pixel -10
// and becomes column -1, x 40.255 becomes column 25, and x 41 or more becomes column 100.
qint64 ColumnOf(const ZColumnMinMaxSummary::ColumnMapping& m, double x)
{
    const double pixel
        = std::fmax(-FLT_MAX, std::fmin(FLT_MAX, m.mLeft + (x - m.mMinimum) * m.mPixelsPerUnit));
    // The clamp comes before the conversion to an integer, because converting a double outside the
    // range of qint64 is undefined. Floor, unlike a cast, keeps pixel -0.5 out of column 0.
    return qint64(std::floor(
        std::fmax(double(m.mFirstColumn - 1), std::fmin(pixel, double(m.mFirstColumn + m.mColumns)))));
}

// Scans the rows first to last, both included, without blocks or shortcuts, so its result does not
// depend on the summary under test. A column without a usable row gets no entry in the map, which
// lets the caller compare the number of filled columns.
std::map<qint64, ColumnTruth> Truth(
    const Series& s, qint64 first, qint64 last, const ZColumnMinMaxSummary::ColumnMapping& m)
{
    std::map<qint64, ColumnTruth> columns;
    for (qint64 row = first; row <= last; ++row) {
        // One NaN coordinate is enough to leave out the whole row; its other value must not count
        // as a column's first, last or extreme.
        if (std::isnan(s.mX[size_t(row)]) || std::isnan(s.mY[size_t(row)]))
            continue;
        const qint64 column = ColumnOf(m, s.mX[size_t(row)]);
        if (column < m.mFirstColumn || column >= m.mFirstColumn + m.mColumns)
            continue;
        ColumnTruth& truth = columns[column];
        // Rows are visited in ascending order, so the first one is stored once while the last one
        // is overwritten each time.
        if (truth.mFirstRow < 0)
            truth.mFirstRow = row;
        truth.mLastRow = row;
        truth.mMin = std::min(truth.mMin, s.mY[size_t(row)]);
        truth.mMax = std::max(truth.mMax, s.mY[size_t(row)]);
    }
    return columns;
}

// Checks that vertices are real rows of the series in ascending order, then groups those inside
// the view by column and compares each group with Truth.
void ExpectMatchesTruth(const Series& s, qint64 first, qint64 last,
    const ZColumnMinMaxSummary::ColumnMapping& m, const std::vector<ZColumnMinMaxSummary::Vertex>& vertices)
{
    const std::map<qint64, ColumnTruth> truth = Truth(s, first, last, m);
    std::map<qint64, std::vector<ZColumnMinMaxSummary::Vertex>> seen;
    qint64 previousRow = -1;
    for (const ZColumnMinMaxSummary::Vertex& vertex : vertices) {
        // The comparison is strict, so a row given twice fails as well, for example when a
        // column's first row is also its smallest.
        EXPECT_GT(vertex.mRow, previousRow) << "vertices run in row order";
        previousRow = vertex.mRow;
        EXPECT_EQ(vertex.mX, s.mX[size_t(vertex.mRow)]);
        EXPECT_EQ(vertex.mY, s.mY[size_t(vertex.mRow)]);
        const qint64 column = ColumnOf(m, vertex.mX);
        // Vertices left or right of the view are allowed, since they carry the line across the
        // edge. They have passed the row checks above but belong to no column.
        if (column >= m.mFirstColumn && column < m.mFirstColumn + m.mColumns)
            seen[column].push_back(vertex);
    }
    // Equal sizes alone do not prove equal columns. If the keys differ, the lookup in the loop
    // creates an empty group, and the check for emptiness there reports it.
    ASSERT_EQ(seen.size(), truth.size());
    for (const auto& entry : truth) {
        SCOPED_TRACE(entry.first);
        const std::vector<ZColumnMinMaxSummary::Vertex>& column = seen[entry.first];
        ASSERT_FALSE(column.empty());
        // First, last, smallest and largest row make four at most. Where they coincide there are
        // fewer: a column with a single row has one vertex.
        EXPECT_LE(column.size(), 4u);
        EXPECT_EQ(column.front().mRow, entry.second.mFirstRow);
        EXPECT_EQ(column.back().mRow, entry.second.mLastRow);
        double low = column.front().mY, high = column.front().mY;
        for (const auto& vertex : column) {
            low = std::min(low, vertex.mY);
            high = std::max(high, vertex.mY);
        }
        EXPECT_EQ(low, entry.second.mMin);
        EXPECT_EQ(high, entry.second.mMax);
    }
}

// One series together with the row range and the view it is reduced to. mViewLow and mViewHigh are
// x values, while mFirst and mLast are row indices that may cut the data independently of the
// view.
struct ReduceCase
{
    const char* mName;
    int mRows;
    bool mIrregular;
    bool mWithNaN;
    qint64 mFirst;
    qint64 mLast; // -1: the last row
    double mViewLow;
    double mViewHigh;
    int mColumns;
};

// The class adds nothing of its own; it gives the parameterised test and its list of cases a
// common name.
class ColumnReduceTest : public ::testing::TestWithParam<ReduceCase>
{
};

// Builds the same series on every run from the row number alone, reading just mRows, mIrregular
// and mWithNaN of the case. Irregular x advances by 0, 0.0016, 0.0012, 0.0008 and 0.0004 in turn,
// so every fifth row repeats its predecessor's x and five rows advance 0.004. The product is taken
// in 64 bits because 400000 * 7919 does not fit an int.
Series MakeSeries(const ReduceCase& c)
{
    Series s;
    double x = 0.0;
    for (int row = 0; row < c.mRows; ++row) {
        // Irregular steps repeat x now and then; the y values mix a wave, noise and lone spikes.
        x = c.mIrregular ? x + double((qint64(row) * 7919) % 5) * 0.0004 : row * 0.001;
        // The factor is unsigned, so the product wraps around with a defined result instead of
        // overflowing. The noise this gives stays from 0 to just below 0.1.
        double y = std::sin(row * 0.01) + 0.1 * double((row * 2654435761u) % 1000) / 1000.0;
        // Lone spikes far outside the wave: row 500 gets -25 and row 1497 gets +25. A reduction
        // that merely sampled rows would miss them.
        if (row % 997 == 500)
            y += row % 2 ? 25.0 : -25.0;
        // Here y alone is NaN and x stays usable, so the row must be dropped on account of its y.
        if (c.mWithNaN && row % 311 == 7)
            y = std::numeric_limits<double>::quiet_NaN();
        // A gap of whole blocks without a usable row, inside a column or across column edges.
        if (c.mWithNaN && row >= 20000 && row < 20700)
            x = y = std::numeric_limits<double>::quiet_NaN();
        s.mX.push_back(x);
        s.mY.push_back(y);
    }
    return s;
}

// Rows copied by a reader and rows handed over where they are held give the same columns.
TEST_P(ColumnReduceTest, EachColumnKeepsItsFirstLastSmallestAndLargestRow)
{
    const ReduceCase& c = GetParam();
    const Series s = MakeSeries(c);
    ZColumnMinMaxSummary::ColumnMapping mapping;
    // mLeft and mFirstColumn are both 10, so the low end of the view falls on the left edge of
    // column 10. For RegularWhole, 300 columns over 200 units give 1.5 pixels per unit, and x 100
    // lands at 10 + 150 = 160.
    mapping.mMinimum = c.mViewLow;
    mapping.mPixelsPerUnit = c.mColumns / (c.mViewHigh - c.mViewLow);
    mapping.mLeft = 10.0;
    mapping.mFirstColumn = 10;
    mapping.mColumns = c.mColumns;
    const qint64 last = c.mLast < 0 ? c.mRows - 1 : c.mLast;
    // Both ways of reading are held against the same truth, each with a new summary so that
    // nothing carries over.
    for (bool copied : { true, false }) {
        SCOPED_TRACE(copied ? "copied" : "handed over");
        ZColumnMinMaxSummary summary;
        ASSERT_TRUE(copied ? summary.Extend(c.mRows, s.Reader()) : summary.Extend(c.mRows, s.View()));
        ASSERT_TRUE(summary.IsNonDecreasing());
        std::vector<ZColumnMinMaxSummary::Vertex> vertices;
        if (copied)
            summary.Reduce(c.mFirst, last, mapping, s.Reader(), vertices);
        else
            summary.Reduce(c.mFirst, last, mapping, s.View(), vertices);

        ExpectMatchesTruth(s, c.mFirst, last, mapping, vertices);
        // Four vertices per column plus one neighbour on either side of the view: 300 columns
        // allow 1202 vertices, however many rows there are.
        EXPECT_LE(vertices.size(), size_t(4 * c.mColumns + 2));
    }
}

// The cases range from 5 rows per column (5000 rows on 1000 columns) to over 17000 (400000 rows on
// 23 columns), with row ranges that start and end away from the ends of the data. The last
// argument turns mName into the test's name, and GoogleTest accepts only letters, digits and
// underscores there, so a case name cannot hold spaces.
INSTANTIATE_TEST_SUITE_P(Series, ColumnReduceTest,
    ::testing::Values(ReduceCase { "RegularWhole", 200000, false, false, 0, -1, 0.0, 200.0, 300 },
        ReduceCase { "IrregularWhole", 150000, true, false, 0, -1, 0.0, 60.0, 257 },
        ReduceCase { "WithNaNRows", 100000, false, true, 0, -1, 0.0, 100.0, 199 },
        ReduceCase { "RangeCutsBlocks", 100000, false, false, 1001, 77777, 0.0, 100.0, 400 },
        ReduceCase { "ZoomedIn", 100000, true, false, 0, -1, 12.5, 13.5, 100 },
        ReduceCase { "FewRowsPerColumn", 5000, false, false, 3, 4999, 0.0, 5.0, 1000 },
        ReduceCase { "ManyRowsPerColumn", 400000, false, true, 0, -1, 0.0, 400.0, 23 },
        ReduceCase { "ManyRowsPerColumnCutRange", 400000, true, false, 5000, 390000, 0.0, 160.0, 17 }),
    [](const ::testing::TestParamInfo<ReduceCase>& info) { return std::string(info.param.mName); });

TEST(ColumnMinMaxSummaryTest, ZoomedViewLeavesAndEntersAlongTheRows)
{
    // The view fields stay zero because MakeSeries does not read them; the mapping is set by hand
    // below.
    ReduceCase c { "", 100000, false, false, 0, -1, 0, 0, 0 };
    const Series s = MakeSeries(c);
    ZColumnMinMaxSummary summary;
    summary.Extend(c.mRows, s.Reader());
    ZColumnMinMaxSummary::ColumnMapping mapping;
    mapping.mMinimum = 40.0;
    mapping.mPixelsPerUnit = 100.0;
    mapping.mColumns = 100; // x 40 .. 41
    std::vector<ZColumnMinMaxSummary::Vertex> vertices;
    summary.Reduce(0, c.mRows - 1, mapping, s.Reader(), vertices);

    // The row just left of the view and the one just right of it carry the line across the edges.
    qint64 lastLeft = -1, firstRight = -1;
    // Finds the expected neighbours by scanning all rows: lastLeft is overwritten until the view
    // begins, and firstRight is set once. ColumnOf returns -1 for everything left of the view and
    // 100 for everything right of it.
    for (qint64 row = 0; row < c.mRows; ++row) {
        const qint64 column = ColumnOf(mapping, s.mX[size_t(row)]);
        if (column < 0)
            lastLeft = row;
        if (column >= 100 && firstRight < 0)
            firstRight = row;
    }
    ASSERT_GE(vertices.size(), 2u);
    EXPECT_EQ(vertices.front().mRow, lastLeft);
    EXPECT_EQ(vertices.back().mRow, firstRight);
    // With x = row * 0.001, x 40 is row 40000 and x 41 is row 41000. The tolerance of one row
    // allows for rounding in that product at the edges.
    EXPECT_NEAR(double(lastLeft), 39999, 1);
    EXPECT_NEAR(double(firstRight), 41000, 1);
}

TEST(ColumnMinMaxSummaryTest, AppendingInPiecesGivesTheSummaryOfTheWhole)
{
    ReduceCase c { "", 50000, true, true, 0, -1, 0, 0, 0 };
    const Series whole = MakeSeries(c);
    Series growing;
    ZColumnMinMaxSummary built, extended;
    built.Extend(c.mRows, whole.Reader());
    int rows = 0;
    // The totals after the pieces are 1, 64, 128, 193, 693, 700 and 20700, so the summary grows by
    // a single row, by small steps and by a long stretch. The series holds just the rows announced
    // so far.
    for (int piece : { 1, 63, 64, 65, 500, 7, 20000 }) {
        rows += piece;
        growing.mX.assign(whole.mX.begin(), whole.mX.begin() + rows);
        growing.mY.assign(whole.mY.begin(), whole.mY.begin() + rows);
        ASSERT_TRUE(extended.Extend(rows, growing.Reader()));
    }
    rows = c.mRows;
    growing = whole;
    extended.Extend(rows, growing.Reader());
    EXPECT_EQ(extended.GetRowCount(), built.GetRowCount());

    ZColumnMinMaxSummary::ColumnMapping mapping;
    mapping.mMinimum = 0.0;
    mapping.mPixelsPerUnit = 10.0;
    mapping.mColumns = 300;
    std::vector<ZColumnMinMaxSummary::Vertex> a, b;
    built.Reduce(0, rows - 1, mapping, whole.Reader(), a);
    extended.Reduce(0, rows - 1, mapping, growing.Reader(), b);
    ASSERT_EQ(a.size(), b.size());
    // Both reductions read the same data, so equal row numbers mean equal vertices; the
    // coordinates need no check of their own.
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].mRow, b[i].mRow);
}

TEST(ColumnMinMaxSummaryTest, ExtendingReadsOnlyTheNewRowsAndTheLastPartialBlock)
{
    Series s;
    for (int row = 0; row < 10000; ++row) {
        s.mX.push_back(row);
        s.mY.push_back(row % 3);
    }
    qint64 rowsRead = 0;
    // Passes each request on to the series and adds up the rows handed over, which shows how much
    // Extend really reads.
    auto counting = [&](qint64 first, int count, double* x, double* y, quint8* marks) {
        const int n = s.Reader()(first, count, x, y, marks);
        rowsRead += n;
        return n;
    };
    ZColumnMinMaxSummary summary;
    summary.Extend(9500, counting);
    // The count starts anew after the first 9500 rows, so it covers the second call alone: 500 new
    // rows and at most one block read again.
    rowsRead = 0;
    summary.Extend(10000, counting);
    EXPECT_LE(rowsRead, 500 + ZColumnMinMaxSummary::BlockRows);
}

// A run's end cut (a Stop's trim) or written again, in the middle of a block, of a group and on a
// block's first row: the summary cut back there and extended over the rows as they stand reads them
// from the block of the cut on, and reduces to the columns a summary made afresh reduces to.
TEST(ColumnMinMaxSummaryTest, ACutSummaryExtendedAgainIsThatOfTheRowsAsTheyStand)
{
    ReduceCase c { "", 40000, true, true, 0, -1, 0, 0, 0 };
    const Series before = MakeSeries(c);
    // cut is the row the summary is truncated to and rows the total it is extended to afterwards.
    // Equal values mean a trimmed end; with 39000 and 40000 the last 1000 rows are replaced by
    // others.
    const struct
    {
        const char* name;
        qint64 cut;
        qint64 rows;
    } cases[] = { { "the end cut inside a block", 39950, 39950 },
        { "the last rows written again", 39000, 40000 }, { "the end cut inside a group", 31000, 31000 },
        { "the end cut at a block's first row", 32 * 128 * 7, 32 * 128 * 7 } };
    for (const auto& cut : cases) {
        SCOPED_TRACE(cut.name);
        Series after = before;
        after.mX.resize(size_t(cut.rows));
        after.mY.resize(size_t(cut.rows));
        // Flipping the sign and adding 0.5 changes every y except 0.25 and NaN, so extremes left
        // over from the old rows would show. When cut equals rows the loop does nothing.
        for (qint64 row = cut.cut; row < cut.rows; ++row)
            after.mY[size_t(row)] = -after.mY[size_t(row)] + 0.5;
        ZColumnMinMaxSummary summary;
        ASSERT_TRUE(summary.Extend(c.mRows, before.Reader()));
        // Truncate has to come before Extend, for the row count alone does not tell that rows
        // already summarised have changed. The count may drop below the cut, because the block
        // that holds it is read again from its start.
        summary.Truncate(cut.cut);
        EXPECT_LE(summary.GetRowCount(), cut.cut);
        qint64 firstRead = -1;
        // Keeps the start of the first request; -1 remains if Extend asks for no rows at all.
        auto reading = [&](qint64 first, int count, double* x, double* y, quint8* marks) {
            if (firstRead < 0)
                firstRead = first;
            return after.Reader()(first, count, x, y, marks);
        };
        ASSERT_TRUE(summary.Extend(cut.rows, reading));
        // Nothing to read when the cut rows were the ones after a whole block.
        const qint64 blockStart = cut.cut / ZColumnMinMaxSummary::BlockRows * ZColumnMinMaxSummary::BlockRows;
        EXPECT_EQ(firstRead, blockStart < cut.rows ? blockStart : -1);
        ZColumnMinMaxSummary fresh;
        ASSERT_TRUE(fresh.Extend(cut.rows, after.Reader()));
        ZColumnMinMaxSummary::ColumnMapping mapping;
        mapping.mMinimum = after.mX.front();
        mapping.mPixelsPerUnit = 600.0 / (after.mX.back() - after.mX.front());
        mapping.mColumns = 600;
        std::vector<ZColumnMinMaxSummary::Vertex> cutThenExtended, made;
        summary.Reduce(0, cut.rows - 1, mapping, after.Reader(), cutThenExtended);
        fresh.Reduce(0, cut.rows - 1, mapping, after.Reader(), made);
        ASSERT_EQ(cutThenExtended.size(), made.size());
        for (size_t i = 0; i < made.size(); ++i)
            ASSERT_EQ(cutThenExtended[i].mRow, made[i].mRow) << "vertex " << i;
        ExpectMatchesTruth(after, 0, cut.rows - 1, mapping, cutThenExtended);
        // The y range is compared exactly, so the truncated summary must have forgotten the
        // extremes of the rows cut off or replaced.
        double low = 0, high = 0, freshLow = 0, freshHigh = 0;
        ASSERT_TRUE(summary.GetYRange(low, high));
        ASSERT_TRUE(fresh.GetYRange(freshLow, freshHigh));
        EXPECT_EQ(low, freshLow);
        EXPECT_EQ(high, freshHigh);
    }
}

// A step back inside a block, at the first row of a block, and beside a NaN row.
TEST(ColumnMinMaxSummaryTest, StepBackAnywhereIsFound)
{
    // The x at row back is 10 below its index: row 64 holds 54 after 63. For 130 the row before
    // has a NaN y, but 120 is also below the 128 of row 128, so the step counts with or without
    // that row.
    for (int back : { 3, 64, 130 }) {
        SCOPED_TRACE(back);
        Series s;
        for (int row = 0; row < 300; ++row) {
            s.mX.push_back(row == back ? back - 10.0 : row);
            s.mY.push_back(row == 129 ? std::numeric_limits<double>::quiet_NaN() : 1.0);
        }
        ZColumnMinMaxSummary summary;
        // The first call ends just before the step and the second brings it in, so the flag has to
        // change across two calls.
        summary.Extend(back, s.Reader());
        EXPECT_TRUE(summary.IsNonDecreasing());
        summary.Extend(300, s.Reader());
        EXPECT_FALSE(summary.IsNonDecreasing());
    }
}

// A block is scanned several values at a time with a tail of single values: a step back and the
// extremes are found at every place in it.
TEST(ColumnMinMaxSummaryTest, EveryPlaceInABlockIsSeen)
{
    constexpr int Rows = 3 * ZColumnMinMaxSummary::BlockRows;
    // The low value moves through the first block and just into the second, while the high value
    // moves the same distance in from the end of the data. Between them they visit places in the
    // first and the last block.
    for (int place = 1; place <= ZColumnMinMaxSummary::BlockRows + 1; ++place) {
        SCOPED_TRACE(place);
        Series s;
        for (int row = 0; row < Rows; ++row) {
            s.mX.push_back(row);
            s.mY.push_back(row == place ? -1.0 : row == Rows - 1 - place ? 2.0 : 0.0);
        }
        ZColumnMinMaxSummary summary;
        ASSERT_TRUE(summary.Extend(Rows, s.Reader()));
        EXPECT_TRUE(summary.IsNonDecreasing());
        ZColumnMinMaxSummary::ColumnMapping one;
        // All rows share one column: the largest x is Rows - 1, and (Rows - 1) / Rows stays below
        // 1.
        one.mPixelsPerUnit = 1.0 / Rows;
        one.mColumns = 1;
        std::vector<ZColumnMinMaxSummary::Vertex> vertices;
        summary.Reduce(0, Rows - 1, one, s.Reader(), vertices);
        // Row 0, the low row, the high row and the last row are four different rows, because place
        // starts at 1. Fewer vertices would mean that one was lost.
        ASSERT_EQ(vertices.size(), 4u);
        const auto rowOf = [&](double y) {
            for (const auto& vertex : vertices) {
                if (vertex.mY == y)
                    return vertex.mRow;
            }
            return qint64(-1);
        };
        EXPECT_EQ(rowOf(-1.0), place);
        EXPECT_EQ(rowOf(2.0), Rows - 1 - place);

        // This x lies half a unit below the one before it: for place 1 the values run 0, then
        // -0.5. A new summary is used because the first one has already taken in the old x.
        s.mX[size_t(place)] = place - 1.5;
        ZColumnMinMaxSummary stepped;
        stepped.Extend(Rows, s.Reader());
        EXPECT_FALSE(stepped.IsNonDecreasing());
    }
}

TEST(ColumnMinMaxSummaryTest, MarkedRowsAreFoundByTheirBlocks)
{
    Series s;
    for (int row = 0; row < 1000; ++row) {
        s.mX.push_back(row);
        s.mY.push_back(0);
    }
    constexpr qint64 Block = ZColumnMinMaxSummary::BlockRows;
    // Integer division rounds down to a whole block, giving the first row of the block that holds
    // row 999.
    constexpr qint64 LastBlockStart = 999 / Block * Block;
    s.mMarkedRows = { 5, Block, 2 * Block + 2, 999 };
    ZColumnMinMaxSummary summary;
    summary.Extend(1000, s.Reader());
    using Runs = std::vector<std::pair<qint64, qint64>>;
    // The first three blocks each hold a marked row and join into one run.
    EXPECT_EQ(summary.MarkedRuns(0, 999), (Runs { { 0, 3 * Block - 1 }, { LastBlockStart, 999 } }));
    // Marks are kept per block, not per row. Row 5 lies outside the range asked for, yet its block
    // counts as marked, so the run begins at 10; runs are cut to the range and include both ends.
    EXPECT_EQ(summary.MarkedRuns(10, 2 * Block + 12), (Runs { { 10, 2 * Block + 12 } }));
    EXPECT_EQ(summary.MarkedRuns(3 * Block, LastBlockStart - 1), Runs {});
}

// The x falls from 2 to 1.5 in the second call, and the 3 after it does not restore the flag.
// Clear does, and it drops the row count to 0.
TEST(ColumnMinMaxSummaryTest, DecreasingXIsToldAndStaysTold)
{
    Series s;
    for (double x : { 0.0, 1.0, 2.0, 1.5, 3.0 }) {
        s.mX.push_back(x);
        s.mY.push_back(x);
    }
    ZColumnMinMaxSummary summary;
    summary.Extend(3, s.Reader());
    EXPECT_TRUE(summary.IsNonDecreasing());
    summary.Extend(5, s.Reader());
    EXPECT_FALSE(summary.IsNonDecreasing());
    summary.Clear();
    EXPECT_TRUE(summary.IsNonDecreasing());
    EXPECT_EQ(summary.GetRowCount(), 0);
}

// A series given by start and step, a view, and one y placed at row 10000 among values from 0 to
// 9.
struct ExtremeCase
{
    const char* mName;
    double mX0;
    double mStep;
    double mViewLow;
    double mViewHigh;
    double mSpecialY;
};

class ExtremeSeriesTest : public ::testing::TestWithParam<ExtremeCase>
{
};

// Far from the origin, with tiny steps or infinite values, every vertex still lies on a row and the
// reduction ends.
TEST_P(ExtremeSeriesTest, ReductionEndsWithRowsOfTheSeries)
{
    const ExtremeCase& c = GetParam();
    Series s;
    for (int row = 0; row < 20000; ++row) {
        s.mX.push_back(c.mX0 + row * c.mStep);
        s.mY.push_back(row == 10000 ? c.mSpecialY : double(row % 10));
    }
    ZColumnMinMaxSummary summary;
    summary.Extend(20000, s.Reader());
    ZColumnMinMaxSummary::ColumnMapping mapping;
    mapping.mMinimum = c.mViewLow;
    // With TinyStep this is 1000 / 1e-296 = 1e299 pixels per unit, large but finite.
    mapping.mPixelsPerUnit = 1000.0 / (c.mViewHigh - c.mViewLow);
    mapping.mColumns = 1000;
    std::vector<ZColumnMinMaxSummary::Vertex> vertices;
    summary.Reduce(0, 19999, mapping, s.Reader(), vertices);
    // Four vertices for each of 1000 columns plus two neighbours. Only bounds are checked here,
    // not the exact rows.
    EXPECT_LE(vertices.size(), 4002u);
    for (const auto& vertex : vertices) {
        ASSERT_GE(vertex.mRow, 0);
        ASSERT_LT(vertex.mRow, 20000);
    }
}

// Near 1.7e9 neighbouring doubles are about 2.4e-7 apart, so steps of 1e-5 are rounded noticeably;
// that series spans 0.2 units and lies wholly left of its view. ZeroStep puts every row at x 5, in
// one column, and ViewLeftOfData has every row right of the view.
INSTANTIATE_TEST_SUITE_P(Values, ExtremeSeriesTest,
    ::testing::Values(
        ExtremeCase { "ClockTimeSixHoursIn", 1.7e9, 1e-5, 1.7e9 + 21600.0, 1.7e9 + 21601.0, 1.0 },
        ExtremeCase { "TinyStep", 0.0, 1e-300, 0.0, 1e-296, 1.0 },
        ExtremeCase { "ZeroStep", 5.0, 0.0, 0.0, 10.0, 1.0 },
        ExtremeCase { "InfiniteValue", 0.0, 0.01, 0.0, 200.0, std::numeric_limits<double>::infinity() },
        ExtremeCase { "ViewLeftOfData", 100.0, 0.01, -50.0, -40.0, 1.0 }),
    [](const ::testing::TestParamInfo<ExtremeCase>& info) { return std::string(info.param.mName); });

} // namespace
