#pragma once

class OrvikSensor;

// The sample periods a sensor-bus port runs, on the sensor-bus interfaces and on the universal
// interfaces' sensor-bus ports alike.
class SensorBusPeriods
{
public:
    // Whether a fast-mode request may use the fast periods: the sensor has a burst rate beyond its
    // ordinary fastest rate.
    static bool AllowsFastPeriod(const OrvikSensor& sensor);
    // The first fast period (1 µs to 0.1 s) at least as long as the larger of the request and the
    // sensor's shortest burst period; 0.1 s when none is.
    static double RoundFastPeriod(const OrvikSensor& sensor, double period);
    // The same for a request that is already at least the sensor's shortest period.
    static double RoundFastPeriod(double period);
};
