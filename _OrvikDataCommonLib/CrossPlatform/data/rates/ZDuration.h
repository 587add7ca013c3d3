#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"

// A time span in seconds, milliseconds, microseconds, minutes or hours, converted through the class's
// own table. A plain value; the table and the constants are fixed before main runs.
class ZDuration : public ZPhysicalQuantity
{
public:
    static const ZDuration Maximum;
    static const ZDuration None;
    static const ZDuration Zero;

    using ZPhysicalQuantity::ZPhysicalQuantity;
    ZDuration() = default;
    ZDuration(const ZDuration&) = default;
    ZDuration& operator=(const ZDuration&) = default;
    ~ZDuration() override = default;

    // Only the pairs of the table convert, the same unit included.
    bool ConvertToUnit(int32_t unit);
    bool CanConvertToUnit(int32_t unit) const;
};
