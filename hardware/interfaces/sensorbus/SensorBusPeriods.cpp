/*
 * Rounds a requested sample period up to an entry of an ascending table of fast periods, working
 * in whole 100 ns units. The sensor-specific overload first raises the request to the sensor's
 * shortest burst period, then hands it to the plain one.
 */
#include "hardware/interfaces/sensorbus/SensorBusPeriods.h"

#include "hardware/manager/OrvikSensor.h"

#include <algorithm>
#include <cmath>

namespace {
// In units of 100 ns.
constexpr int BusFastPeriodUnits[] = { 10, 20, 25, 40, 50, 100, 200, 250, 400, 500, 1000, 2000, 2500, 4000,
    5000, 10000, 20000, 25000, 40000, 50000, 100000, 200000, 250000, 400000, 500000, 1000000 };
constexpr double BusUnitsPerSecond = 10000000.0;
constexpr double BusLongestFastPeriod = 0.1;
} // namespace

bool SensorBusPeriods::AllowsFastPeriod(const OrvikSensor& sensor)
{
    return sensor.GetShortestBurstPeriod() < sensor.GetShortestPeriodSetting();
}

double SensorBusPeriods::RoundFastPeriod(const OrvikSensor& sensor, double period)
{
    return RoundFastPeriod(std::max(period, sensor.GetShortestBurstPeriod()));
}

double SensorBusPeriods::RoundFastPeriod(double period)
{
    // The small addition keeps a product just under a whole number from truncating one unit low. A
    // request of 0.00003 s gives 300, and the first entry not below it is 400, so 40 µs.
    const double units = period * BusUnitsPerSecond + 0.001;
    // Not a number, or beyond the table: the longest fast period.
    if (!(units <= BusFastPeriodUnits[std::size(BusFastPeriodUnits) - 1]))
        return BusLongestFastPeriod;
    const int wanted = units > 0 ? int(units) : 0;
    for (int entry : BusFastPeriodUnits) {
        if (entry >= wanted)
            return entry / BusUnitsPerSecond;
    }
    return BusLongestFastPeriod;
}
