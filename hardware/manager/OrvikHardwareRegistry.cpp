#include "hardware/manager/OrvikHardware.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/HardwareDatasheetNames.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>

// The registry's sensor collections: where a sensor lives while it is on no channel, and how a sensor
// comes back from there.

namespace {

constexpr int SpecialSensorId = 33002;
constexpr int PhotogateProbeId = 22128;
constexpr int AnalogAdapterId = 221;
constexpr int AnalogAdapterGroup = 6;

// 22128 stands for the photogate timers as well.
bool MatchesRequestedId(int sensorId, int requested)
{
    if (sensorId == requested)
        return true;
    return requested == PhotogateProbeId
        && ((sensorId >= 21001 && sensorId <= 21010) || (sensorId >= 21030 && sensorId <= 21035));
}

bool IsBehindAnalogAdapter(int sensorId)
{
    return ZDatasheetCatalog::Instance().SensorGroupContains(sensorId, AnalogAdapterGroup);
}

} // namespace

OrvikSensor* OrvikHardware::CreateSensor(int sensorId)
{
    QDomDocument document;
    QDomElement element = document.createElement(HardwareDatasheetNames::SensorElement);
    document.appendChild(element);
    if (!ZDatasheetCatalog::Instance().GetSensorElement(sensorId, element))
        return nullptr;
    return CreateSensorFromElement(element);
}

OrvikSensor* OrvikHardware::CreateSensorFromElement(const QDomElement& element)
{
    if (element.isNull())
        return nullptr;
    auto* sensor = new OrvikSensor;
    if (!sensor->BuildFromDatasheet(element)) {
        delete sensor;
        return nullptr;
    }
    if (sensor->GetSensorID() == SpecialSensorId)
        mSpecialSensor = sensor;
    return sensor;
}

OrvikSensor* OrvikHardware::CreateUnconnectedSensor(int sensorId)
{
    OrvikSensor* sensor = CreateSensor(sensorId);
    if (!sensor)
        return nullptr;
    if (sensor->IsDigitalAdapter())
        GetTolvaneDigitalInterface(true)->AttachAdapter(sensor, -1);
    AddToUnconnectedList(sensor);
    sensor->Announce();
    return sensor;
}

OrvikSensor* OrvikHardware::AddUnconnectedSensor(int sensorId)
{
    return CreateUnconnectedSensor(sensorId);
}

void OrvikHardware::AddToUnconnectedList(OrvikSensor* sensor)
{
    if (!sensor || mUnconnectedSensors.contains(sensor))
        return;
    mUnconnectedSensors.append(sensor);
    Korvel::SensorEventArgs arguments(sensor);
    OnSensorDisplayNameChanged.Raise(*this, arguments);
}

bool OrvikHardware::RemoveFromUnconnectedList(OrvikSensor* sensor)
{
    return sensor && mUnconnectedSensors.removeOne(sensor);
}

OrvikSensor* OrvikHardware::TakeUnconnectedSensor(int sensorId)
{
    for (int index = 0; index < mUnconnectedSensors.size(); ++index) {
        OrvikSensor* sensor = mUnconnectedSensors[index];
        if (sensor && MatchesRequestedId(sensor->GetSensorID(), sensorId))
            return mUnconnectedSensors.takeAt(index);
    }
    return nullptr;
}

OrvikSensor* OrvikHardware::TakeUnconnectedSensorForChannel(int sensorId)
{
    for (int index = 0; index < mUnconnectedSensors.size(); ++index) {
        OrvikSensor* sensor = mUnconnectedSensors[index];
        if (!sensor)
            continue;
        if (sensor->GetSensorID() == sensorId
            || (sensorId == AnalogAdapterId && IsBehindAnalogAdapter(sensor->GetSensorID())))
            return mUnconnectedSensors.takeAt(index);
    }
    return nullptr;
}

bool OrvikHardware::IsUnconnectedSensorId(int sensorId)
{
    return std::any_of(
        mUnconnectedSensors.cbegin(), mUnconnectedSensors.cend(), [sensorId](OrvikSensor* sensor) {
            return sensor && MatchesRequestedId(sensor->GetSensorID(), sensorId);
        });
}

