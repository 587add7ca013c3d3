/*
 * Creates property adapters on first request and keeps them for reuse: sensors by EUID, camera
 * sources and digital output channels by pointer. Hub events drop the adapter of a sensor that
 * goes away, so the manager must be subscribed to the current hub; Instance and GetSensorAdapter
 * see to that on each call. Callers get plain pointers that stay owned here and end with a drop, a
 * replacement or ClearAdapters.
 */
#include "CrossPlatform/propertyadapters/sensors/SensorPropertyAdapterManager.h"

#include "CrossPlatform/propertyadapters/sensors/PropertyDigitalInputSensorAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/PropertyExpansionPortDigitalOutputAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/PropertyExpansionPortSensorAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/PropertySensorAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/PropertyVideoSensorAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/VideoPropertyAdapters.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/SensorEventArgs.h"

#include <memory>

namespace {

constexpr int ExpansionPortSensorId = 33002;

// Gives access to the holder without creating a manager, which lets ClearAllAdapters do nothing
// when none exists.
std::unique_ptr<SensorPropertyAdapterManager>& TheManager()
{
    static std::unique_ptr<SensorPropertyAdapterManager> manager;
    return manager;
}

// Sensors that span several ports and stay with their interface.
bool IsMultiPortSensor(Korvel::ISensor* sensor)
{
    const int id = sensor->GetSensorID();
    return id == 1128 || id == 1129 || id == 266 || id == 2055;
}

} // namespace

SensorPropertyAdapterManager* SensorPropertyAdapterManager::Instance()
{
    std::unique_ptr<SensorPropertyAdapterManager>& manager = TheManager();
    if (!manager)
        manager.reset(new SensorPropertyAdapterManager());
    // Repeated on each call because the hub may have changed since the last one; with the same hub
    // it returns at once.
    manager->Subscribe();
    return manager.get();
}

void SensorPropertyAdapterManager::ClearAllAdapters()
{
    if (SensorPropertyAdapterManager* manager = TheManager().get()) {
        manager->ClearAdapters();
        // The manager itself stays alive. The next Instance call subscribes it again and adapters
        // are built anew.
        manager->Unsubscribe();
    }
}

SensorPropertyAdapterManager::~SensorPropertyAdapterManager()
{
    // At exit the hub may be gone already: only the adapters are released here.
    ClearAdapters();
}

void SensorPropertyAdapterManager::Subscribe()
{
    OrvikHardware* hub = OrvikHardware::Instance();
    // Guards against adding the handlers twice to one hub.
    if (hub == mHub)
        return;
    // Must run before mHub changes, since it needs the old pointer to remove the handlers.
    Unsubscribe();
    mHub = hub;
    if (!mHub)
        return;
    mHub->OnSensorDisconnected.AddHandler(
        ZTwoArgDelegate(this, &SensorPropertyAdapterManager::OnSensorDisconnected));
    mHub->OnSensorRemoved.AddHandler(ZTwoArgDelegate(this, &SensorPropertyAdapterManager::OnSensorRemoved));
}

void SensorPropertyAdapterManager::Unsubscribe()
{
    // The handlers are removed only if the remembered hub is still the current one. Otherwise that
    // object may be gone, so the pointer is just forgotten.
    if (mHub && OrvikHardware::Instance() == mHub) {
        mHub->OnSensorDisconnected.RemoveHandler(
            ZTwoArgDelegate(this, &SensorPropertyAdapterManager::OnSensorDisconnected));
        mHub->OnSensorRemoved.RemoveHandler(
            ZTwoArgDelegate(this, &SensorPropertyAdapterManager::OnSensorRemoved));
    }
    mHub = nullptr;
}

QObject* SensorPropertyAdapterManager::MakeSensorAdapter(Korvel::ISensor* sensor)
{
    // Tested first, so this sensor gets its own adapter whatever channel it is on.
    if (sensor->GetSensorID() == ExpansionPortSensorId)
        return new PropertyExpansionPortSensorAdapter(sensor);
    if (sensor->IsOnReservedDigitalChannel())
        return new PropertyDigitalInputSensorAdapter(sensor);
    return new PropertySensorAdapter(sensor);
}

