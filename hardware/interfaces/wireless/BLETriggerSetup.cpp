#include "hardware/interfaces/wireless/BLETriggerSetup.h"

#include <cmath>

namespace {

void PutLittleEndian16(BLETriggerSetup::TriggerBlock& block, int at, int value)
{
    block[at] = quint8(value & 0xFF);
    block[at + 1] = quint8((value >> 8) & 0xFF);
}

} // namespace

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

bool BLETriggerSetup::RawTriggerLevel(double scale, double level, double offset, int* raw)
{
    const double value = scale * level + offset;
    if (!std::isfinite(value) || value < -32768.0 || value >= 65536.0)
        return false;
    *raw = int(value);
    return true;
}

BLETriggerSetup::TriggerBlock BLETriggerSetup::SensorBusTriggerBlock(
    int rawLevel, int pre, int post, int source, int edgeMode)
{
    if (source < 0)
        return DisarmBlock();
    TriggerBlock block {};
    PutLittleEndian16(block, 0, rawLevel);
    PutLittleEndian16(block, 2, pre);
    PutLittleEndian16(block, 4, post);
    block[6] = 0xFF;
    block[7] = 0xFF;
    int flags = 0x10 | (source & 0x0F);
    if (edgeMode == 1)
        flags |= 0x80;
    else if (edgeMode == 2)
        flags |= 0x20;
    PutLittleEndian16(block, 8, flags);
    return block;
}

BLETriggerSetup::TriggerBlock BLETriggerSetup::DisarmBlock()
{
    TriggerBlock block {};
    block[6] = 0xFF;
    block[7] = 0xFF;
    return block;
}
