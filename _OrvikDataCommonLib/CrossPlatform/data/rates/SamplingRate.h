#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"

#include <QString>

// A sampling rate, held as a frequency (hertz and its multiples) or as a period (a time unit); the two
// convert into each other as reciprocals through the class's own table. A plain value; the table and
// the constants are fixed before main runs, the display texts are set once at start-up on the main thread.
class SamplingRate : public ZPhysicalQuantity
{
public:
    enum Unit {
        Seconds = 256,
        Milliseconds = 257,
        Microseconds = 258,
        Minutes = 259,
        Hours = 260,
        Days = 261,
        Hertz = 7936,
        Kilohertz = 7937,
        Megahertz = 7938,
        Gigahertz = 7939,
        NoUnit = -1
    };

    static const SamplingRate MaximumRate;
    static const SamplingRate NoRate;
    static const SamplingRate MaximumPeriod;

    static QString DisplayFormat;
    static QString HoursLabel;
    static QString DaysLabel;

    using ZPhysicalQuantity::ZPhysicalQuantity;
    SamplingRate() = default;
    SamplingRate(const SamplingRate&) = default;
    SamplingRate& operator=(const SamplingRate&) = default;
    ~SamplingRate() override = default;

    QString ToText() const override;
    QString ToDebugString() const override;

    bool ConvertToUnit(int32_t unit);
    bool CanConvertToUnit(int32_t unit) const;
    SamplingRate InHertz() const;
    SamplingRate InSeconds() const;
    static int32_t GetDisplayUnitForPeriod(double seconds);
    QString ToDisplayText(int outputMode, int digits) const;
    QString ToTextInUnit(int32_t unit) const;
};
