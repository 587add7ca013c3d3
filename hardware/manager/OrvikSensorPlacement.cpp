#include "hardware/manager/OrvikSensor.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"

// What the registry asks of a sensor it brings back or searches.

void OrvikSensor::RestoreMeasurements()
{
    OrvikHardware* hub = LiveHardwareHub();
    if (!hub)
        return;
    for (OrvikMeasurement* measurement : GetMeasurements(false)) {
        Korvel::MeasurementEventArgs arguments(measurement);
        hub->OnMeasurementRestored.Raise(*hub, arguments);
    }
}

OrvikMeasurement* OrvikSensor::FindMeasurementByEuid(const QUuid& euid) const
{
    for (OrvikMeasurement* measurement : mMeasurements) {
        if (measurement->GetEUID() == euid)
            return measurement;
    }
    return nullptr;
}
