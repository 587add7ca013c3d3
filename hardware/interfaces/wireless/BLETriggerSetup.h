#pragma once
#include <QtGlobal>

#include <array>

// The arithmetic of a wireless device's run set-up: sample periods in whole microseconds, sample counts
// of the capture window and raw trigger levels, each checked against the width of its field before it
// reaches a command, and the sensor-bus trigger block that arms a port of the wireless interface.
// Stateless; any thread.
class BLETriggerSetup
{
public:
    // The longest period the device's 32-bit microsecond field holds.
    static constexpr qint64 MaxPeriodMicros = 0xFFFFFFFFLL;
    static constexpr int TriggerBlockSize = 10;
    using TriggerBlock = std::array<quint8, TriggerBlockSize>;

    // The period in the nearest whole microseconds, computed in 64 bits; false for a period that is
    // not finite, not positive, below one microsecond or beyond MaxPeriodMicros.
    static bool PeriodMicros(double seconds, qint64* micros);
    // int(time / period), the samples of a pre- or post-trigger time; false for a period that is not
    // finite and positive or a time that is negative or not finite. Counts beyond the 16-bit fields of
    // the trigger commands saturate at 0xFFFF; the sample limit cuts them down afterwards.
    static bool SamplesInTime(double seconds, double period, qint64* samples);
    // The capture window limited by the sensor's sample limit (none when not positive): a pre-trigger
    // count above the limit takes all of it and leaves no post-trigger samples.
    static void LimitWindow(qint64 limit, qint64* pre, qint64* post);
    // int(scale x level + offset); false when it is not finite or does not fit a 16-bit field read as
    // signed or unsigned (-32768 to 65535).
    static bool RawTriggerLevel(double scale, double level, double offset, int* raw);

    // The block of the sensor-bus trigger command: raw level, pre and post counts (16-bit
    // little-endian each), FF FF, then the flags 0x10 | source, plus 0x80 for edge mode 1 or 0x20 for
    // edge mode 2. A negative source gives the disarm block.
    static TriggerBlock SensorBusTriggerBlock(int rawLevel, int pre, int post, int source, int edgeMode);
    static TriggerBlock DisarmBlock();
};
