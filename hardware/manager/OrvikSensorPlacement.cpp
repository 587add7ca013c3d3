#include "hardware/manager/OrvikSensor.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/events/MeasurementAddedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"

// What the sensor does when the registry puts it on channels, takes it off and brings it back.

namespace {

constexpr int AnalogAdapterSensorId = 221;
constexpr int AdaptedAnalogGroup = 6;
constexpr int UniversalInterfaceTypeForAdapters = 13;

} // namespace

void OrvikSensor::Announce()
{
    OrvikHardware* hub = LiveHardwareHub();
    if (!hub)
        return;
    Korvel::SensorEventArgs sensorArguments(this);
    hub->OnSensorAdded.Raise(*hub, sensorArguments);
    hub->OnSensorMeasurementsAdding.Raise(*hub, sensorArguments);
    for (OrvikMeasurement* measurement : GetMeasurements(false)) {
        Korvel::MeasurementAddedEventArgs arguments(measurement, false);
        hub->OnMeasurementAdded.Raise(*hub, arguments);
    }
    hub->OnSensorMeasurementsAdded.Raise(*hub, sensorArguments);
    if (mSensorId == AnalogAdapterSensorId && IsEmptyAdapter())
        hub->OnSensorPlacementPending.Raise(*hub, sensorArguments);
}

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

bool OrvikSensor::IsAdapterSensor()
{
    if (mSensorId == AnalogAdapterSensorId)
        return true;
    if (!mInterface || !mInterface->IsTolvaneType()
        || !ZDatasheetCatalog::Instance().SensorGroupContains(mSensorId, AdaptedAnalogGroup))
        return false;
    return mChannels.isEmpty() || mInterface->GetType() != UniversalInterfaceTypeForAdapters
        || !mChannels.first()->IsExpansionAnalogChannel();
}

bool OrvikSensor::IsEmptyAdapter()
{
    return mSensorId == AnalogAdapterSensorId && !mChannels.isEmpty()
        && mChannels.first()->GetOrvikSensor() == this;
}

OrvikMeasurement* OrvikSensor::FindMeasurementByEuid(const QUuid& euid) const
{
    for (OrvikMeasurement* measurement : mMeasurements) {
        if (measurement->GetEUID() == euid)
            return measurement;
    }
    return nullptr;
}
