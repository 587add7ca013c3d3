#include "hardware/interfaces/wireless/BLETriggerSetup.h"

#include <cmath>

bool BLETriggerSetup::PeriodMicros(double seconds, qint64* micros)
{
    if (!std::isfinite(seconds) || seconds <= 0.0)
        return false;
    // Rounded: a period such as 0.3 s is 299999.99999999994 µs in binary.
    const double scaled = std::round(seconds * 1000000.0);
    if (scaled < 1.0 || scaled > double(MaxPeriodMicros))
        return false;
    *micros = qint64(scaled);
    return true;
}

bool BLETriggerSetup::SamplesInTime(double seconds, double period, qint64* samples)
{
    if (!std::isfinite(period) || period <= 0.0 || !std::isfinite(seconds) || seconds < 0.0)
        return false;
    const double count = seconds / period;
    *samples = count >= double(0xFFFF) ? 0xFFFF : qint64(count);
    return true;
}

void BLETriggerSetup::LimitWindow(qint64 limit, qint64* pre, qint64* post)
{
    if (limit <= 0)
        return;
    if (*pre > limit) {
        *pre = limit;
        *post = 0;
    } else if (*pre + *post > limit) {
        *post = limit - *pre;
    }
}

bool BLETriggerSetup::RawTriggerLevel(double scale, double level, double offset, bool signedField, int* raw)
{
    const double value = scale * level + offset;
    const double above = signedField ? 32768.0 : 65536.0;
    if (!std::isfinite(value) || value < -32768.0 || value >= above)
        return false;
    *raw = int(value);
    return true;
}
