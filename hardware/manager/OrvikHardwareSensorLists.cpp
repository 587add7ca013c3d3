#include "hardware/manager/OrvikHardware.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/FaceList.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <algorithm>

// The registry's sensor lists and lookups, and the sensor start times they spread.

namespace {

constexpr int SpecialSensorIdForLookup = 33002;
constexpr double LongestStaggerStep = 0.5;
constexpr int StaggeredTimerSensorId = 21130;
constexpr int StaggeredTimerHL450Type = 9;
constexpr double SecondTimerOffsetOnHL450 = 0.0241;

// The sensors that have the identifier or its twin, in list order.
QVector<OrvikSensor*> SensorsMatching(QVector<OrvikSensor*> sensors, int sensorId)
{
    const int twin = ZDatasheetCatalog::Instance().GetTwinSensorId(sensorId);
    sensors.erase(std::remove_if(sensors.begin(), sensors.end(),
                      [sensorId, twin](OrvikSensor* sensor) {
                          const int id = sensor->GetSensorID();
                          return id != sensorId && id != twin;
                      }),
        sensors.end());
    return sensors;
}

} // namespace

void OrvikHardware::GetInterfaceSensors(QVector<OrvikSensor*>& sensors)
{
    sensors.clear();
    QVector<OrvikSensor*> own;
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        iface->GetSensorsInOrder(own);
        sensors += own;
    }
}

void OrvikHardware::GetAllSensors(QVector<OrvikSensor*>& sensors)
{
    GetInterfaceSensors(sensors);
    QVector<OrvikSensor*> unconnected;
    for (OrvikSensor* sensor : qAsConst(mUnconnectedSensors)) {
        if (sensor)
            unconnected.append(sensor);
    }
    sensors = unconnected + sensors;
    if (OrvikSensor* timers = mDigitalInterface ? mDigitalInterface->GetCustomTimerSensor() : nullptr)
        sensors.append(timers);
}

bool OrvikHardware::CopyInterfaceList(QVector<Korvel::IInterface*>& interfaces)
{
    interfaces = GetInterfaces();
    return true;
}

QVector<Korvel::ISensor*> OrvikHardware::GetSensors()
{
    QVector<OrvikSensor*> sensors;
    GetAllSensors(sensors);
    return AsFaces<Korvel::ISensor>(sensors);
}

QVector<Korvel::ISensor*> OrvikHardware::GetConnectedSensors()
{
    QVector<OrvikSensor*> sensors;
    GetInterfaceSensors(sensors);
    return AsFaces<Korvel::ISensor>(sensors);
}

bool OrvikHardware::IsSensorTypeRepeated(int sensorId)
{
    // The halves of a twin device count as one kind.
    return HasDuplicateSensor(sensorId);
}

QVector<Korvel::ISensor*> OrvikHardware::GetActiveSensors()
{
    QVector<OrvikSensor*> sensors;
    GetInterfaceSensors(sensors);
    sensors.erase(
        std::remove_if(sensors.begin(), sensors.end(), [](OrvikSensor* sensor) { return !sensor->IsOn(); }),
        sensors.end());
    return AsFaces<Korvel::ISensor>(sensors);
}

QVector<Korvel::ISensor*> OrvikHardware::GetUnconnectedSensors()
{
    return AsFaces<Korvel::ISensor>(mUnconnectedSensors);
}

Korvel::ISensor* OrvikHardware::FindSensorById(int sensorId)
{
    if (sensorId == SpecialSensorIdForLookup)
        return mSpecialSensor;
    QVector<OrvikSensor*> sensors;
    GetAllSensors(sensors);
    for (OrvikSensor* sensor : qAsConst(sensors)) {
        if (sensor->GetSensorID() == sensorId)
            return sensor;
    }
    return nullptr;
}

Korvel::ISensor* OrvikHardware::FindSensorByEuid(const QUuid& euid)
{
    QVector<OrvikSensor*> sensors;
    GetAllSensors(sensors);
    for (OrvikSensor* sensor : qAsConst(sensors)) {
        if (sensor->GetEUID() == euid)
            return sensor;
    }
    return nullptr;
}

