/*
 * Answers questions about sensors, cameras and sampling by asking whichever hub is current, and
 * falls back to a neutral answer when the hub, the sensor or the needed model is absent. Each call
 * fetches the hub again through Hub(), so a replaced hub takes effect at once. Calls that only the
 * hardware manager offers cast the hub to OrvikHardware, and the finer sensor questions cast the
 * sensor to OrvikSensor. A stop is prepared with PrepareStop before HasDataUpToStop is asked about
 * it.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/IKorvel.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IVideoSensor.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace {
// Borrowed, not owned: nothing here deletes it, so whoever sets it must keep it alive until SetHub
// is called again.
Korvel::IKorvel* gHubInPlace = nullptr;
// An interface answers 0 as no limit with this longest period.
constexpr double InterfaceLongestPeriod = 1000000.0;
constexpr int ComputerInterfaceType = 14;
constexpr int IgnoredForCommonRateGroup = 30;
constexpr int FixedRateGroups[] = { 13, 16 };
// Compared with the sensor id, unlike the two constants above, which are catalog groups.
constexpr int SpecialSensorIds[] = { 1128, 1129, 266, 2055 };
constexpr int FreeStandingSensorId = 21000;

// Null both for a null sensor and for one of another model, so one test of the result covers the
// two cases.
OrvikSensor* AsOrvikSensor(Korvel::ISensor* sensor)
{
    return dynamic_cast<OrvikSensor*>(sensor);
}

// Whether a camera of the hub (the computer's own devices) holds so.
bool AnyCameraOfTheHub(const std::function<bool(Korvel::IVideoSensor&)>& holds)
{
    Korvel::IKorvel* hub = ExperimentHardware::Hub();
    // Without a hub the loop runs over an empty list, and every camera question is answered false.
    for (Korvel::IVideoSensor* camera : hub ? hub->GetVideoSensors() : QVector<Korvel::IVideoSensor*>()) {
        if (camera && holds(*camera))
            return true;
    }
    return false;
}
} // namespace

namespace ExperimentHardware {

Korvel::IKorvel* Hub()
{
    // The hub set through SetHub wins over the hardware manager.
    return gHubInPlace ? gHubInPlace : OrvikHardware::Instance();
}

void SetHub(Korvel::IKorvel* hub)
{
    gHubInPlace = hub;
}

void SetIdlePolling(bool idle)
{
    // The cast also yields null for a null hub, so without the hardware manager this does nothing.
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
    // A hub that is not the hardware manager also answers false, without any download.
    return manager && manager->HarvestLoggedData(devices, timeoutMs);
}

bool HasConnectedComputerDevice()
{
    return AnyCameraOfTheHub([](Korvel::IVideoSensor& camera) { return camera.IsConnected(); });
}

bool HasComputerDeviceInUse()
{
    return AnyCameraOfTheHub(
        [](Korvel::IVideoSensor& camera) { return camera.IsConnected() && camera.IsActiveAndEnabled(); });
}

bool HasRecordingCamera()
{
    return AnyCameraOfTheHub([](Korvel::IVideoSensor& camera) {
        // CanRecord alone is not enough: a camera can be able to record and still be set to
        // preview only.
        return camera.IsConnected() && camera.IsActiveAndEnabled() && camera.CanRecord()
            && !camera.IsPreviewOnly();
    });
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
    // A null uid is never passed on. UidOf gives one for sensors of another model, so looking such
    // a sensor up by that uid finds nothing.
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
        // The interface is tested first because a sensor may have none.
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
    // A setting of 0 means no limit, and becomes a finite period only for a sensor on an
    // interface. A setting of 0 gives 1000000 with an interface and stays 0 without one; a setting
    // of 60 stays 60 in both cases.
    return longest == 0.0 && own->GetInterface() ? InterfaceLongestPeriod : longest;
}

double FastestPeriod(Korvel::ISensor* sensor, bool burst)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    if (!own)
        return 0.0;
    // Burst sampling has its own lower limit, so a caller must ask with the flag of the mode it
    // will use.
    return burst ? own->GetShortestBurstPeriod() : own->GetShortestPeriodSetting();
}

double CurrentPeriod(Korvel::ISensor* sensor, bool applied)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    return own ? own->GetSamplePeriod(applied) : 0.0;
}

QVector<double> ListedPeriods(Korvel::ISensor* sensor)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    OrvikInterface* iface = own ? own->GetOrvikInterface() : nullptr;
    return iface ? iface->ListedSamplePeriods(own) : QVector<double>();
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
    // IsPresent comes first because it also rules out null before IsOn is called.
    return IsPresent(sensor) && sensor->IsOn();
}

bool IsEnabled(Korvel::ISensor* sensor)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    // A sensor of another model is judged by IsOn instead; null counts as not enabled.
    return own ? own->IsEnabled() : sensor && sensor->IsOn();
}

QString NameOf(Korvel::ISensor* sensor)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    // Another model has no GetName to call here, so its qualified name stands in; null gives an
    // empty string.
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

QVector<Korvel::ISensor*> OrdinarySensors()
{
    QVector<Korvel::ISensor*> sensors;
    for (Korvel::ISensor* sensor : Sensors()) {
        const int id = SensorIdOf(sensor);
        // Reaching the end of the array means the id is not a special one. A sensor with id 266 is
        // left out, one with id 267 stays.
        if (std::find(std::begin(SpecialSensorIds), std::end(SpecialSensorIds), id)
            == std::end(SpecialSensorIds))
            sensors << sensor;
    }
    return sensors;
}

QVector<Korvel::ISensor*> AllSensors()
{
    if (auto* manager = dynamic_cast<OrvikHardware*>(Hub())) {
        QVector<OrvikSensor*> own;
        // The manager fills a vector of OrvikSensor pointers, which does not convert to a vector
        // of ISensor pointers, so the elements are copied one by one.
        manager->GetAllSensors(own);
        QVector<Korvel::ISensor*> sensors;
        for (OrvikSensor* sensor : own)
            sensors << sensor;
        return sensors;
    }
    // Another hub has no single list, so its connected sensors come first and the unconnected ones
    // after them.
    return Sensors() + UnconnectedSensors();
}

int InterfaceCount()
{
    Korvel::IKorvel* hub = Hub();
    return hub ? hub->GetInterfaces().size() : 0;
}

int SensorIdOf(Korvel::ISensor* sensor)
{
    return sensor ? sensor->GetSensorID() : 0;
}

int SetSamplingPeriod(Korvel::ISensor* sensor, double seconds)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    // Since 0 means the period was taken, a missing or foreign sensor must answer something else.
    return own ? own->SetSamplePeriod(seconds) : 1;
}

QVector<Korvel::ISensor*> RelatedSensors(Korvel::ISensor* sensor)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    auto* iface = own ? dynamic_cast<OrvikInterface*>(own->GetInterface()) : nullptr;
    return iface ? iface->GetRelatedSensors(own) : QVector<Korvel::ISensor*>();
}

bool HasSelectableRate(Korvel::ISensor* sensor)
{
    if (!sensor)
        return false;
    // Membership in either group is enough to fix the rate.
    for (int group : FixedRateGroups) {
        if (ZDatasheetCatalog::Instance().SensorGroupContains(sensor->GetSensorID(), group))
            return false;
    }
    return true;
}

bool IsLeadingSensor(Korvel::ISensor* sensor)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    if (!own)
        return false;
    Korvel::IInterface* iface = own->GetInterface();
    // With no interface there is no other sensor to come before this one.
    if (!iface)
        return true;
    const QVector<Korvel::ISensor*> sensors = iface->GetSensors();
    // Compares pointers, not ids, so two sensors of the same kind are told apart. An interface
    // that lists nothing does not deny the sensor its lead.
    return sensors.isEmpty() || sensors.first() == sensor;
}

bool QueryFlag(Korvel::ISensor* sensor)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    if (!own)
        return false;
    // On an interface the connection decides, whatever the id. Without one, a sensor with id 21000
    // answers true and one with id 2055 false.
    return own->GetInterface() ? own->IsConnected() : own->GetSensorID() == FreeStandingSensorId;
}

bool SupportsZeroOnStart(Korvel::ISensor* sensor)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    return own && own->SupportsZeroOnStart();
}

bool Zero(Korvel::ISensor* sensor)
{
    OrvikSensor* own = AsOrvikSensor(sensor);
    // False means either that the sensor refused or that it is of another model.
    return own && own->Zero();
}

bool IsSampling()
{
    Korvel::IKorvel* hub = Hub();
    return hub && hub->IsSampling();
}

int PrepareStop(qint64 stopNs)
{
    auto* manager = dynamic_cast<OrvikHardware*>(Hub());
    // A wait of 0 matches the true that HasDataUpToStop gives for the same hub: there is nothing
    // to wait for.
    return manager ? manager->PrepareStop(stopNs) : 0;
}

bool HasDataUpToStop()
{
    auto* manager = dynamic_cast<OrvikHardware*>(Hub());
    // True without the hardware manager, because no prepared stop exists there; a false would keep
    // a caller that polls for the data waiting.
    return !manager || manager->HasDataUpToStop();
}

void StopSampling(bool raiseEvent, bool restart)
{
    if (Korvel::IKorvel* hub = Hub())
        hub->StopSampling(raiseEvent, restart);
}

void StartSampling(bool restart)
{
    if (Korvel::IKorvel* hub = Hub())
        hub->StartSampling(restart);
}

} // namespace ExperimentHardware
