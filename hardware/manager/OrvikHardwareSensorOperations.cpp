#include "hardware/manager/OrvikHardware.h"

#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/SensorNameRegistry.h"

#include <QDomElement>

// The user's operations on sensors: create from a saved element, unplug, remove, disconnect, place,
// restore and delete for good. Each checks before it changes a collection, so a refused call leaves
// the sensor where it was.

namespace {

// The kind of the digital adapter sensor that owns the adapter ports.
constexpr int PortAdapterSensorId = 1129;
// Interfaces of this type never offer a free channel to a new sensor.
constexpr int NoFreeChannelInterfaceType = 1057;
// Kinds FindFreeChannel is asked for: 5 is never free, 6 lives on the computer interface.
constexpr int NeverFreeKind = 5;
constexpr int ComputerChannelKind = 6;

QVector<OrvikInterfaceChannel*> OwnChannels(const QVector<Korvel::IInterfaceChannel*>& channels)
{
    QVector<OrvikInterfaceChannel*> own;
    for (Korvel::IInterfaceChannel* channel : channels) {
        if (auto* orvik = dynamic_cast<OrvikInterfaceChannel*>(channel))
            own.append(orvik);
    }
    return own;
}

OrvikInterfaceChannel* FirstChannelHolding(OrvikInterface& iface, OrvikSensor* sensor)
{
    for (OrvikInterfaceChannel* channel : iface.GetOrvikChannels()) {
        if (channel->GetOrvikSensor() == sensor)
            return channel;
    }
    return nullptr;
}

} // namespace

OrvikSensor* OrvikHardware::CreateSensorFromXml(const QDomElement& element)
{
    // A missing or unreadable "ID" reads as 0, which no datasheet has.
    OrvikSensor* sensor = CreateSensor(element.attribute(QStringLiteral("ID")).toInt());
    if (!sensor)
        return nullptr;
    if (sensor->IsDigitalAdapter())
        GetTolvaneDigitalInterface(true)->AttachAdapter(sensor, -1);
    sensor->Load(element);
    AddToUnconnectedList(sensor);
    sensor->Announce();
    return sensor;
}

void OrvikHardware::QueueSensorAnnouncement(OrvikSensor* sensor)
{
    if (sensor)
        mAnnounceList.append(sensor);
}

bool OrvikHardware::UnplugSensor(Korvel::ISensor* sensor, bool keep, Korvel::IInterfaceChannel* probeChannel)
{
    auto* own = dynamic_cast<OrvikSensor*>(sensor);
    if (!own)
        return false;
    if (own->IsConnected()) {
        own->SetDetached(true);
        Korvel::SensorEventArgs arguments(own);
        OnSensorDisconnected.Raise(*this, arguments);
    }
    return TakeSensorAway(own, keep, probeChannel, true, false);
}

bool OrvikHardware::RemoveSensor(Korvel::ISensor* sensor, bool keep, Korvel::IInterfaceChannel* probeChannel)
{
    auto* own = dynamic_cast<OrvikSensor*>(sensor);
    return own && TakeSensorAway(own, keep, probeChannel, false, false);
}

bool OrvikHardware::DisconnectSensor(Korvel::ISensor* sensor, bool keep)
{
    auto* own = dynamic_cast<OrvikSensor*>(sensor);
    return own && TakeSensorAway(own, keep, nullptr, false, true);
}

bool OrvikHardware::TakeSensorAway(OrvikSensor* sensor, bool keep, Korvel::IInterfaceChannel* probeChannel,
    bool toUnconnected, bool disconnect)
{
    if (!disconnect && RemoveFromUnconnectedList(sensor)) {
        sensor->DropMeasurements(keep);
        Korvel::SensorEventArgs arguments(sensor);
        OnSensorRemoved.Raise(*this, arguments);
        if (keep)
            RememberRemovedSensor(sensor, {});
        else
            delete sensor;
        return true;
    }
    if (IsSensorOnInterface(sensor)) {
        // A sensor sits on one interface; once it is off, it may already be deleted.
        for (OrvikInterface* iface : QVector<OrvikInterface*>(mInterfaces)) {
            OrvikInterfaceChannel* first = FirstChannelHolding(*iface, sensor);
            if (!first)
                continue;
            DetachRemovedAdapter(sensor);
            if (disconnect)
                iface->DisconnectSensor(first, keep);
            else
                iface->RemoveSensor(first, keep, toUnconnected, probeChannel);
            break;
        }
        return true;
    }
    if (keep || !ForgetRemovedSensor(sensor))
        return false;
    delete sensor;
    return true;
}

