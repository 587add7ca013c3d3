/*
 * Checks that runs of excluded rows are collected correctly from blocks of stored records large
 * enough to be shared among threads. Each test writes records with known excluded rows, feeds them
 * in row order, calls Finish and then compares the list that the collector filled through the
 * reference given to it. The joins matter most: between the threads' shares of one block and
 * between neighbouring blocks.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZExcludedRuns.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Enough records for a pass read by two threads at least, split at the middle row.
constexpr uint32_t Count = 3000000;
constexpr uint32_t Middle = Count / 2;

// Builds Count records, 36 MB at 12 bytes each, whose rows in the runs carry the exclusion flag.
// The other rows carry the preview flag, so having some flag is not enough to count as excluded.
// Both ends of a run belong to it.
std::vector<unsigned char> RecordsExcludedIn(const ZIndexRanges& runs)
{
    std::vector<unsigned char> records(size_t(Count) * ZDataValue::StoredSize);
    for (uint32_t row = 0; row < Count; ++row)
        ZDataValue::WriteRecord(
            records.data() + size_t(row) * ZDataValue::StoredSize, row * 0.5, ZData::AttributePreview);
    for (const ZIndexRange& run : runs) {
        for (uint32_t row = run.mFirst; row <= run.mLast; ++row)
            ZDataValue::WriteRecord(
                records.data() + size_t(row) * ZDataValue::StoredSize, row * 0.5, ZData::AttributeExclusion);
    }
    return records;
}

// A block read by several threads finds the runs one thread finds, in order, one run where it crosses
// from one thread's rows into the next's, and joined with the blocks before and after it.
TEST(ZExcludedRunsTest, ALargeBlockFindsTheRunsOfOneThread)
{
    struct Case
    {
        const char* name;
        ZIndexRanges runs;
    };
    // Middle is 1500000, so the second case has a run from 1499997 to 1500002 that must come back
    // whole, while in the last case the single row 1499999 keeps two runs apart.
    const Case cases[] = {
        { "the first and the last row", { { 0, 0 }, { 4000, 4099 }, { Count - 1, Count - 1 } } },
        { "across the middle", { { 7, 9 }, { Middle - 3, Middle + 2 } } },
        { "ending before the middle", { { Middle - 10, Middle - 1 } } },
        { "starting at the middle", { { Middle, Middle + 10 } } },
        { "every row", { { 0, Count - 1 } } },
        { "no row", {} },
        { "every other row near the middle",
            { { Middle - 4, Middle - 4 }, { Middle - 2, Middle - 2 }, { Middle, Middle } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> records = RecordsExcludedIn(c.runs);
        ZIndexRanges found;
        ZExcludedRuns whole(found);
        whole.AddRecords(0, records.data(), Count);
        whole.Finish();
        EXPECT_EQ(found, c.runs);
    }
}

TEST(ZExcludedRunsTest, ALargeBlockJoinsTheBlocksAroundIt)
{
    constexpr uint32_t Before = 10;
    // These rows count from the start of the whole series, in which the large block begins at row
    // 10; its buffer needs the same runs moved back by 10.
    const ZIndexRanges runs { { Before + 0, Before + 5 }, { Before + Middle - 1, Before + Middle },
        { Before + Count - 2, Before + Count - 1 } };
    ZIndexRanges shifted;
    for (const ZIndexRange& run : runs)
        shifted.append({ run.mFirst - Before, run.mLast - Before });
    const std::vector<unsigned char> records = RecordsExcludedIn(shifted);
    std::vector<unsigned char> edge(2 * ZDataValue::StoredSize);
    ZDataValue::WriteRecord(edge.data(), 0.0, ZData::AttributeExclusion);
    ZDataValue::WriteRecord(edge.data() + ZDataValue::StoredSize, 0.0, ZData::AttributeExclusion);

    ZIndexRanges found;
    ZExcludedRuns joined(found);
    // Rows 8 to 9, 10 to 3000009 and 3000010 to 3000011 follow without a gap, so the outer runs
    // grow: 10 to 15 becomes 8 to 15, and 3000008 to 3000009 now ends at 3000011.
    joined.AddRecords(Before - 2, edge.data(), 2);
    joined.AddRecords(Before, records.data(), Count);
    joined.AddRecords(Before + Count, edge.data(), 2);
    joined.Finish();
    const ZIndexRanges expected { { Before - 2, Before + 5 }, { Before + Middle - 1, Before + Middle },
        { Before + Count - 2, Before + Count + 1 } };
    EXPECT_EQ(found, expected);

    // A gap before the block ends the run open before it.
    found.clear();
    ZExcludedRuns apart(found);
    // These are rows 7 and 8. Row 9 is not given, so 7 to 8 and 10 to 15 stay two runs.
    apart.AddRecords(Before - 3, edge.data(), 2);
    apart.AddRecords(Before, records.data(), Count);
    apart.Finish();
    EXPECT_EQ(found.first(), (ZIndexRange { Before - 3, Before - 2 }));
    EXPECT_EQ(found.at(1), (ZIndexRange { Before, Before + 5 }));
}
} // namespace
