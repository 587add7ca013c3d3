/*
 * Compares a RowRecordTable, addressed by row alone, with a QHash keyed (row, -2) that receives
 * the same edits. Sizes and info are written at random rows, the rows are shifted by inserts and
 * removals, and a helper compares both tables before and after the shift. The remaining checks
 * cover the height returned by a replacement, clearing, and a table emptied by removing rows.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRowRecordTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRemapping.h"

#include <QHash>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using ZTableSupport::Cell;
using ZTableSupport::RowRecord;

namespace {
// The ASSERT macros return from this helper only, so a caller has to test HasFatalFailure to stop
// as well.
void ExpectSameAs(const ZTableSupport::RowRecordTable& table, const QHash<Cell, RowRecord>& expected)
{
    std::vector<int> rows;
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        const int row = it.key().row;
        ASSERT_TRUE(table.Contains(row)) << row;
        const RowRecord record = table.Get(row);
        ASSERT_EQ(record.height, it->height) << row;
        ASSERT_EQ(record.userSized, it->userSized) << row;
        ASSERT_EQ(record.info.tag, it->info.tag) << row;
        if (row >= 0)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    std::vector<int> visited;
    // Records below row 0 are left out of this walk, which must give the others once each in
    // ascending order; an extra, missing or repeated row makes the two lists differ.
    table.ForEachHeight([&](int row, double height) {
        visited.push_back(row);
        EXPECT_EQ(height, expected.value(Cell(row, -2)).height) << row;
    });
    EXPECT_EQ(visited, rows);
}
} // namespace

// The paged table answers as a hash table keyed (row, -2) does, through sizes and data references
// set, replaced and remapped by inserted and removed rows (a row below 0 never moves), and with a
// record far beyond the others.
TEST(ZTableSupportRowRecordTableTest, AnswersLikeAHashTableWithTheSameKeys)
{
    ZTableSupport::RowRecordTable table;
    QHash<Cell, RowRecord> expected;
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_FALSE(table.Contains(0));
    EXPECT_EQ(table.Get(0).height, 25.0);
    // Get falls back to the default height for a missing record, while GetHeight gives NaN, which
    // tells it from a record that is 25 high.
    EXPECT_TRUE(std::isnan(table.GetHeight(0)));
    QRandomGenerator random(500);
    for (int i = 0; i < 5000; ++i) {
        const int row = int(random.bounded(0, 3000));
        if (i % 7 == 0) {
            ZTableSupport::CellInfo info;
            info.tag = i;
            table.SetInfo(row, info);
            // Info alone creates a record: operator[] inserts one with the default height, and the
            // table must report the same 25 for a row that never had a size.
            expected[Cell(row, -2)].info = info;
        } else {
            const double height = random.bounded(0, 99);
            const bool userSized = i % 3 == 0;
            table.SetSize(row, height, userSized);
            expected[Cell(row, -2)].height = height;
            expected[Cell(row, -2)].userSized = userSized;
        }
    }
    ZTableSupport::CellInfo marker;
    marker.tag = -7;
    for (const int row : { -2, -1, 2000000 }) {
        table.SetInfo(row, marker);
        expected[Cell(row, -2)].info = marker;
    }
    EXPECT_FALSE(table.IsEmpty());
    ExpectSameAs(table, expected);
    if (HasFatalFailure())
        return;
    // Through the four shifts the far row goes from 2000000 to 2000005, 1999985, 1999984 and at
    // last 1999987, while rows -2 and -1 stay.
    table.InsertRows(1000, 5);
    ZTableSupport::InsertRowsIntoTable(expected, 1000, 5);
    table.RemoveRows(10, 20);
    ZTableSupport::RemoveRowsFromTable(expected, 10, 20);
    table.RemoveRows(0, 1);
    ZTableSupport::RemoveRowsFromTable(expected, 0, 1);
    table.InsertRows(0, 3);
    ZTableSupport::InsertRowsIntoTable(expected, 0, 3);
    ExpectSameAs(table, expected);
    if (HasFatalFailure())
        return;
    // Setting a size returns the height the record had.
    EXPECT_TRUE(std::isnan(table.SetSize(5000, 3.0, true)));
    EXPECT_EQ(table.SetSize(5000, 4.0, false), 3.0);
    EXPECT_FALSE(table.Get(5000).userSized);
    table.Clear();
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_FALSE(table.Contains(-2));
    EXPECT_FALSE(table.Contains(5000));
    // Records removed with their rows leave nothing behind.
    table.SetSize(3, 7.0, false);
    table.InsertRows(0, 2000);
    EXPECT_FALSE(table.IsEmpty());
    // The record set at row 3 now sits at row 2003, inside the removed rows 1000 to 2999.
    table.RemoveRows(1000, 2000);
    EXPECT_TRUE(table.IsEmpty());
}