bool OrvikHardware::PlaceSensor(
    Korvel::ISensor* sensor, Korvel::IInterface* iface, QVector<Korvel::IInterfaceChannel*> channels)
{
    auto* own = dynamic_cast<OrvikSensor*>(sensor);
    if (!own)
        return false;
    if (!GetSensorChannels(own).isEmpty() && own->IsAvailable())
        return false;
    const bool wasDetached = own->IsDetached();
    auto* target = dynamic_cast<OrvikInterface*>(iface);
    if (!target || channels.isEmpty()) {
        own->RestoreMeasurements();
        if (!mUnconnectedSensors.contains(own))
            mUnconnectedSensors.append(own);
        return false;
    }
    const bool wasUnconnected = RemoveFromUnconnectedList(own);
    const bool assigned = target->AssignSensorToChannels(own, OwnChannels(channels));
    if (!assigned && wasUnconnected)
        mUnconnectedSensors.append(own);
    // Neither a placement nor a restore creates the adapter interface.
    if (own->GetSensorID() == PortAdapterSensorId)
        ReattachRemovedAdapter(own);
    if (!assigned)
        return false;
    RemoveFromUnconnectedList(own);
    Korvel::SensorEventArgs arguments(own);
    OnSensorRestored.Raise(*this, arguments);
    if (wasDetached) {
        own->SetDetached(false);
        if (own->IsConnected())
            OnSensorConnected.Raise(*this, arguments);
    }
    return true;
}

bool OrvikHardware::RestoreSensor(Korvel::ISensor* sensor)
{
    auto* own = dynamic_cast<OrvikSensor*>(sensor);
    if (!own || !mRemovedSensors.contains(own))
        return false;
    RemoveFromUnconnectedList(own);
    const QVector<Korvel::IInterfaceChannel*> channels = mRemovedSensors.take(own);
    auto* iface = dynamic_cast<OrvikInterface*>(own->GetInterface());
    if (iface && !channels.isEmpty()) {
        iface->AssignSensorToChannels(own, OwnChannels(channels));
        if (own->IsDigitalAdapter())
            ReattachRemovedAdapter(own);
    } else {
        own->RestoreMeasurements();
        mUnconnectedSensors.append(own);
    }
    Korvel::SensorEventArgs arguments(own);
    OnSensorRestored.Raise(*this, arguments);
    return true;
}

bool OrvikHardware::DeleteRemovedSensor(const QUuid& euid)
{
    for (auto entry = mRemovedSensors.begin(); entry != mRemovedSensors.end(); ++entry) {
        OrvikSensor* sensor = entry.key();
        if (sensor->GetEUID() != euid)
            continue;
        if (sensor->GetSensorID() == PortAdapterSensorId) {
            RemoveFromAdapter(sensor);
            Korvel::SensorEventArgs arguments(sensor);
            OnSensorRemoved.Raise(*this, arguments);
        }
        mRemovedSensors.remove(sensor);
        delete sensor;
        return true;
    }
    return false;
}

bool OrvikHardware::IsSensorRegistered(const QUuid& euid, Korvel::ISensor* sensor)
{
    // Compared, never followed: the caller's pointer may name a sensor deleted since.
    if (!sensor)
        return false;
    if (FindSensorByEuid(euid) == sensor)
        return true;
    OrvikSensor* removed = FindRemovedSensor(euid);
    return removed && static_cast<Korvel::ISensor*>(removed) == sensor;
}

OrvikSensor* OrvikHardware::FindRemovedSensor(const QUuid& euid) const
{
    if (euid.isNull())
        return nullptr;
    for (auto entry = mRemovedSensors.cbegin(); entry != mRemovedSensors.cend(); ++entry) {
        if (entry.key()->GetEUID() == euid)
            return entry.key();
    }
    return nullptr;
}

QVector<Korvel::IInterfaceChannel*> OrvikHardware::GetChannelsWithSensorId(int sensorId)
{
    QVector<Korvel::IInterfaceChannel*> found;
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
            OrvikSensor* sensor = channel->GetOrvikSensor();
            if (sensor && sensor->GetSensorID() == sensorId)
                found.append(channel);
        }
    }
    return found;
}

Korvel::IInterfaceChannel* OrvikHardware::FindFreeChannel(int kind)
{
    if (kind == NeverFreeKind)
        return nullptr;
    if (kind == ComputerChannelKind)
        GetComputerInterface();
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        if (iface->GetType() == NoFreeChannelInterfaceType)
            continue;
        for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
            if (channel->GetOrvikSensor() || channel->GetProbeType() != 0 || channel->GetKind() != kind
                || !channel->HasChannelId() || channel->IsExpansionChannel())
                continue;
            if (kind == OrvikInterfaceChannel::AnalogInput && channel->IsChannel41To44())
                continue;
            return channel;
        }
    }
    return nullptr;
}

bool OrvikHardware::IsSensorNameInUse(const QString& name)
{
    return SensorNameRegistry::Instance().Contains(name);
}
