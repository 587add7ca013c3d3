#pragma once
#include <QtGlobal>

// What a sensor-bus sensor answers alike behind both wired interface families: how long one transfer
// to or from it may be, and where its range code lies.
class SensorBusSensorReplies
{
public:
    // A request carries the length of its transfer in 16 bits.
    static constexpr int MostTransferBytes = 0xFFFF;
    // This sensor reports its range code first in the data of its channel.
    static constexpr int ChannelRangeSensorId = 1128;
    static constexpr int ChannelRangeBytes = 7;
    // This one, like the one above, keeps the code in bits 4 and 5 of its range register.
    static constexpr int ShiftedRangeSensorId = 1129;

    // A buffer and a length of 1 to MostTransferBytes.
    static bool IsValidTransfer(int length, const void* bytes)
    {
        return bytes && length > 0 && length <= MostTransferBytes;
    }
    // The range code in a whole channel answer of ChannelRangeBytes.
    static int RangeFromChannelAnswer(const quint8* answer) { return (answer[4] >> 4) & 3; }
    // The range code in the value of the sensor's range register; every other sensor's register is the
    // code itself.
    static int RangeFromRegister(int sensorId, quint32 value)
    {
        if (sensorId == ChannelRangeSensorId || sensorId == ShiftedRangeSensorId)
            return int((value >> 4) & 3);
        return int(value);
    }
};
