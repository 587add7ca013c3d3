/*
 * Plays one random run of edits on a RecordTable and on a QHash, then compares the two by size,
 * lookup and iteration. The hash is the reference, so an edit made to one has to be made to the
 * other before they are compared.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRecordTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRemapping.h"

#include <QHash>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <map>
#include <utility>

using ZTableSupport::Cell;
using ZTableSupport::RowRecord;

// The dense record table answers as a hash table with the same keys does, through additions,
// replacements, growth and a structural remap (which never moves a -2 part).
TEST(ZTableSupportRecordTableTest, AnswersLikeAHashTableWithTheSameKeys)
{
    ZTableSupport::RecordTable<RowRecord> table;
    QHash<Cell, RowRecord> expected;
    EXPECT_FALSE(table.contains(Cell(0, -2)));
    // A missing key reads as a default record, whose height is 25.
    EXPECT_EQ(table.value(Cell(0, -2)).height, 25.0);
    QRandomGenerator random(500);
    for (int i = 0; i < 5000; ++i) {
        // The upper bound is exclusive, so rows run from -2 to 2999. With 5000 draws over about
        // 3000 rows many keys repeat, which exercises replacement as well as insertion.
        const Cell key(int(random.bounded(-2, 3000)), i % 7 == 0 ? int(random.bounded(0, 499)) : -2);
        const double height = random.bounded(1, 99);
        table[key].height = height;
        expected[key].height = height;
    }
    table.insert(Cell(-2, -2), RowRecord { 7.0, true, {} });
    expected.insert(Cell(-2, -2), RowRecord { 7.0, true, {} });
    ZTableSupport::InsertRowsIntoTable(table, 1000, 5);
    ZTableSupport::InsertRowsIntoTable(expected, 1000, 5);
    ZTableSupport::RemoveRowsFromTable(table, 10, 20);
    ZTableSupport::RemoveRowsFromTable(expected, 10, 20);
    ASSERT_EQ(table.size(), expected.size());
    std::map<std::pair<int, int>, double> seen;
    for (auto it = table.constBegin(); it != table.constEnd(); ++it)
        seen[{ it.key().row, it.key().column }] = it->height;
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        ASSERT_TRUE(table.contains(it.key())) << it.key().row << "," << it.key().column;
        ASSERT_EQ(table.constFind(it.key())->height, it->height);
        // A key the iteration missed would be created here as 0.0, which matches no stored height
        // since they are all 1 or more. With equal sizes and every expected key present, the table
        // cannot hold extra keys either.
        ASSERT_EQ((seen[{ it.key().row, it.key().column }]), it->height);
    }
    EXPECT_TRUE(table.value(Cell(-2, -2)).userSized);
    table.clear();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.constFind(Cell(5, -2)), table.constEnd());
    table[Cell(5, -2)].height = 3;
    EXPECT_EQ(table.value(Cell(5, -2)).height, 3.0);
}
