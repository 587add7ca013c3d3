#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"

#include <QVector>

namespace Korvel {
class ISensor;
}

// The one list of selectable sampling rates, slowest first, from 24 hours per sample to 1 GHz, each
// entry in its own unit. Empty until InitializeStandardSamplingRates; then only read. Main thread.
class StandardSamplingRates
{
public:
    static const QVector<SamplingRate>& Get();
    // The slowest of the sensors' default rates (periods in seconds; 1 s counts as 1 Hz); 20 Hz
    // without sensors. A period that is not a positive number is no default.
    static SamplingRate SlowestDefaultRate(const QVector<double>& defaultPeriods);
    // The rates a sensor offers between the two periods (seconds), slowest first: those its interface
    // lists for it, else those of the standard list.
    static QVector<SamplingRate> ForSensor(
        Korvel::ISensor* sensor, double slowestPeriod, double fastestPeriod);
};

// The slowest of the datasheet default rates of the hub's sensors; 20 Hz without sensors.
SamplingRate GetSlowestDefaultSensorRate();
// Fills the list and sets the default settings' common rate to the slowest default rate of the
// sensors then known, once per process.
void InitializeStandardSamplingRates();
