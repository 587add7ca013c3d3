/*
 * Checks that RemoveRanges closes the gaps left by removed row ranges in place and keeps the other
 * records whole and in order. Numbered records are built first, the expected result is copied out
 * of them in one plain pass, and the call then works on a second copy. Its return value is
 * compared as well: the number of shares the move was split into, which is 0 where no record has
 * to move.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/RecordCompaction.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
// Records that name their own row in every byte, so a record moved to a wrong place, or cut short,
// shows.
std::vector<unsigned char> NumberedRecords(uint64_t count, size_t size)
{
    std::vector<unsigned char> records(count * size);
    for (uint64_t row = 0; row < count; ++row) {
        // Row 300 (0x12C) starts with the bytes 0x2C, 0x02, 0x02, 0x03, and byte 4 is 0x30. Adding
        // the byte offset makes a shift inside a record show as well.
        for (size_t byte = 0; byte < size; ++byte)
            records[row * size + byte] = static_cast<unsigned char>((row >> (8 * (byte % 4))) + byte);
    }
    return records;
}

std::vector<unsigned char> KeptRecords(
    const std::vector<unsigned char>& records, size_t size, const ZIndexRanges& ranges)
{
    // Copies the rows between the ranges and then the tail, so the ranges must ascend and not
    // overlap. With 10 rows and the range 3 to 5 it takes rows 0 to 2, then 6 to 9.
    std::vector<unsigned char> kept;
    uint64_t row = 0;
    const uint64_t count = records.size() / size;
    for (const ZIndexRange& range : ranges) {
        kept.insert(
            kept.end(), records.begin() + long(row * size), records.begin() + long(range.mFirst * size));
        // Widened before the addition, so a last row of 0xFFFFFFFF would not wrap to 0.
        row = uint64_t(range.mLast) + 1;
    }
    kept.insert(kept.end(), records.begin() + long(row * size), records.begin() + long(count * size));
    return kept;
}

// Blocks of width rows every spacing rows, the first at start.
ZIndexRanges Spaced(uint32_t start, uint32_t width, uint32_t spacing, uint32_t count)
{
    ZIndexRanges ranges;
    // A block that would pass count is left out whole. With start 7, width 3, spacing 97 and count
    // 9,001 the last block is 8,931 to 8,933.
    for (uint32_t first = start; first + width <= count; first += spacing)
        ranges.append({ first, first + width - 1 });
    return ranges;
}

TEST(RecordCompactionTest, SharedMovesKeepEveryRecordAndItsOrder)
{
    struct Case
    {
        const char* name;
        uint32_t count;
        size_t size;
        ZIndexRanges ranges;
        unsigned workers;
        // How many the move is shared among; the rows one share would overwrite of another are the
        // point of most of the cases.
        unsigned shares;
    };
    const Case cases[] = {
        { "blocks spread evenly", 100000, 12, Spaced(500, 10, 1000, 100000), 4, 4 },
        { "first and last rows", 10000, 12, { { 0, 0 }, { 4000, 4099 }, { 9999, 9999 } }, 4, 4 },
        { "one block, the rest split inside one stretch", 10000, 12, { { 3, 40 } }, 3, 3 },
        { "the overlap of two shares across several blocks", 40000, 12, Spaced(100, 300, 1000, 40000), 4, 4 },
        { "most rows removed: one thread", 40000, 12, Spaced(100, 900, 1000, 40000), 4, 1 },
        { "odd record size", 9001, 5, Spaced(7, 3, 97, 9001), 4, 4 },
        { "two workers", 50000, 12, Spaced(0, 1, 2, 50000), 2, 2 },
        { "more workers than kept rows", 12, 12, { { 1, 8 } }, 4, 1 },
        { "a share shorter than the rows before it: one thread", 10000, 12, { { 0, 8999 } }, 4, 1 },
        { "nothing after the last block", 10000, 12, { { 9000, 9999 } }, 4, 0 },
        { "everything", 10000, 12, { { 0, 9999 } }, 4, 0 },
        { "no blocks", 10000, 12, {}, 4, 0 },
        { "one worker", 10000, 12, Spaced(1, 2, 10, 10000), 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> before = NumberedRecords(c.count, c.size);
        const std::vector<unsigned char> expected = KeptRecords(before, c.size, c.ranges);
        std::vector<unsigned char> records = before;
        EXPECT_EQ(
            RecordCompaction::RemoveRanges(records.data(), c.count, c.size, c.ranges, c.workers), c.shares);
        // The comparison below reads as many bytes from records as expected holds, so the sizes
        // are checked first. What lies behind the kept records is not compared.
        ASSERT_LE(expected.size(), records.size());
        const auto wrong = std::mismatch(expected.begin(), expected.end(), records.begin());
        EXPECT_TRUE(wrong.first == expected.end())
            << "first wrong record " << (wrong.first - expected.begin()) / long(c.size);
    }
}

TEST(RecordCompactionTest, SmallMovesStayOnTheCallingThread)
{
    // No worker count is passed here: 120,000 bytes with 1,000 of 10,000 rows removed have to be
    // moved in one share.
    std::vector<unsigned char> records = NumberedRecords(10000, 12);
    const ZIndexRanges ranges = Spaced(10, 10, 100, 10000);
    const std::vector<unsigned char> expected = KeptRecords(records, 12, ranges);
    EXPECT_EQ(RecordCompaction::RemoveRanges(records.data(), 10000, 12, ranges), 1u);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), records.begin()));
}
} // namespace
