#pragma once
#include <QMetaType>
#include <QtGlobal>

namespace OrvikVideo {

// Frames per second as the video code passes them around: rates that are zero, negative or not a
// number become 30, and the usual broadcast rates snap to their two-decimal values. Converts to the
// duration units and ratios of the media interfaces. A value type, any thread.
class ZFrameRate
{
public:
    static constexpr double DefaultRate = 30.0;

    ZFrameRate() = default;
    // Normalised, then rounded to a whole number.
    explicit ZFrameRate(int rate);
    // A denominator of 0 counts as 1.
    ZFrameRate(quint32 numerator, quint32 denominator);
    explicit ZFrameRate(double rate);

    // Rates from a frame duration; a duration that is not above zero gives the default rate.
    static ZFrameRate FromMilliseconds(qint64 duration);
    static ZFrameRate FromHundredNanoseconds(qint64 duration);

    double Value() const { return mValue; }
    int ToInt() const;
    qint64 ToMilliseconds() const;
    qint64 ToHundredNanoseconds() const;
    // Numerator and denominator; the denominator is 10000000 unless the rate is too high to fit.
    void ToRatio(quint32& numerator, quint32& denominator) const;
    // 0 when the rate is not above zero.
    double ToSecondsPerFrame() const;

    bool operator==(const ZFrameRate& other) const { return mValue == other.mValue; }
    bool operator!=(const ZFrameRate& other) const { return mValue != other.mValue; }

private:
    void Normalize();

    double mValue = DefaultRate;
};

}

Q_DECLARE_METATYPE(OrvikVideo::ZFrameRate)
