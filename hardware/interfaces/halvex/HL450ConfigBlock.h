#pragma once
#include <QByteArray>
#include <QVector>
#include <QtGlobal>

// The HL450's 32-byte sampling configuration, sent with command 0x800A: the scan as 3-bit channel
// codes, ranges, digital set-up, timing and trigger, closed by the complement of the byte sum.
struct HL450ConfigBlock
{
    static constexpr int Bytes = 32;
    // The timing base while a digital edge or timer channel is in use, in microseconds.
    static constexpr quint32 EdgeBaseUs = 100;

    // Channel codes of the scan entries, at most five.
    QVector<int> mScanCodes;
    quint8 mRangeBits = 0;
    quint8 mDigitalSetup = 0;
    quint8 mTimerBits = 0;
    quint32 mBase = 0;
    quint32 mCount = 0;
    quint16 mTimerValue = 0;
    quint8 mRotary = 0;
    // Scan position + 1; 0 without a trigger.
    quint8 mTriggerPosition = 0;
    bool mRising = false;
    qint16 mTriggerLevel = 0;

    // Bytes 4 and 5 from the kinds of the digital channels 5 to 8 (0 none, 1 edges, 2 counting,
    // 3 timer, 4 and 5 rotary).
    void SetDigitalKinds(const int kinds[4]);
    // Bytes 6 to 13 from the period; periods up to 3600 s fit, longer ones are clamped to 32 bits.
    void SetTiming(qint64 periodUs, bool edgesOrTimers, bool counting);
    // Bytes 14 and 15: timer period / 200 + 1, clamped to 16 bits.
    void SetTimerPeriod(qint64 timerPeriodUs);
    // Bytes 19 and 20: a level outside 16 bits is clamped.
    void SetTriggerLevel(double slope, double level, double offset);

    QByteArray Encode() const;
    // Bitwise NOT of the 8-bit sum of the first 31 bytes.
    static quint8 Checksum(const quint8* bytes);
};
