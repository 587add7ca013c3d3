#pragma once
#include <QList>

namespace Korvel {
class IMeasurement;
class ISensor;
} // namespace Korvel

// Measurements of one sensor, in order, as the calibration model hands them out grouped by sensor.
struct ProbeGroup
{
    Korvel::ISensor* mSensor = nullptr;
    QList<Korvel::IMeasurement*> mMeasurements;
};
