#include "hardware/manager/OrvikHardware.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/FaceList.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/CustomerTimerEventArgs.h"
#include "hardware/measurements/DatasheetAttributes.h"
#include "hardware/measurements/HardwareDatasheetNames.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QDomDocument>
#include <QDomElement>

// The registry's digital interfaces: the adapter interface of the sensor-bus digital adapters, the
// digital interface with the custom timers, and the lists and rules that tell adapters apart.

namespace {

constexpr int SampledOutGroup = 13;
constexpr int PhotogateAdapterGroup = 16;
constexpr int KobriGateAdapter = 266;
constexpr int KobriGateStateAdapter = 2055;
constexpr double DefaultGateSpacing = 0.015;

} // namespace

OrvikDigitalInterface* OrvikHardware::GetDigitalInterface()
{
    if (!mDigitalInterface)
        mDigitalInterface = std::make_unique<OrvikDigitalInterface>();
    return mDigitalInterface.get();
}

void OrvikHardware::DeleteDigitalInterface()
{
    // Taken out first: the timers' sensor asks the registry while it goes.
    std::unique_ptr<OrvikDigitalInterface> digital = std::move(mDigitalInterface);
    digital.reset();
}

TolvaneDigitalInterface* OrvikHardware::GetTolvaneDigitalInterface(bool addToList)
{
    if (!mTolvaneDigitalInterface)
        mTolvaneDigitalInterface = new TolvaneDigitalInterface;
    if (addToList)
        AppendInterface(mTolvaneDigitalInterface);
    return mTolvaneDigitalInterface;
}

void OrvikHardware::ForgetTolvaneDigitalInterface(TolvaneDigitalInterface* adapters)
{
    if (!adapters || adapters != mTolvaneDigitalInterface)
        return;
    mTolvaneDigitalInterface = nullptr;
    mInterfaces.removeAll(adapters);
    mRemovedInterfaces.removeAll(adapters);
}

void OrvikHardware::DeleteTolvaneDigitalInterface()
{
    TolvaneDigitalInterface* adapters = mTolvaneDigitalInterface;
    if (!adapters)
        return;
    adapters->ResetInterface();
    mInterfaces.removeAll(adapters);
    mRemovedInterfaces.removeAll(adapters);
    delete adapters;
}

void OrvikHardware::DetachRemovedAdapter(OrvikSensor* adapter)
{
    if (!adapter || !adapter->IsDigitalAdapter())
        return;
    TolvaneDigitalInterface* adapters = GetTolvaneDigitalInterface(true);
    mRemovedAdapterPorts.insert(adapter, adapters->IndexOfAdapter(adapter));
    adapters->DetachAdapter(adapter);
}

void OrvikHardware::ReattachRemovedAdapter(OrvikSensor* adapter)
{
    if (!adapter || !mTolvaneDigitalInterface)
        return;
    if (!mRemovedAdapterPorts.contains(adapter)) {
        mTolvaneDigitalInterface->AttachAdapter(adapter, 0);
        return;
    }
    mTolvaneDigitalInterface->AttachAdapterAt(adapter, mRemovedAdapterPorts.take(adapter));
}

bool OrvikHardware::RemoveFromAdapter(Korvel::ISensor* sensor)
{
    auto* adapter = dynamic_cast<OrvikSensor*>(sensor);
    TolvaneDigitalInterface* adapters = mTolvaneDigitalInterface;
    if (!adapter || !adapters || !mInterfaces.contains(adapters) || adapters->IndexOfAdapter(adapter) < 0)
        return false;
    adapters->DetachAdapter(adapter);
    return true;
}

bool OrvikHardware::RemoveAdapterPortSensors(Korvel::IInterfaceChannel* channel)
{
    TolvaneDigitalInterface* adapters = GetTolvaneDigitalInterface(false);
    auto* adapter
        = channel && channel->GetInterface() ? dynamic_cast<OrvikSensor*>(channel->GetSensor()) : nullptr;
    if (!adapter)
        return false;
    adapters->RemovePortSensors(adapter);
    return true;
}

Korvel::IInterfaceChannel* OrvikHardware::FindFreeAdapterPortChannel()
{
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        if (auto* adapters = dynamic_cast<TolvaneDigitalInterface*>(iface))
            return adapters->FirstFreePortChannel();
    }
    return nullptr;
}

