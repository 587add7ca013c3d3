/*
 * Holds the table of standard rates, picks from it or from a sensor's own list the rates that
 * sensor can offer, and works out the default common rate. InitializeStandardSamplingRates has to
 * run first, since Get and the fallback in ForSensor read the list it fills. Sensor defaults
 * travel as periods in seconds, and the longest one wins. The list and its flag are shared by the
 * whole process and have no lock.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/StandardSamplingRates.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateConstants.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
QVector<SamplingRate>& StandardList()
{
    // A local static is built on first use, so the list exists even for a call made before main.
    static QVector<SamplingRate> list;
    return list;
}

bool gStandardRatesInitialized = false;

double PeriodOf(SamplingRate rate)
{
    // The parameter is a copy, so converting it in place leaves the caller's rate and unit alone.
    rate.ConvertToUnit(SamplingRate::Seconds);
    return rate.GetRealValue();
}
} // namespace

const QVector<SamplingRate>& StandardSamplingRates::Get()
{
    return StandardList();
}

SamplingRate StandardSamplingRates::SlowestDefaultRate(const QVector<double>& defaultPeriods)
{
    // Its period is almost 0 s, so the first usable default replaces it.
    SamplingRate slowest = SamplingRateConstants::MaxFrequencySamplingRate;
    bool any = false;
    for (double period : defaultPeriods) {
        // A datasheet rate that did not read gives 0: it would make the common rate endless.
        if (!std::isfinite(period) || period <= 0.0)
            continue;
        any = true;
        SamplingRate rate(period, int32_t(SamplingRate::Seconds));
        // 1 s and 1 Hz have the same period, but the standard list names it 1 Hz. Defaults of
        // 0.05, 1 and 0 s thus give 1 Hz, as the 0 is skipped and 1 s is the longest; 0.05 and 0.1
        // s give 0.1 s, still in seconds.
        if (CompareWithTolerance(period, 1.0, std::ldexp(1.0, -52)) == 0)
            rate = SamplingRate(1.0, int32_t(SamplingRate::Hertz));
        if (PeriodOf(rate) > PeriodOf(slowest))
            slowest = rate;
    }
    return any ? slowest : SamplingRateConstants::DefaultSamplingRate;
}

QVector<SamplingRate> StandardSamplingRates::ForSensor(
    Korvel::ISensor* sensor, double slowestPeriod, double fastestPeriod)
{
    QVector<SamplingRate> rates;
    const QVector<double> listed = ExperimentHardware::ListedPeriods(sensor);
    // A sensor with its own list never falls back to the standard rates, even when none of its
    // entries lies between the two ends. A listed 0.05 s becomes round(1 / 0.05) = 20 Hz.
    if (!listed.isEmpty()) {
        // A listed rate is a whole number of hertz: shown and stepped as the sensor names it.
        for (auto period = listed.crbegin(); period != listed.crend(); ++period) {
            // The ends come from the datasheet's rates, the list from the input's: equal up to rounding.
            if (slowestPeriod * (1.0 + 1e-9) >= *period && *period >= fastestPeriod * (1.0 - 1e-9))
                rates.append(SamplingRate(std::round(1.0 / *period), int32_t(SamplingRate::Hertz)));
        }
        // A longer period sorts first, which is the order the stepping functions of
        // SamplingRateList need. The comparison must stay strict, as std::sort requires.
        std::sort(rates.begin(), rates.end(),
            [](const SamplingRate& a, const SamplingRate& b) { return PeriodOf(a) > PeriodOf(b); });
        return rates;
    }
    // With ends of 1.5 s and 0.09 s the standard list gives 1, 2, 5 and 10 Hz; before the list is
    // filled the result is empty.
    for (const SamplingRate& rate : Get()) {
        const double period = PeriodOf(rate);
        // A NaN period fails both comparisons.
        if (slowestPeriod >= period && period >= fastestPeriod)
            rates.append(rate);
    }
    return rates;
}

SamplingRate GetSlowestDefaultSensorRate()
{
    QVector<double> periods;
    // Periods go in unchecked, because SlowestDefaultRate skips those that are not positive finite
    // numbers.
    for (Korvel::ISensor* sensor : ExperimentHardware::Sensors())
        periods << ExperimentHardware::DefaultPeriod(sensor);
    return StandardSamplingRates::SlowestDefaultRate(periods);
}

void InitializeStandardSamplingRates()
{
    // Sensors that appear after the first call change neither the list nor the common rate here.
    if (gStandardRatesInitialized)
        return;
    struct Entry
    {
        double mValue;
        SamplingRate::Unit mUnit;
    };
    // The order matters: periods must fall from entry to entry, so a new rate goes between its
    // neighbours, such as 20 s between 30 s and 15 s.
    static const Entry table[] = { { 24, SamplingRate::Hours }, { 12, SamplingRate::Hours },
        { 4, SamplingRate::Hours }, { 3, SamplingRate::Hours }, { 2, SamplingRate::Hours },
        { 1, SamplingRate::Hours }, { 30, SamplingRate::Minutes }, { 15, SamplingRate::Minutes },
        { 10, SamplingRate::Minutes }, { 5, SamplingRate::Minutes }, { 2, SamplingRate::Minutes },
        { 1, SamplingRate::Minutes }, { 30, SamplingRate::Seconds }, { 15, SamplingRate::Seconds },
        { 10, SamplingRate::Seconds }, { 5, SamplingRate::Seconds }, { 2, SamplingRate::Seconds },
        { 1, SamplingRate::Hertz }, { 2, SamplingRate::Hertz }, { 5, SamplingRate::Hertz },
        { 10, SamplingRate::Hertz }, { 20, SamplingRate::Hertz }, { 25, SamplingRate::Hertz },
        { 40, SamplingRate::Hertz }, { 50, SamplingRate::Hertz }, { 100, SamplingRate::Hertz },
        { 200, SamplingRate::Hertz }, { 250, SamplingRate::Hertz }, { 500, SamplingRate::Hertz },
        { 1, SamplingRate::Kilohertz }, { 2, SamplingRate::Kilohertz }, { 2.5, SamplingRate::Kilohertz },
        { 4, SamplingRate::Kilohertz }, { 5, SamplingRate::Kilohertz }, { 10, SamplingRate::Kilohertz },
        { 20, SamplingRate::Kilohertz }, { 25, SamplingRate::Kilohertz }, { 40, SamplingRate::Kilohertz },
        { 50, SamplingRate::Kilohertz }, { 100, SamplingRate::Kilohertz }, { 200, SamplingRate::Kilohertz },
        { 250, SamplingRate::Kilohertz }, { 400, SamplingRate::Kilohertz }, { 500, SamplingRate::Kilohertz },
        { 1, SamplingRate::Megahertz }, { 2, SamplingRate::Megahertz }, { 2.5, SamplingRate::Megahertz },
        { 4, SamplingRate::Megahertz }, { 5, SamplingRate::Megahertz }, { 10, SamplingRate::Megahertz },
        { 20, SamplingRate::Megahertz }, { 25, SamplingRate::Megahertz }, { 40, SamplingRate::Megahertz },
        { 50, SamplingRate::Megahertz }, { 100, SamplingRate::Megahertz }, { 200, SamplingRate::Megahertz },
        { 250, SamplingRate::Megahertz }, { 400, SamplingRate::Megahertz }, { 500, SamplingRate::Megahertz },
        { 1, SamplingRate::Gigahertz } };
    QVector<SamplingRate>& list = StandardList();
    list.clear();
    for (const Entry& entry : table)
        list.append(SamplingRate(entry.mValue, int32_t(entry.mUnit)));
    const SamplingRate common = GetSlowestDefaultSensorRate();
    // The default settings must already exist at this point.
    ZExperimentControl::GetDefaultSettings()->StoreCommonSamplingRate(common);
    gStandardRatesInitialized = true;
}
