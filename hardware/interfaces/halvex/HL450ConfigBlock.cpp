#include "hardware/interfaces/halvex/HL450ConfigBlock.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double HL450LevelScale = 3276.7;

quint32 ClampToWord(qint64 value)
{
    return quint32(std::clamp<qint64>(value, 0, std::numeric_limits<quint32>::max()));
}

} // namespace

void HL450ConfigBlock::SetDigitalKinds(const int kinds[4])
{
    mDigitalSetup = 0;
    mTimerBits = 0;
    mRotary = 0;
    int timers = 0;
    for (int i = 0; i < 4; ++i) {
        switch (kinds[i]) {
        case 1:
            mDigitalSetup |= quint8(1u << i);
            break;
        case 2:
            mDigitalSetup |= quint8(0x10u << i);
            break;
        case 3:
            timers |= 1 << i;
            break;
        case 4:
            mDigitalSetup |= quint8(0x10u << i);
            mRotary |= quint8(1u << i);
            break;
        case 5:
            mDigitalSetup |= quint8(0x10u << i);
            mRotary |= quint8(0x11u << i);
            break;
        default:
            break;
        }
        // The device takes the timer channels as pairs coded in three bits.
        timers &= 7;
        if (timers == 3)
            timers = 1;
        else if (timers == 6)
            timers = 2;
        else if (timers == 7)
            timers = 5;
    }
    mTimerBits = quint8(timers);
}

void HL450ConfigBlock::SetTiming(qint64 periodUs, bool edgesOrTimers, bool counting)
{
    const bool scanned = !mScanCodes.isEmpty();
    if (edgesOrTimers) {
        mBase = EdgeBaseUs;
        mCount = scanned || counting ? ClampToWord(periodUs / qint64(EdgeBaseUs)) : 0;
    } else if (scanned) {
        mBase = ClampToWord(periodUs);
        mCount = 1;
    } else {
        mBase = 0;
        mCount = 0;
    }
}

void HL450ConfigBlock::SetTimerPeriod(qint64 timerPeriodUs)
{
    mTimerValue = quint16(std::clamp<qint64>(timerPeriodUs / 200 + 1, 0, 0xFFFF));
}

void HL450ConfigBlock::SetTriggerLevel(double slope, double level, double offset)
{
    const double code = std::trunc((slope * level + offset) * HL450LevelScale);
    if (!(code > -32768.0))
        mTriggerLevel = std::numeric_limits<qint16>::min();
    else if (code >= 32767.0)
        mTriggerLevel = std::numeric_limits<qint16>::max();
    else
        mTriggerLevel = qint16(code);
}

QByteArray HL450ConfigBlock::Encode() const
{
    quint8 bytes[Bytes] = {};
    quint16 scan = 0;
    for (int i = 0; i < std::min(5, mScanCodes.size()); ++i)
        scan |= quint16((mScanCodes[i] & 7) << (3 * i));
    qToBigEndian<quint16>(scan, bytes);
    bytes[2] = quint8(std::min(5, mScanCodes.size()));
    bytes[3] = mRangeBits;
    bytes[4] = mDigitalSetup;
    bytes[5] = mTimerBits;
    qToBigEndian<quint32>(mBase, bytes + 6);
    qToBigEndian<quint32>(mCount, bytes + 10);
    qToBigEndian<quint16>(mTimerValue, bytes + 14);
    bytes[16] = mRotary;
    bytes[17] = mTriggerPosition;
    bytes[18] = mRising ? 1 : 0;
    qToBigEndian<qint16>(mTriggerLevel, bytes + 19);
    bytes[31] = Checksum(bytes);
    return QByteArray(reinterpret_cast<const char*>(bytes), Bytes);
}

quint8 HL450ConfigBlock::Checksum(const quint8* bytes)
{
    quint8 sum = 0;
    for (int i = 0; i < Bytes - 1; ++i)
        sum = quint8(sum + bytes[i]);
    return quint8(~sum);
}
