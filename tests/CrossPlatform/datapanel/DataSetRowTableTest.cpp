/*
 * Checks a table that finds a data set by its row and a row by its data set, first with a few
 * fixed entries and then against two std::maps that get the same random operations. RowAt() and
 * DataSetAt() turn small numbers into made-up pointers, and ExpectSame() compares table and maps
 * key by key. The pointers must never be dereferenced, since no object lies behind them.
 */
#include "CrossPlatform/datapanel/DataSetRowTable.h"

#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <utility>

namespace {

// The table only compares and hashes its keys: addresses stand in for rows and data sets.
QTreeWidgetItem* RowAt(int i)
{
    // Number 0 gives 0x10000 and not null, number 1 gives 0x10040. For the 3000 keys used below
    // the last is 0x3EDC0, well under the data sets' range.
    return reinterpret_cast<QTreeWidgetItem*>(std::uintptr_t(0x10000) + std::uintptr_t(i) * 64);
}

ZData::IDataInfo* DataSetAt(int i)
{
    // Starts far above the rows, so no row and data set share an address. The step of 48 differs
    // from the rows' 64.
    return reinterpret_cast<ZData::IDataInfo*>(std::uintptr_t(0x40000000) + std::uintptr_t(i) * 48);
}

// The two maps the table stands for, to check it against.
struct Reference
{
    // The maps need not mirror each other: replacing an entry on one side can leave an older one
    // on the other.
    std::map<const void*, ZData::IDataInfo*> mByRow;
    std::map<const void*, QTreeWidgetItem*> mByDataSet;
};

// Looks up every number below keys, so absent entries are compared as well as present ones.
void ExpectSame(const DataSetRowTable& table, const Reference& reference, int keys)
{
    // The count is that of the rows; the number of data sets that can be found may differ from it.
    ASSERT_EQ(table.Count(), int(reference.mByRow.size()));
    for (int i = 0; i < keys; ++i) {
        const auto row = reference.mByRow.find(RowAt(i));
        EXPECT_EQ(table.DataSetOf(RowAt(i)), row == reference.mByRow.end() ? nullptr : row->second) << i;
        EXPECT_EQ(table.HasRow(RowAt(i)), row != reference.mByRow.end()) << i;
        const auto dataSet = reference.mByDataSet.find(DataSetAt(i));
        EXPECT_EQ(
            table.RowOf(DataSetAt(i)), dataSet == reference.mByDataSet.end() ? nullptr : dataSet->second)
            << i;
    }
    // Collecting into a map makes the visiting order irrelevant. A row visited twice fails the
    // emplace, a row left out fails the final comparison.
    std::map<const void*, ZData::IDataInfo*> visited;
    table.ForEach([&](QTreeWidgetItem* row, ZData::IDataInfo* dataSet) {
        EXPECT_TRUE(visited.emplace(row, dataSet).second);
    });
    EXPECT_EQ(visited, reference.mByRow);
}

} // namespace

TEST(DataSetRowTableTest, AnEmptyTableFindsNothingAndTakesNothing)
{
    DataSetRowTable table;
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.DataSetOf(RowAt(1)), nullptr);
    EXPECT_EQ(table.RowOf(DataSetAt(1)), nullptr);
    EXPECT_EQ(table.TakeRow(RowAt(1)), nullptr);
    EXPECT_EQ(table.TakeDataSet(DataSetAt(1)), nullptr);
    EXPECT_EQ(table.DataSetOf(nullptr), nullptr);
    // A null pair is not entered, so the count stays at 0.
    table.Insert(nullptr, nullptr);
    EXPECT_EQ(table.Count(), 0);
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
}

TEST(DataSetRowTableTest, EntriesAreFoundBothWaysAndTakenFromBoth)
{
    DataSetRowTable table;
    table.Insert(RowAt(1), DataSetAt(1));
    table.Insert(RowAt(2), DataSetAt(2));
    EXPECT_EQ(table.DataSetOf(RowAt(2)), DataSetAt(2));
    EXPECT_EQ(table.RowOf(DataSetAt(1)), RowAt(1));

    // Taking from one side returns the partner and removes the entry from the other side too.
    EXPECT_EQ(table.TakeRow(RowAt(1)), DataSetAt(1));
    EXPECT_EQ(table.RowOf(DataSetAt(1)), nullptr);
    EXPECT_EQ(table.TakeDataSet(DataSetAt(2)), RowAt(2));
    EXPECT_EQ(table.DataSetOf(RowAt(2)), nullptr);
    EXPECT_EQ(table.Count(), 0);

    // Emptied, the table lists again from nothing.
    table.Insert(RowAt(3), DataSetAt(3));
    table.Clear();
    EXPECT_EQ(table.RowOf(DataSetAt(3)), nullptr);
    // The same row returns with another data set, so anything left over from before Clear() would
    // show in the lookup or the count.
    table.Insert(RowAt(3), DataSetAt(4));
    EXPECT_EQ(table.DataSetOf(RowAt(3)), DataSetAt(4));
    EXPECT_EQ(table.Count(), 1);
}

// Thousands of rows entered, replaced and taken in a random order, through growth and the shifts
// that close each hole, against two plain maps written the same way.
TEST(DataSetRowTableTest, RandomListingsAndRemovalsMatchTwoMaps)
{
    constexpr int Keys = 3000;
    // The fixed seed repeats the same operations on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(205);
    std::uniform_int_distribution<int> key(0, Keys - 1);
    std::uniform_int_distribution<int> action(0, 9);
    DataSetRowTable table;
    Reference reference;
    // The table object is kept over the rounds, so the later ones start from a table that has been
    // filled and cleared.
    for (int round = 0; round < 3; ++round) {
        for (int step = 0; step < 20000; ++step) {
            const int a = key(random);
            const int b = key(random);
            // Of ten values two take by row, one takes by data set and seven insert: roughly 4000,
            // 2000 and 14000 of the 20000 steps, enough to replace entries often.
            switch (action(random)) {
            case 0:
            case 1: {
                ZData::IDataInfo* taken = table.TakeRow(RowAt(a));
                const auto found = reference.mByRow.find(RowAt(a));
                ZData::IDataInfo* expected = found == reference.mByRow.end() ? nullptr : found->second;
                ASSERT_EQ(taken, expected);
                if (expected) {
                    reference.mByRow.erase(found);
                    // Erased by key even if the data set was since entered for another row: after
                    // (1, d) and (2, d), taking row 1 leaves row 2 listed with d, but d no longer
                    // finds a row.
                    reference.mByDataSet.erase(expected);
                }
                break;
            }
            case 2: {
                QTreeWidgetItem* taken = table.TakeDataSet(DataSetAt(a));
                const auto found = reference.mByDataSet.find(DataSetAt(a));
                QTreeWidgetItem* expected = found == reference.mByDataSet.end() ? nullptr : found->second;
                ASSERT_EQ(taken, expected);
                if (expected) {
                    reference.mByDataSet.erase(found);
                    reference.mByRow.erase(expected);
                }
                break;
            }
            default:
                // The old partners are not removed: after (1, d) and (1, e), row 1 gives e, while
                // both d and e still find row 1.
                table.Insert(RowAt(a), DataSetAt(b));
                reference.mByRow[RowAt(a)] = DataSetAt(b);
                reference.mByDataSet[DataSetAt(b)] = RowAt(a);
                break;
            }
        }
        ExpectSame(table, reference, Keys);
        table.Clear();
        reference = Reference();
        ExpectSame(table, reference, Keys);
    }
}
