/*
 * Checks how a sensor's range code is taken from a register value and from a channel answer.
 */
#include "hardware/interfaces/sensorbus/SensorBusSensorReplies.h"

#include <gtest/gtest.h>

TEST(SensorBusSensorReplies, RangeCodesOfRegistersAndChannelAnswers)
{
    struct Case
    {
        int sensorId;
        quint32 value;
        int code;
    };
    // For 1128 and 1129 the code starts at bit 4, so 0x2F gives 2; 243 and 3002 give the value
    // whole.
    const Case cases[] = { { 1128, 0x2F, 2 }, { 1129, 0xFFFFFF3F, 3 }, { 1129, 0x0F, 0 }, { 243, 0x2F, 0x2F },
        { 3002, 5, 5 } };
    for (const Case& c : cases)
        EXPECT_EQ(SensorBusSensorReplies::RangeFromRegister(c.sensorId, c.value), c.code) << c.sensorId;

    const quint8 answer[SensorBusSensorReplies::ChannelRangeBytes] = { 0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 0, 0 };
    EXPECT_EQ(SensorBusSensorReplies::RangeFromChannelAnswer(answer), 1) << "bits 4 and 5 of byte 4";
}
