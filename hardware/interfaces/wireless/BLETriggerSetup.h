#pragma once
#include <QtGlobal>

// The arithmetic of a wireless device's run set-up: sample periods in whole microseconds, sample counts
// of the capture window and raw trigger levels, each checked against the width of its field before it
// reaches a command. Stateless; any thread.
class BLETriggerSetup
{
public:
    // The longest period the device's 32-bit microsecond field holds.
    static constexpr qint64 MaxPeriodMicros = 0xFFFFFFFFLL;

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
    // int(scale x level + offset); false when it is not finite or does not fit the 16-bit level field:
    // signed (-32768 to 32767) in a sensor-bus sensor's block, else read as signed or unsigned
    // (-32768 to 65535).
    static bool RawTriggerLevel(double scale, double level, double offset, bool signedField, int* raw);
};
