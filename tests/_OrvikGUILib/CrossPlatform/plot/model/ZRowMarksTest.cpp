#include "_OrvikGUILib/CrossPlatform/plot/model/ZRowMarks.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Runs = std::vector<std::pair<qint64, qint64>>;

// Marks set in pieces of odd lengths, so that they start and end inside blocks and fill some whole.
ZRowMarks MarksOf(const std::vector<quint8>& rows)
{
    ZRowMarks marks;
    for (size_t first = 0; first < rows.size(); first += 77)
        marks.Set(qint64(first), int(std::min<size_t>(77, rows.size() - first)), rows.data() + first);
    return marks;
}

// The runs of a kind found by looking at every row, for comparison.
Runs RunsByRow(const std::vector<quint8>& rows, quint8 bits, qint64 first, qint64 last)
{
    Runs runs;
    for (qint64 row = std::max<qint64>(0, first); row <= last && row < qint64(rows.size()); ++row) {
        if (!(rows[size_t(row)] & bits))
            continue;
        if (!runs.empty() && runs.back().second + 1 == row)
            runs.back().second = row;
        else
            runs.emplace_back(row, row);
    }
    return runs;
}

TEST(ZRowMarksTest, RunsAreThoseOfTheRowsWithinTheAskedRange)
{
    std::vector<quint8> rows(1000, 0);
    // A stretch over whole blocks and into partial ones, lone rows, and excluded rows inside it.
    for (int row = 100; row <= 700; ++row)
        rows[size_t(row)] = ZRowMarks::Selected;
    rows[3] = rows[999] = ZRowMarks::Selected;
    rows[300] = rows[301] = rows[640] = ZRowMarks::Excluded;
    const ZRowMarks marks = MarksOf(rows);
    EXPECT_EQ(marks.GetRowCount(), 1000);
    EXPECT_TRUE(marks.Any(ZRowMarks::Selected));
    EXPECT_TRUE(marks.Any(ZRowMarks::Excluded));

    const std::pair<qint64, qint64> ranges[]
        = { { 0, 999 }, { 150, 260 }, { 256, 383 }, { -5, 2000 }, { 702, 998 }, { 500, 400 } };
    for (const quint8 bits : { ZRowMarks::Selected, ZRowMarks::Excluded, quint8(3) }) {
        for (const auto& range : ranges) {
            SCOPED_TRACE(testing::Message() << int(bits) << ": " << range.first << ".." << range.second);
            EXPECT_EQ(marks.Runs(bits, range.first, range.second),
                RunsByRow(rows, bits, range.first, std::min<qint64>(range.second, 999)));
        }
    }
}

TEST(ZRowMarksTest, TheGenerationCountsOnlyChangedMarks)
{
    std::vector<quint8> rows(300, 0);
    ZRowMarks marks = MarksOf(rows);
    const quint64 start = marks.GetGeneration();
    EXPECT_FALSE(marks.Any(ZRowMarks::Selected | ZRowMarks::Excluded));

    // The same marks again change nothing; a changed one counts, and going back counts again.
    marks.Set(0, 300, rows.data());
    EXPECT_EQ(marks.GetGeneration(), start);
    const quint8 selected[2] = { ZRowMarks::Selected, ZRowMarks::Selected };
    marks.Set(200, 2, selected);
    EXPECT_GT(marks.GetGeneration(), start);
    EXPECT_EQ(marks.Runs(ZRowMarks::Selected, 0, 299), (Runs { { 200, 201 } }));
    const quint64 after = marks.GetGeneration();
    marks.Set(200, 2, rows.data());
    EXPECT_GT(marks.GetGeneration(), after);
    EXPECT_FALSE(marks.Any(ZRowMarks::Selected));

    // Rows past the end grow the marks; clearing forgets them.
    marks.Set(400, 2, selected);
    EXPECT_EQ(marks.GetRowCount(), 402);
    EXPECT_EQ(marks.Runs(ZRowMarks::Selected, 0, 1000), (Runs { { 400, 401 } }));
    marks.Clear();
    EXPECT_EQ(marks.GetRowCount(), 0);
    EXPECT_TRUE(marks.Runs(ZRowMarks::Selected, 0, 1000).empty());
}

} // namespace

TEST(ZRowMarksTest, SelectedRunsReplaceTheSelectedMarksLeavingExcludedRowsUnselected)
{
    // 1,000 rows, every 50th excluded, some selected by their values; then the selection's runs, moved
    // twice: the marks are those of the runs without the excluded rows, as a row by row setting gives.
    std::vector<quint8> rows(1000, 0);
    for (size_t row = 0; row < rows.size(); ++row) {
        if (row % 50 == 0)
            rows[row] |= ZRowMarks::Excluded;
        if (row >= 300 && row < 340 && !(rows[row] & ZRowMarks::Excluded))
            rows[row] |= ZRowMarks::Selected;
    }
    ZRowMarks marks = MarksOf(rows);
    const std::vector<Runs> steps = { { { 90, 420 }, { 700, 705 } }, { { 95, 433 } }, {}, { { -5, 2000 } } };
    for (const Runs& step : steps) {
        std::vector<quint8> expected = rows;
        for (size_t row = 0; row < expected.size(); ++row) {
            bool in = false;
            for (const std::pair<qint64, qint64>& run : step)
                in = in || (qint64(row) >= run.first && qint64(row) <= run.second);
            expected[row] = quint8((expected[row] & ZRowMarks::Excluded)
                | (in && !(expected[row] & ZRowMarks::Excluded) ? ZRowMarks::Selected : 0));
        }
        const quint64 before = marks.GetGeneration();
        marks.SetSelectedRuns(step);
        EXPECT_EQ(marks.Runs(ZRowMarks::Selected, 0, 999), RunsByRow(expected, ZRowMarks::Selected, 0, 999));
        EXPECT_EQ(marks.Runs(ZRowMarks::Excluded, 0, 999), RunsByRow(expected, ZRowMarks::Excluded, 0, 999));
        EXPECT_EQ(marks.Any(ZRowMarks::Selected), !RunsByRow(expected, ZRowMarks::Selected, 0, 999).empty());
        EXPECT_GT(marks.GetGeneration(), before);
        const quint64 settled = marks.GetGeneration();
        marks.SetSelectedRuns(step);
        EXPECT_EQ(marks.GetGeneration(), settled) << "the same runs again changed a mark";
    }
}