QObject* SensorPropertyAdapterManager::GetSensorAdapter(Korvel::ISensor* sensor)
{
    if (!sensor)
        return nullptr;
    Subscribe();
    const QUuid euid = sensor->GetEUID();
    auto found = mSensorAdapters.find(euid);
    if (found != mSensorAdapters.end()) {
        // The entry counts only while the hub still holds this very sensor under the EUID.
        const bool current = found->mSensor == sensor && mHub && mHub->FindSensorByEuid(euid) == sensor;
        if (current) {
            // A request opens a pop-up, which shows what the device says now.
            if (auto* general = qobject_cast<PropertySensorAdapter*>(found->mAdapter))
                general->ForgetDeviceReads();
            return found->mAdapter;
        }
        // Another sensor object now uses this EUID, or the hub no longer holds the sensor. The old
        // adapter is deleted here because inserting under the same key would only overwrite its
        // pointer.
        delete found->mAdapter;
        mSensorAdapters.erase(found);
    }
    QObject* adapter = MakeSensorAdapter(sensor);
    mSensorAdapters.insert(euid, { sensor, adapter });
    return adapter;
}

VideoPropertyAdapters* SensorPropertyAdapterManager::GetVideoAdapters(Korvel::IVideoSensor* videoSensor)
{
    // A null source is a valid key as well: it gets one record, for which no sensor adapter is
    // created.
    if (VideoPropertyAdapters* record = mVideoAdapters.value(videoSensor, nullptr))
        return record;
    auto* record = new VideoPropertyAdapters;
    record->mVideoSensor = videoSensor;
    if (videoSensor)
        record->mSensorAdapter = new PropertyVideoSensorAdapter(videoSensor);
    mVideoAdapters.insert(videoSensor, record);
    return record;
}

PropertyExpansionPortDigitalOutputAdapter* SensorPropertyAdapterManager::GetDigitalOutputAdapter(
    Korvel::IInterfaceChannel* channel)
{
    if (!channel)
        return nullptr;
    if (PropertyExpansionPortDigitalOutputAdapter* adapter = mDigitalOutputAdapters.value(channel, nullptr))
        return adapter;
    auto* adapter = new PropertyExpansionPortDigitalOutputAdapter(channel);
    mDigitalOutputAdapters.insert(channel, adapter);
    return adapter;
}

void SensorPropertyAdapterManager::ClearAdapters()
{
    // The map is emptied before anything is deleted, so a lookup made while an adapter is being
    // destroyed cannot find a deleted one. The other two maps are handled alike.
    const QMap<QUuid, SensorEntry> sensors = std::exchange(mSensorAdapters, {});
    for (const SensorEntry& entry : sensors)
        delete entry.mAdapter;
    const QMap<Korvel::IVideoSensor*, VideoPropertyAdapters*> videos = std::exchange(mVideoAdapters, {});
    for (VideoPropertyAdapters* record : videos) {
        delete record->mSensorAdapter;
        delete record;
    }
    const auto outputs = std::exchange(mDigitalOutputAdapters, {});
    qDeleteAll(outputs);
}

void SensorPropertyAdapterManager::DropSensorAdapter(Korvel::ISensor* sensor)
{
    auto found = mSensorAdapters.find(sensor->GetEUID());
    // The EUID alone is not enough: if a newer sensor object has taken over the entry, an event
    // about the old one must leave the new adapter alone.
    if (found == mSensorAdapters.end() || found->mSensor != sensor)
        return;
    QObject* adapter = found->mAdapter;
    // Erased before the delete, so the map never holds a dead pointer.
    mSensorAdapters.erase(found);
    delete adapter;
}

void SensorPropertyAdapterManager::OnSensorDisconnected(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    Korvel::ISensor* sensor = args.mSensor;
    // A sensor that is not kept as a disconnected sensor goes through removal instead.
    if (!sensor || IsMultiPortSensor(sensor) || sensor->CanRemove())
        return;
    DropSensorAdapter(sensor);
}

void SensorPropertyAdapterManager::OnSensorRemoved(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    // Removal has no exceptions by sensor kind, unlike disconnection.
    if (args.mSensor)
        DropSensorAdapter(args.mSensor);
}