OrvikSensor* OrvikHardware::FindAbsentPlacedSensor(int sensorId, int* interfaceIndex, int* channelIndex)
{
    for (int i = 0; i < mInterfaces.size(); ++i) {
        OrvikInterface* iface = mInterfaces[i];
        const QVector<OrvikInterfaceChannel*> channels = iface->GetOrvikChannels();
        for (int j = 0; j < channels.size(); ++j) {
            OrvikSensor* sensor = channels[j]->GetOrvikSensor();
            if (!sensor || sensor->IsConnected())
                continue;
            const bool matches = sensor->GetSensorID() == sensorId
                || (sensorId == AnalogAdapterId && IsBehindAnalogAdapter(sensor->GetSensorID())
                    && iface->IsTolvaneType());
            if (!matches)
                continue;
            if (interfaceIndex)
                *interfaceIndex = i;
            if (channelIndex)
                *channelIndex = j;
            return sensor;
        }
    }
    return nullptr;
}

void OrvikHardware::ClearChannelSensor(int interfaceIndex, int channelIndex)
{
    if (interfaceIndex < 0 || interfaceIndex >= mInterfaces.size())
        return;
    const QVector<OrvikInterfaceChannel*>& channels = mInterfaces[interfaceIndex]->GetOrvikChannels();
    if (channelIndex < 0 || channelIndex >= channels.size())
        return;
    OrvikSensor* sensor = channels[channelIndex]->GetOrvikSensor();
    if (!sensor)
        return;
    // A sensor with several inputs leaves all of its channels: none may keep pointing at it once it
    // moves or goes.
    for (Korvel::IInterfaceChannel* channel : GetSensorChannels(sensor))
        channel->SetSensor(nullptr);
}

void OrvikHardware::RememberRemovedSensor(
    OrvikSensor* sensor, const QVector<Korvel::IInterfaceChannel*>& channels)
{
    if (sensor)
        mRemovedSensors.insert(sensor, channels);
}

bool OrvikHardware::ForgetRemovedSensor(OrvikSensor* sensor)
{
    return mRemovedSensors.remove(sensor) > 0;
}

void OrvikHardware::ForgetRemovedChannels(const QVector<OrvikInterfaceChannel*>& channels)
{
    for (auto entry = mRemovedSensors.begin(); entry != mRemovedSensors.end(); ++entry) {
        QVector<Korvel::IInterfaceChannel*>& held = entry.value();
        held.erase(std::remove_if(held.begin(), held.end(),
                       [&channels](Korvel::IInterfaceChannel* channel) {
                           return channels.contains(static_cast<OrvikInterfaceChannel*>(channel));
                       }),
            held.end());
    }
}

void OrvikHardware::ForgetDeletedSensor(OrvikSensor* sensor)
{
    mUnconnectedSensors.removeAll(sensor);
    mRemovedSensors.remove(sensor);
    mRemovedAdapterPorts.remove(sensor);
    mAnnounceList.removeAll(sensor);
    for (PendingChannelRecord& record : mPendingChannels) {
        if (record.sensor == sensor)
            record.sensor = nullptr;
    }
    if (mTolvaneDigitalInterface)
        mTolvaneDigitalInterface->DetachAdapter(sensor);
    if (mSpecialSensor == sensor)
        mSpecialSensor = nullptr;
}

void OrvikHardware::DeleteSensorsOffChannels()
{
    while (!mUnconnectedSensors.isEmpty()) {
        OrvikSensor* sensor = mUnconnectedSensors.takeFirst();
        if (!sensor)
            continue;
        sensor->AttachToInterface(nullptr);
        sensor->SetChannels({});
        mRemovedSensors.remove(sensor);
        Korvel::SensorEventArgs arguments(sensor);
        OnSensorRemoved.Raise(*this, arguments);
        delete sensor;
    }
}

void OrvikHardware::DeleteRemovedSensors()
{
    const QList<OrvikSensor*> removed = mRemovedSensors.keys();
    mRemovedSensors.clear();
    qDeleteAll(removed);
    // The special sensor may sit on no list at all.
    delete mSpecialSensor;
    mSpecialSensor = nullptr;
}

bool OrvikHardware::IsTolvaneInterfaceType(int type)
{
    return (type >= 3 && type <= 8) || type == 13 || (type >= 16 && type <= 18) || type == 21 || type == 22
        || type == 25 || type == 26 || (type >= 28 && type <= 30) || (type >= 1024 && type <= 1279);
}
