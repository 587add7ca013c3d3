/*
 * Checks a byte ring of fixed capacity that appends all or nothing and takes whole units in order.
 * The tests use rising byte values, so a lost, repeated or misplaced byte shows up.
 */
#include "hardware/transports/usb/ByteQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<quint8> Counting(int count, int first = 0)
{
    std::vector<quint8> bytes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        bytes[size_t(i)] = quint8(first + i);
    return bytes;
}

TEST(ByteQueueTest, TakesWholeUnitsInOrderAcrossTheRingsEnd)
{
    ByteQueue queue(10);
    const auto first = Counting(7);
    ASSERT_TRUE(queue.Append(first.data(), 7));
    quint8 out[16] = {};
    // Seven bytes hold two units of 3, so byte 6 stays behind.
    EXPECT_EQ(queue.Take(out, 16, 3), 6) << "only whole units of 3 bytes";
    EXPECT_EQ(out[5], 5);
    const auto second = Counting(8, 7);
    // One byte left plus eight new ones make 9, which fits the capacity of 10.
    ASSERT_TRUE(queue.Append(second.data(), 8)) << "wraps around the end of the ring";
    EXPECT_EQ(queue.Count(), 9);
    EXPECT_EQ(queue.Take(out, 4, 2), 4) << "at most the capacity asked, in whole units";
    EXPECT_EQ(queue.Take(out + 4, 16), 5);
    // The leftover 6 is followed by 7 to 14.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(out[i], 6 + i);
    EXPECT_EQ(queue.Take(out, 16), 0);
}

TEST(ByteQueueTest, AnAppendThatDoesNotFitLeavesTheQueueAsItWas)
{
    ByteQueue queue(8);
    const auto bytes = Counting(6);
    ASSERT_TRUE(queue.Append(bytes.data(), 6));
    // 6 + 3 exceeds 8, so not even the two that would fit are added.
    EXPECT_FALSE(queue.Append(bytes.data(), 3));
    EXPECT_EQ(queue.Count(), 6);
    EXPECT_TRUE(queue.Append(bytes.data(), 2));
    EXPECT_EQ(queue.Free(), 0);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    // An empty append succeeds, a negative length is refused.
    EXPECT_TRUE(queue.Append(bytes.data(), 0));
    EXPECT_FALSE(queue.Append(bytes.data(), -1));
}

} // namespace
