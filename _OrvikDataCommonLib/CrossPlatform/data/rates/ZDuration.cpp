/*
 * Converts durations through a table centred on seconds: seconds convert to every listed unit and
 * every listed unit to seconds. A pair such as minutes to hours has no entry, so ConvertToUnit
 * returns false and leaves the duration as it was; going by way of seconds takes two calls.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/ZDuration.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/rates/UnitConversionTable.h"

#include <cmath>
#include <limits>

namespace {
// The values equal those of the same units in SamplingRate::Unit.
enum : int32_t { Seconds = 256, Milliseconds = 257, Microseconds = 258, Minutes = 259, Hours = 260 };

const UnitConversionTable& DurationTable()
{
    static const UnitConversionTable table = [] {
        UnitConversionTable t;
        // Even this conversion rewrites the value as set and valid, and an imaginary one becomes
        // NaN.
        t.Add(Seconds, Seconds, [](double x) { return x; });
        t.Add(Seconds, Milliseconds, [](double x) { return x * 1000.0; });
        t.Add(Seconds, Microseconds, [](double x) { return x * 1000000.0; });
        t.Add(Seconds, Minutes, [](double x) { return x * (1.0 / 60.0); });
        t.Add(Seconds, Hours, [](double x) { return x * (1.0 / 3600.0); });
        t.Add(Milliseconds, Seconds, [](double x) { return x * 0.001; });
        t.Add(Microseconds, Seconds, [](double x) { return x * 0.000001; });
        t.Add(Minutes, Seconds, [](double x) { return x * 60.0; });
        t.Add(Hours, Seconds, [](double x) { return x * 3600.0; });
        return t;
    }();
    return table;
}

const UnitConversionTable& kDurationTableBuiltEarly = DurationTable();
} // namespace

const ZDuration ZDuration::Maximum(std::numeric_limits<double>::max(), Seconds);
// The table has no entry for the unit -1, so None converts to nothing, unlike Zero, which is a
// length in seconds.
const ZDuration ZDuration::None(0.0, -1);
const ZDuration ZDuration::Zero(0.0, Seconds);

bool ZDuration::ConvertToUnit(int32_t unit)
{
    return DurationTable().Convert(*this, unit);
}

bool ZDuration::CanConvertToUnit(int32_t unit) const
{
    return DurationTable().Find(GetUnit(), unit) != nullptr;
}
