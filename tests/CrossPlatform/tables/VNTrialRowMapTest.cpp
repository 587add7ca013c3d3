/*
 * Checks on plain in-memory data how column kinds choose a layout, how that layout turns trials
 * and their runs into table rows, and how trials are ordered by sort keys. The layout and sorting
 * tests loop over tables of cases, while the row tests rebuild a map from the same three trials.
 */
#include "CrossPlatform/tables/VNTrialRowMap.h"
#include "CrossPlatform/tables/TrialTableAlignment.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Alignment = TrialTableAlignment::Enum;

// Trial 1 with runs 1 and 2, trial 2 without runs, trial 3 with runs 3 to 5.
QVector<VNTrialRowMap::Trial> ThreeTrials()
{
    return { { 1, { 1, 2 } }, { 2, {} }, { 3, { 3, 4, 5 } } };
}

TEST(TrialTableAlignmentTest, TheLayoutFollowsTheKindsOfTheColumns)
{
    struct Case
    {
        QVector<int32_t> kinds;
        Alignment expected;
    };
    // In these cases 1000, 1014 and 1016 lead to the run layout, 1015 and 1017 to the trial
    // layout, and one of each group to the combined layout. The kinds 0 and 1004 add nothing.
    const Case cases[] = {
        { {}, TrialTableAlignment::None },
        { { 0, 1004 }, TrialTableAlignment::None },
        { { 1000 }, TrialTableAlignment::Runs },
        { { 1014, 1016 }, TrialTableAlignment::Runs },
        { { 1015, 1017, 0 }, TrialTableAlignment::Trials },
        { { 1014, 1015, 1014 }, TrialTableAlignment::RunsAndTrials },
        { { 1017, 1000 }, TrialTableAlignment::RunsAndTrials },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrialTableAlignment::FromColumnKinds(c.kinds), c.expected) << c.kinds.size();
}

TEST(VNTrialRowMapTest, RunLayoutsGiveARowPerRunAndOneForAnEmptyTrialWithItsCellsMerged)
{
    for (Alignment alignment :
        { TrialTableAlignment::None, TrialTableAlignment::Runs, TrialTableAlignment::RunsAndTrials }) {
        VNTrialRowMap map;
        map.Rebuild(alignment, ThreeTrials());
        // Two runs, one placeholder row for the empty trial and three runs make 2 + 1 + 3 = 6
        // rows. The placeholder is row 2 and has run number 0.
        EXPECT_EQ(map.RowCount(), 6);
        EXPECT_EQ(map.RowRuns().values(), (QList<int> { 1, 2, 0, 3, 4, 5 }));
        EXPECT_EQ(map.RowTrials().values(), (QList<int> { 1, 1, 2, 3, 3, 3 }));
        // Spans are inclusive row pairs. Trial 2 has a single row, so it gets no span.
        EXPECT_EQ(map.TrialSpans(), (QVector<QPair<int, int>> { { 0, 1 }, { 3, 5 } }));
        int first = -1;
        int last = -1;
        ASSERT_TRUE(map.RowsOfTrial(3, first, last));
        EXPECT_EQ(first, 3);
        EXPECT_EQ(last, 5);
        ASSERT_TRUE(map.RowsOfTrial(2, first, last));
        EXPECT_EQ(first, 2);
        EXPECT_EQ(last, 2);
        EXPECT_FALSE(map.RowsOfTrial(9, first, last));
    }
}

TEST(VNTrialRowMapTest, TheTrialLayoutGivesARowPerTrialWithoutMergesAndAnUnknownLayoutNoRows)
{
    VNTrialRowMap map;
    map.Rebuild(TrialTableAlignment::Trials, ThreeTrials());
    EXPECT_EQ(map.RowTrials().values(), (QList<int> { 1, 2, 3 }));
    EXPECT_TRUE(map.RowRuns().isEmpty());
    EXPECT_TRUE(map.TrialSpans().isEmpty());
    // The map still holds three rows from the rebuild above, so a count of 0 also shows that an
    // unmatched layout clears the earlier rows.
    map.Rebuild(static_cast<Alignment>(7), ThreeTrials());
    EXPECT_EQ(map.RowCount(), 0);
}

TEST(VNTrialRowMapTest, SortingIsStableAndNeverLosesATrial)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        QVector<int> previous;
        QHash<int, QVariant> keys;
        QVector<int> expected;
    };
    // A missing key, a NaN and an empty text all count as no value, and such trials keep their
    // previous order at the end: from 4, 1, 2, 3 with a number for trial 1 only, the result is 1,
    // 4, 2, 3. Texts compare by code unit, so "B" (66) comes before "b" (98).
    const Case cases[] = {
        { "equal keys keep their order", { 1, 2, 3 }, { { 1, 5.0 }, { 2, 2.0 }, { 3, 5.0 } }, { 2, 1, 3 } },
        { "ties follow the previous order, not the numbers", { 3, 1, 2 },
            { { 1, 5.0 }, { 2, 2.0 }, { 3, 5.0 } }, { 2, 3, 1 } },
        { "trials without a value go last in their order", { 4, 1, 2, 3 }, { { 1, 2.0 }, { 3, nan } },
            { 1, 4, 2, 3 } },
        { "texts by code unit", { 1, 2, 3 },
            { { 1, QStringLiteral("b") }, { 2, QStringLiteral("B") }, { 3, QString() } }, { 2, 1, 3 } },
        { "numbers before texts", { 1, 2 }, { { 1, QStringLiteral("a") }, { 2, 10.0 } }, { 2, 1 } },
        { "no keys at all", { 2, 1 }, {}, { 2, 1 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(VNTrialRowMap::SortByKeys(c.previous, c.keys), c.expected) << c.what;
}

} // namespace
