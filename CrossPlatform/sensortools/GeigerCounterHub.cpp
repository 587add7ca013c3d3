/*
 * Passes the record-once measurement to the hub and finds a sensor's first measurement; without a
 * hub, setting does nothing and both queries give the null EUID.
 */
#include "CrossPlatform/sensortools/GeigerCounterHub.h"

#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IMeasurement.h"

namespace GeigerCounterHub {
void SetRecordOnceMeasurement(const QUuid& measurement)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    if (!hub)
        return;
    if (measurement.isNull())
        hub->ClearWatchedMeasurement();
    else
        hub->SetWatchedMeasurement(measurement);
}

QUuid GetRecordOnceMeasurement()
{
    OrvikHardware* hub = OrvikHardware::Instance();
    return hub ? hub->GetWatchedMeasurement() : QUuid();
}

QUuid FirstMeasurementOf(const QUuid& sensor)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    // A null sensor EUID is not looked up, and a failed step hands null to the next one, so one
    // test at the end covers them.
    Korvel::ISensor* found = hub && !sensor.isNull() ? hub->FindSensorByEuid(sensor) : nullptr;
    Korvel::IMeasurement* measurement = found ? found->FindMeasurement(0) : nullptr;
    return measurement ? measurement->GetEUID() : QUuid();
}
} // namespace GeigerCounterHub
