/*
 * Converts sampling rates between frequencies and periods through a fixed table and picks a unit
 * for display. Each supported pair has its own function, and a look-up finds direct pairs only;
 * nothing is chained through a third unit. ToDisplayText uses the period in seconds to choose the
 * unit, then converts and formats a copy. Of the methods here, only ConvertToUnit changes the
 * object itself.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/rates/UnitConversionTable.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QTextStream>

#include <cmath>
#include <limits>

namespace {
const UnitConversionTable& RateTable()
{
    static const UnitConversionTable table = [] {
        UnitConversionTable t;
        using R = SamplingRate;
        t.Add(R::Seconds, R::Seconds, [](double x) { return x; });
        t.Add(R::Seconds, R::Milliseconds, [](double x) { return x * 1000.0; });
        t.Add(R::Seconds, R::Microseconds, [](double x) { return x * 1000000.0; });
        t.Add(R::Seconds, R::Minutes, [](double x) { return x * (1.0 / 60.0); });
        t.Add(R::Seconds, R::Hours, [](double x) { return x * (1.0 / 3600.0); });
        t.Add(R::Seconds, R::Days, [](double x) { return x / 86400.0; });
        // Period and frequency are reciprocals: 0.004 s gives 250 Hz, and 250 Hz gives 0.004 s
        // back. A zero on either side becomes infinity in floating point, not an error.
        t.Add(R::Seconds, R::Hertz, [](double x) { return 1.0 / x; });
        t.Add(R::Seconds, R::Kilohertz, [](double x) { return 1.0 / (x * 1000.0); });
        t.Add(R::Seconds, R::Megahertz, [](double x) { return 1.0 / (x * 1000000.0); });
        t.Add(R::Seconds, R::Gigahertz, [](double x) { return 1.0 / (x * 1000000000.0); });
        t.Add(R::Milliseconds, R::Seconds, [](double x) { return x * 0.001; });
        t.Add(R::Milliseconds, R::Hertz, [](double x) { return 1.0 / (x * 0.001); });
        t.Add(R::Microseconds, R::Seconds, [](double x) { return x * 0.000001; });
        t.Add(R::Microseconds, R::Hertz, [](double x) { return 1000000.0 / x; });
        t.Add(R::Minutes, R::Seconds, [](double x) { return x * 60.0; });
        t.Add(R::Hours, R::Seconds, [](double x) { return x * 3600.0; });
        t.Add(R::Hours, R::Days, [](double x) { return x / 24.0; });
        t.Add(R::Days, R::Seconds, [](double x) { return x * 60.0 * 60.0 * 24.0; });
        t.Add(R::Hertz, R::Hertz, [](double x) { return x; });
        t.Add(R::Hertz, R::Kilohertz, [](double x) { return x * 0.001; });
        t.Add(R::Hertz, R::Megahertz, [](double x) { return x * 0.000001; });
        t.Add(R::Hertz, R::Gigahertz, [](double x) { return x * 0.000000001; });
        t.Add(R::Hertz, R::Seconds, [](double x) { return 1.0 / x; });
        t.Add(R::Hertz, R::Microseconds, [](double x) { return 1000000.0 / x; });
        t.Add(R::Kilohertz, R::Hertz, [](double x) { return x * 1000.0; });
        t.Add(R::Kilohertz, R::Seconds, [](double x) { return 1.0 / (x * 1000.0); });
        t.Add(R::Megahertz, R::Hertz, [](double x) { return x * 1000000.0; });
        t.Add(R::Megahertz, R::Seconds, [](double x) { return 1.0 / (x * 1000000.0); });
        t.Add(R::Gigahertz, R::Hertz, [](double x) { return x * 1000000000.0; });
        t.Add(R::Gigahertz, R::Seconds, [](double x) { return 1.0 / (x * 1000000000.0); });
        return t;
    }();
    return table;
}

// Built before main, together with the constants that rely on it.
const UnitConversionTable& kRateTableBuiltEarly = RateTable();
} // namespace

const SamplingRate SamplingRate::MaximumRate(
    std::numeric_limits<double>::max(), int32_t(SamplingRate::Hertz));
// The table has no entry for the unit -1, so NoRate converts to no other unit.
const SamplingRate SamplingRate::NoRate(0.0, int32_t(SamplingRate::NoUnit));
const SamplingRate SamplingRate::MaximumPeriod(
    std::numeric_limits<double>::max(), int32_t(SamplingRate::Seconds));

// %1 takes the number and %2 the unit label.
QString SamplingRate::DisplayFormat = QStringLiteral("%1 %2");
QString SamplingRate::HoursLabel;
QString SamplingRate::DaysLabel;

QString SamplingRate::ToText() const
{
    return ZPhysicalQuantity::ToText();
}

QString SamplingRate::ToDebugString() const
{
    // A rate of 250 hertz gives "{Value: 250, UnitType: 7936}".
    QString text;
    QTextStream stream(&text);
    stream << "{Value: " << GetValue() << ", UnitType: " << GetUnit() << "}";
    stream.flush();
    return text;
}

bool SamplingRate::ConvertToUnit(int32_t unit)
{
    // The table has same-unit entries for seconds and hertz only, so this test is what lets the
    // other units succeed. It also leaves the value and its flags untouched, whereas the table's
    // Convert rewrites them.
    if (unit == GetUnit())
        return true;
    return RateTable().Convert(*this, unit);
}

bool SamplingRate::CanConvertToUnit(int32_t unit) const
{
    return RateTable().Find(GetUnit(), unit) != nullptr;
}

// Works on a copy; a unit with no direct entry to hertz, such as minutes, comes back unchanged.
SamplingRate SamplingRate::InHertz() const
{
    SamplingRate copy(*this);
    copy.ConvertToUnit(Hertz);
    return copy;
}

// All the time and frequency units of the enum have a direct entry to seconds, so ToDisplayText
// can get a period from any of them.
SamplingRate SamplingRate::InSeconds() const
{
    SamplingRate copy(*this);
    copy.ConvertToUnit(Seconds);
    return copy;
}

// Periods up to one second are shown as a frequency, longer ones as a time: 0.004 s selects hertz
// (250), 0.0005 s kilohertz (2) and 120 s minutes (2).
int32_t SamplingRate::GetDisplayUnitForPeriod(double seconds)
{
    // NaN fails every comparison below and would otherwise come out as days.
    if (std::isnan(seconds))
        return Seconds;
    if (seconds <= 1.0) {
        // The bound is exclusive, so exactly 0.001 s goes on to kilohertz and reads as 1, not as
        // 1000 hertz.
        if (seconds > 0.001)
            return Hertz;
        if (seconds > 0.000001)
            return Kilohertz;
        if (seconds > 0.000000001)
            return Megahertz;
        // Zero and negative periods end here too.
        return Gigahertz;
    }
    // Exactly 60 s stays in seconds, while 3600 s already counts as hours and 86400 s as days.
    if (seconds <= 60.0)
        return Seconds;
    if (seconds < 3600.0)
        return Minutes;
    if (seconds < 86400.0)
        return Hours;
    return Days;
}

QString SamplingRate::ToDisplayText(int outputMode, int digits) const
{
    const SamplingRate period = InSeconds();
    // The period decides even for a rate held as a frequency: 2000 Hz has a period of 0.0005 s and
    // is shown as 2 in kilohertz, while 0.5 Hz is shown as 2 in seconds.
    const int32_t unit = GetDisplayUnitForPeriod(period.GetValue());
    ZNumberFormatter formatter(1.0, outputMode, digits);
    SamplingRate shown(*this);
    shown.ConvertToUnit(unit);
    const QString number = formatter.FormatValue(shown.GetValue());
    QString label;
    // The labels for hours and days take precedence once set; while they are empty, the catalog's
    // unit name is used.
    if (unit == Hours && !HoursLabel.isEmpty())
        label = HoursLabel;
    else if (unit == Days && !DaysLabel.isEmpty())
        label = DaysLabel;
    else
        label = ZHWResourceInfo::Instance().GetUnitName(unit);
    // Both texts go into one arg call, which replaces in a single pass, so a percent sequence
    // inside the number is not mistaken for a placeholder.
    return DisplayFormat.arg(number, label);
}

QString SamplingRate::ToTextInUnit(int32_t unit) const
{
    SamplingRate copy(*this);
    copy.ConvertToUnit(unit);
    return copy.ToText();
}