bool OrvikHardware::NeedsPhotogateSpacing(
    QVector<Korvel::IInterfaceChannel*> channels, int sensorId, int measurementId, double* spacing)
{
    if (channels.size() < 2 || !channels[0] || !channels[1])
        return true;
    TolvaneDigitalInterface* adapters = GetTolvaneDigitalInterface(true);
    int firstPort = -1;
    int secondPort = -1;
    OrvikSensor* adapter = adapters->FindAdapterAtChannel(channels[0]->GetChannelNumber(), &firstPort);
    OrvikSensor* second = adapters->FindAdapterAtChannel(channels[1]->GetChannelNumber(), &secondPort);
    if (!adapter
        || (adapter->GetSensorID() != KobriGateAdapter && adapter->GetSensorID() != KobriGateStateAdapter)
        || firstPort != 0 || !second || secondPort != 1)
        return true;
    QDomDocument document;
    QDomElement datasheet = document.createElement(HardwareDatasheetNames::SensorElement);
    document.appendChild(datasheet);
    if (!ZDatasheetCatalog::Instance().GetSensorElement(sensorId, datasheet))
        return true;
    const QDomElement measurement = FindMeasurementElementById(datasheet, measurementId);
    if (measurement.isNull() || DatasheetInt(measurement, HardwareDatasheetNames::IsPhotogateSpacing) == 0)
        return true;
    double value = DefaultGateSpacing;
    adapters->ReadFactoryCalibration(adapter, &value);
    if (spacing)
        *spacing = value;
    return false;
}

QVector<Korvel::ISensor*> OrvikHardware::GetConnectedSensorsExceptAdapters()
{
    QVector<OrvikSensor*> sensors;
    GetInterfaceSensors(sensors);
    sensors.erase(std::remove_if(sensors.begin(), sensors.end(),
                      [](OrvikSensor* sensor) { return sensor->IsDigitalAdapter(); }),
        sensors.end());
    return AsFaces<Korvel::ISensor>(sensors);
}

QVector<Korvel::ISensor*> OrvikHardware::GetSensorsExceptAdapters()
{
    QVector<OrvikSensor*> sensors;
    GetAllSensors(sensors);
    sensors.erase(std::remove_if(sensors.begin(), sensors.end(),
                      [](OrvikSensor* sensor) { return sensor->IsDigitalAdapter(); }),
        sensors.end());
    return AsFaces<Korvel::ISensor>(sensors);
}

QVector<Korvel::ISensor*> OrvikHardware::GetSampledSensors()
{
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    QVector<OrvikSensor*> sensors;
    GetAllSensors(sensors);
    sensors.erase(std::remove_if(sensors.begin(), sensors.end(),
                      [&catalog](OrvikSensor* sensor) {
                          const int id = sensor->GetSensorID();
                          return sensor->IsDigitalAdapter() || sensor->IsPhotogateTimer()
                              || catalog.SensorGroupContains(id, PhotogateAdapterGroup)
                              || catalog.SensorGroupContains(id, SampledOutGroup);
                      }),
        sensors.end());
    return AsFaces<Korvel::ISensor>(sensors);
}

QVector<Korvel::IInterfaceChannel*> OrvikHardware::GetChannelsOfCustomTimer(Korvel::ICustomTimer* timer)
{
    QVector<Korvel::IInterfaceChannel*> channels;
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
            if (timer && channel->GetCustomTimers().contains(timer))
                channels.append(channel);
        }
    }
    return channels;
}

bool OrvikHardware::RemoveCustomTimer(Korvel::ICustomTimer* timer)
{
    Korvel::CustomerTimerEventArgs arguments(timer, GetChannelsOfCustomTimer(timer));
    bool removed = false;
    for (Korvel::IInterfaceChannel* channel : qAsConst(arguments.mChannels))
        removed = static_cast<OrvikInterfaceChannel*>(channel)->RemoveCustomTimer(timer);
    if (removed)
        OnCustomTimerRemoved.Raise(*this, arguments);
    return removed;
}

bool OrvikHardware::ReattachCustomTimer(
    Korvel::ICustomTimer* timer, const QVector<Korvel::IInterfaceChannel*>& channels)
{
    bool attached = false;
    for (Korvel::IInterfaceChannel* digital : GetDigitalInterface()->GetDigitalChannels()) {
        auto* own = dynamic_cast<OrvikInterfaceChannel*>(digital);
        if (own && channels.contains(digital))
            attached = own->AddCustomTimer(timer);
    }
    if (attached) {
        Korvel::CustomerTimerEventArgs arguments(timer, channels);
        OnCustomTimerAdded.Raise(*this, arguments);
    }
    return attached;
}

bool OrvikHardware::SetDigitalChannelProbe(int probe, Korvel::IInterfaceChannel* channel)
{
    if (!channel || !GetDigitalInterface()->GetDigitalChannels().contains(channel))
        return false;
    channel->SetProbeType(probe);
    return true;
}

void OrvikHardware::SaveDigitalInterface(QDomElement& hardware)
{
    if (!mDigitalInterface)
        return;
    QDomElement element = hardware.ownerDocument().createElement(QStringLiteral("Interface"));
    mDigitalInterface->Save(element);
    hardware.appendChild(element);
}
