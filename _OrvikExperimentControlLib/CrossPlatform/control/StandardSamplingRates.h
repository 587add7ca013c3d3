#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"

#include <QVector>

// The one list of selectable sampling rates, slowest first, from 24 hours per sample to 1 GHz, each
// entry in its own unit. Empty until InitializeStandardSamplingRates; then only read. Main thread.
class StandardSamplingRates
{
public:
    static const QVector<SamplingRate>& Get();
    // The slowest of the sensors' default rates (periods in seconds; 1 s counts as 1 Hz); 20 Hz
    // without sensors.
    static SamplingRate SlowestDefaultRate(const QVector<double>& defaultPeriods);
};

// Fills the list and sets the default settings' common rate, once per process. No sensor of the hub
// reports a default period, so that rate is the slowest default of none: 20 Hz.
void InitializeStandardSamplingRates();
