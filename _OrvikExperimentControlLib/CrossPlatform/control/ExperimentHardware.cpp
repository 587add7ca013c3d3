#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/IKorvel.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IVideoSensor.h"

namespace {
Korvel::IKorvel* gHubInPlace = nullptr;
// An interface answers 0 as no limit with this longest period.
constexpr double InterfaceLongestPeriod = 1000000.0;
constexpr int ComputerInterfaceType = 14;
constexpr int IgnoredForCommonRateGroup = 30;

OrvikSensor* AsOrvikSensor(Korvel::ISensor* sensor)
{
    return dynamic_cast<OrvikSensor*>(sensor);
}
} // namespace

namespace ExperimentHardware {

Korvel::IKorvel* Hub()
{
    return gHubInPlace ? gHubInPlace : OrvikHardware::Instance();
}

void SetHub(Korvel::IKorvel* hub)
{
    gHubInPlace = hub;
}

void SetIdlePolling(bool idle)
{
    if (auto* manager = dynamic_cast<OrvikHardware*>(Hub()))
        manager->SetIdlePolling(idle);
}

Korvel::IFrameMode* TriggerState()
{
    Korvel::IKorvel* hub = Hub();
    return hub ? hub->GetTriggerState() : nullptr;
}

bool HarvestLoggedData(const QVector<Korvel::ISensor*>& devices, int timeoutMs)
{
    auto* manager = dynamic_cast<OrvikHardware*>(Hub());
    return manager && manager->HarvestLoggedData(devices, timeoutMs);
}

QVector<Korvel::ISensor*> Sensors()
{
    Korvel::IKorvel* hub = Hub();
    return hub ? hub->GetSensors() : QVector<Korvel::ISensor*>();
}

QVector<Korvel::ISensor*> ActiveSensors()
{
    Korvel::IKorvel* hub = Hub();
    return hub ? hub->GetActiveSensors() : QVector<Korvel::ISensor*>();
}

Korvel::ISensor* FindSensor(const QUuid& uid)
{
    Korvel::IKorvel* hub = Hub();
    return hub && !uid.isNull() ? hub->FindSensorByEuid(uid) : nullptr;
}

QUuid UidOf(Korvel::ISensor* sensor)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    return own ? own->GetEUID() : QUuid();
}

QUuid UidOf(Korvel::IVideoSensor* sensor)
{
    return sensor ? sensor->GetEUID() : QUuid();
}

QVector<Korvel::ISensor*> ComputerSensors()
{
    QVector<Korvel::ISensor*> sensors;
    for (Korvel::ISensor* sensor : Sensors()) {
        OrvikSensor* own = AsOrvikSensor(sensor);
        if (own && own->GetInterface() && own->GetInterface()->GetType() == ComputerInterfaceType)
            sensors << sensor;
    }
    return sensors;
}

QVector<Korvel::ISensor*> UnconnectedSensors()
{
    Korvel::IKorvel* hub = Hub();
    return hub ? hub->GetUnconnectedSensors() : QVector<Korvel::ISensor*>();
}

double SlowestPeriod(Korvel::ISensor* sensor)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    if (!own)
        return 0.0;
    const double longest = own->GetLongestPeriodSetting();
    return longest == 0.0 && own->GetInterface() ? InterfaceLongestPeriod : longest;
}

double FastestPeriod(Korvel::ISensor* sensor, bool burst)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    if (!own)
        return 0.0;
    return burst ? own->GetShortestBurstPeriod() : own->GetShortestPeriodSetting();
}

double CurrentPeriod(Korvel::ISensor* sensor, bool applied)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    return own ? own->GetSamplePeriod(applied) : 0.0;
}

double DefaultPeriod(Korvel::ISensor* sensor)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    return own ? own->GetDefaultSamplePeriod() : 0.0;
}

bool IsPresent(Korvel::ISensor* sensor)
{
    return sensor && sensor->IsConnected();
}

bool IsInUse(Korvel::ISensor* sensor)
{
    return IsPresent(sensor) && sensor->IsOn();
}

bool IsEnabled(Korvel::ISensor* sensor)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    return own ? own->IsEnabled() : sensor && sensor->IsOn();
}

QString NameOf(Korvel::ISensor* sensor)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    return own ? own->GetName() : (sensor ? sensor->GetQualifiedName() : QString());
}

bool IsInGroup30(Korvel::ISensor* sensor)
{
    return sensor
        && ZDatasheetCatalog::Instance().SensorGroupContains(
            sensor->GetSensorID(), IgnoredForCommonRateGroup);
}

bool IsBusy(Korvel::ISensor*)
{
    return false;
}

bool IsSpecialType(Korvel::ISensor* sensor)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    return own && own->IsDigitalAdapter();
}

} // namespace ExperimentHardware
