/*
 * Turns the hardware manager's live sensors into plain records for the repository. Every query
 * asks the manager for its sensors or interfaces anew, so no list is kept here that could go
 * stale.
 */
#include "hardware/manager/OrvikConnectedSensors.h"

#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <algorithm>

OrvikConnectedSensors::OrvikConnectedSensors(OrvikHardware& hub)
    : mHub(hub)
{
}

QVector<OrvikSensor*> OrvikConnectedSensors::ConnectedSensors()
{
    QVector<OrvikSensor*> sensors;
    mHub.GetInterfaceSensors(sensors);
    return sensors;
}

ZData::IConnectedSensors::Sensor OrvikConnectedSensors::Describe(OrvikSensor& sensor)
{
    Sensor facts;
    facts.mId = sensor.GetEUID();
    facts.mName = sensor.GetName();
    facts.mSamplePeriod = sensor.GetSamplePeriod(true);
    // The other fields are a snapshot, but this is the live sensor, which AcceptsFilter later
    // casts back; a record must not be used after its sensor is gone.
    facts.mSensor = &sensor;
    facts.mCatalogId = sensor.GetSensorID();
    facts.mConnected = sensor.IsConnected();
    facts.mSwitchedOn = sensor.IsOn();
    facts.mPhotogateTimer = sensor.IsPhotogateTimer();
    return facts;
}

QVector<ZData::IConnectedSensors::Sensor> OrvikConnectedSensors::GetSensors()
{
    QVector<Sensor> sensors;
    for (OrvikSensor* sensor : ConnectedSensors())
        sensors.append(Describe(*sensor));
    return sensors;
}

bool OrvikConnectedSensors::FindSensor(const QUuid& id, Sensor& sensor)
{
    const QVector<OrvikSensor*> sensors = ConnectedSensors();
    const auto found = std::find_if(
        sensors.cbegin(), sensors.cend(), [&](OrvikSensor* each) { return each->GetEUID() == id; });
    // The caller's record stays untouched when no sensor has the id.
    if (found == sensors.cend())
        return false;
    sensor = Describe(**found);
    return true;
}

bool OrvikConnectedSensors::AcceptsFilter(const Sensor& sensor, int32_t genericType, int32_t unit)
{
    if (genericType == -1 && unit == -1)
        return true;
    auto* orvik = dynamic_cast<OrvikSensor*>(sensor.mSensor);
    if (!orvik)
        return false;
    const QVector<OrvikMeasurement*> measurements = orvik->GetMeasurements(false);
    return std::any_of(measurements.cbegin(), measurements.cend(), [&](OrvikMeasurement* measurement) {
        // Here -1 stands for any value, and one measurement must meet both conditions: types and
        // units (3, 7) and (4, 8) do not satisfy a filter of (3, 8), while (3, -1) accepts the
        // first.
        return (genericType == -1 || measurement->GetMeasType() == genericType)
            && (unit == -1 || measurement->GetUnitType() == unit);
    });
}

bool OrvikConnectedSensors::GetLoggingStartMs(Korvel::ISensor& device, qint64& startMs)
{
    // The start that the log of the device's wireless interface gave; none before its log was read.
    const QVector<OrvikInterface*> held = mHub.InterfacesOfSensors({ &device });
    auto* wireless = held.isEmpty() ? nullptr : dynamic_cast<BLEInterface*>(held.first());
    // A sensor on no interface, or on one that is not a BLEInterface, ends here too, with startMs
    // unchanged.
    if (!wireless || wireless->GetLogStartTime() <= 0)
        return false;
    startMs = wireless->GetLogStartTime();
    return true;
}