Korvel::IMeasurement* OrvikHardware::FindMeasurementByEuid(const QUuid& euid)
{
    QVector<OrvikSensor*> sensors;
    GetAllSensors(sensors);
    for (OrvikSensor* sensor : qAsConst(sensors)) {
        if (OrvikMeasurement* measurement = sensor->FindOrvikMeasurementByEuid(euid))
            return measurement;
    }
    return nullptr;
}

QVector<Korvel::IInterfaceChannel*> OrvikHardware::GetSensorChannels(Korvel::ISensor* sensor)
{
    QVector<Korvel::IInterfaceChannel*> channels;
    if (!sensor)
        return channels;
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
            if (channel->GetOrvikSensor() && channel->GetOrvikSensor() == sensor)
                channels.append(channel);
        }
    }
    return channels;
}

bool OrvikHardware::AreAllSensorsOff()
{
    QVector<OrvikSensor*> sensors;
    GetAllSensors(sensors);
    return std::none_of(
        sensors.begin(), sensors.end(), [](OrvikSensor* sensor) { return sensor->IsUserTurnedOn(); });
}

bool OrvikHardware::HasDuplicateSensor(int sensorId)
{
    QVector<OrvikSensor*> sensors;
    GetInterfaceSensors(sensors);
    return SensorsMatching(sensors, sensorId).size() >= 2;
}

bool OrvikHardware::HasSensorOnTwoInterfaces(int sensorId)
{
    QVector<OrvikSensor*> sensors;
    GetInterfaceSensors(sensors);
    const QVector<OrvikSensor*> matching = SensorsMatching(sensors, sensorId);
    return std::any_of(matching.begin(), matching.end(), [&matching](OrvikSensor* sensor) {
        return sensor->GetOrvikInterface() != matching.first()->GetOrvikInterface();
    });
}

void OrvikHardware::StaggerSensorStartTimes()
{
    QVector<OrvikSensor*> sensors;
    GetAllSensors(sensors);
    QVector<OrvikSensor*> present;
    for (OrvikSensor* sensor : qAsConst(sensors)) {
        if (sensor->GetClass() == 0)
            continue;
        sensor->SetStartTimeOffset(0.0);
        if (sensor->IsConnected())
            present.append(sensor);
    }
    if (present.size() < 2)
        return;
    const double step = std::min(LongestStaggerStep, present.first()->GetSamplePeriod(true) / present.size());
    int timers = 0;
    for (int j = 0; j < present.size(); ++j) {
        OrvikSensor* sensor = present[j];
        sensor->SetStartTimeOffset(j * step);
        if (sensor->GetSensorID() != StaggeredTimerSensorId)
            continue;
        ++timers;
        if (sensor->GetOrvikChannels().isEmpty())
            continue;
        // The HL450 clocks its second timer apart from the first.
        if (timers == 2 && sensor->GetOrvikInterface()
            && sensor->GetOrvikInterface()->GetType() == StaggeredTimerHL450Type)
            sensor->SetStartTimeOffset(SecondTimerOffsetOnHL450);
    }
}

void OrvikHardware::SensorAssignmentChanged(OrvikSensor* added, OrvikSensor* removed)
{
    StaggerSensorStartTimes();
    for (OrvikInterface* iface : QVector<OrvikInterface*>(mInterfaces))
        iface->SensorsChanged(added, removed);
}

QList<double> OrvikHardware::GetSensorSampleRateUnion()
{
    QVector<OrvikSensor*> sensors;
    GetAllSensors(sensors);
    QList<double> rates;
    for (OrvikSensor* sensor : qAsConst(sensors)) {
        for (double rate : sensor->GetFixedSampleRates()) {
            if (!rates.contains(rate))
                rates.append(rate);
        }
    }
    std::sort(rates.begin(), rates.end());
    return rates;
}

bool OrvikHardware::SetAllSensorsSamplePeriod(double seconds)
{
    QVector<OrvikSensor*> sensors;
    GetAllSensors(sensors);
    for (OrvikSensor* sensor : qAsConst(sensors))
        sensor->SetSamplePeriod(seconds);
    return true;
}

bool OrvikHardware::IsSensorOnInterface(Korvel::ISensor* sensor)
{
    QVector<OrvikSensor*> sensors;
    GetInterfaceSensors(sensors);
    auto* own = dynamic_cast<OrvikSensor*>(sensor);
    return own && sensors.contains(own);
}
