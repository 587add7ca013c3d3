#include "hardware/interfaces/wireless/BLEInterface.h"

#include "framework/core/xml/XmlHelpers.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/AccessoryChangedEventArgs.h"
#include "hardware/measurements/AccessoryMap.h"
#include "hardware/measurements/HardwareAccessory.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

// What a wireless interface adds to its saved element, and the small queries of the user interface.

namespace {

const QString VirtualNameKey = QStringLiteral("VirtualDeviceName");
const QString RequestedIdKey = QStringLiteral("RequestedID");
const QString AccessoryTag = QStringLiteral("HWAccessory");
const QString AccessoryTypeKey = QStringLiteral("AccessoryDeviceType");

constexpr int SavedCartType = 1029;
constexpr int WirelessBusType = 1024;
constexpr int PairedSensorType = 1047;
constexpr int DualSensorType = 1057;

// The dual sensor's related pairs: both ids among 2501 to 2505 but 2503, or both 2082.
bool AreDualSensorsRelated(int first, int second)
{
    const auto isProbe = [](int id) { return id >= 2501 && id <= 2505 && id != 2503; };
    return (isProbe(first) && isProbe(second)) || (first == 2082 && second == 2082);
}

} // namespace

void BLEInterface::SetVirtualDeviceName(const QString& name)
{
    mInterfaceId = name;
    SetIdentifier(name);
}

bool BLEInterface::Save(QDomElement& element)
{
    const bool saved = OrvikInterface::Save(element);
    if (IsVirtualDevice())
        element.setAttribute(VirtualNameKey, mInterfaceId);
    if (GetType() != SavedCartType)
        return saved;
    // The accessory on the last channel went with that channel's element.
    OrvikOutput* onChannel = LastChannelOutput();
    const int channelAccessory = onChannel ? onChannel->GetAccessoryId() : 0;
    QDomDocument document = element.ownerDocument();
    for (Korvel::IHardwareAccessory* accessory : mAccessories->Entries()) {
        const int id = accessory->GetAccessoryId();
        if (id == channelAccessory)
            continue;
        QDomElement child = document.createElement(AccessoryTag);
        XmlWriteIntAttribute(child, AccessoryTypeKey, id);
        if (auto* output = dynamic_cast<OrvikOutput*>(accessory))
            output->SaveSettings(child);
        element.appendChild(child);
    }
    return saved;
}

void BLEInterface::LoadIdentity(const QDomElement& element)
{
    if (element.hasAttribute(VirtualNameKey))
        SetVirtualDeviceName(element.attribute(VirtualNameKey));
    OrvikInterface::LoadIdentity(element);
}

bool BLEInterface::Load(const QDomElement& element)
{
    if (element.hasAttribute(VirtualNameKey))
        SetVirtualDeviceName(element.attribute(VirtualNameKey));
    const bool loaded = OrvikInterface::Load(element);
    if (GetType() != SavedCartType)
        return loaded;
    const auto makeCurrent = [this](int id) {
        if (mCurrentAccessory == 0)
            mCurrentAccessory = id;
    };
    if (OrvikOutput* output = LastChannelOutput(); output && output->GetAccessoryId() != 0) {
        mAccessories->Insert(output->GetAccessoryId(), output);
        makeCurrent(output->GetAccessoryId());
    }
    for (QDomElement child = element.firstChildElement(AccessoryTag); !child.isNull();
         child = child.nextSiblingElement(AccessoryTag)) {
        const int id = XmlIntAttributeOr(child, AccessoryTypeKey, 0);
        if (id == OrvikOutput::FanAccessoryId || id == OrvikOutput::MotorAccessoryId) {
            auto* output = new OrvikOutput(AccessoryMap::OutputTypeOf(id));
            output->SetInterface(this);
            output->LoadSettings(child);
            FileAccessoryOutput(id, output);
            makeCurrent(id);
        } else if (id == 2 || id == 3 || id == 5) {
            EnsurePlainAccessory(id);
            makeCurrent(id);
            RaiseAccessoryEvent(0, id); // the accessory-changed event
        } else {
            qDebug().noquote() << QStringLiteral("BLEInterface::Load : accessory type %1 ignored").arg(id);
        }
    }
    return loaded;
}

void BLEInterface::SaveChannelExtra(int channelIndex, QDomElement& element)
{
    if (const int expected = ExpectedSensorId(channelIndex); expected != 0)
        XmlWriteIntAttribute(element, RequestedIdKey, expected);
}

void BLEInterface::LoadChannelExtra(int channelIndex, const QDomElement& element)
{
    if (!element.hasAttribute(RequestedIdKey) || channelIndex < 0
        || channelIndex >= GetOrvikChannels().size())
        return;
    std::lock_guard<std::mutex> lock(mStateMutex);
    if (mSensorIds.size() <= channelIndex)
        mSensorIds.resize(channelIndex + 1);
    mSensorIds[channelIndex] = XmlIntAttributeOr(element, RequestedIdKey, 0);
    if (GetType() == DualSensorType && channelIndex <= 2)
        mRequestedMask |= 1u << channelIndex;
}

QString BLEInterface::ClockText(quint32 milliseconds)
{
    return QStringLiteral("%1-%2")
        .arg(milliseconds / 1000, 3, 10, QLatin1Char('0'))
        .arg(milliseconds % 1000, 3, 10, QLatin1Char('0'));
}

QString BLEInterface::GetDeviceClockText()
{
    OrvikBLEDriver::ConnectionInfo info;
    if (!mDriver || !mDriver->GetConnectionInfo(info))
        return QString();
    return ClockText(info.mMilliseconds);
}

QString BLEInterface::GetConnectionInfoText()
{
    OrvikBLEDriver::ConnectionInfo info;
    if (!mDriver || !mDriver->GetConnectionInfo(info))
        return QString();
    return QStringLiteral("tx/rx=%1/%2 interval=%3ms heap=%4")
        .arg(info.mTransmitCount)
        .arg(info.mReceiveCount)
        .arg(info.mConnectionIntervalMs)
        .arg(info.mFreeHeap);
}

QString BLEInterface::GetFirmwareVersionText()
{
    if (!mDriver)
        return QString();
    // The upgrade service keeps no inventory here; the device tells its version itself.
    int major = 0;
    int minor = 0;
    QString text;
    if (!mDriver->GetFirmwareVersion(major, minor, &text))
        return QString();
    return text.isEmpty() ? QStringLiteral("%1.%2").arg(major).arg(minor) : text;
}

UsbDriver* BLEInterface::GetUsbContext() const
{
    return mDriver ? mDriver->GetUsbContext() : nullptr;
}

int BLEInterface::GetBatteryLevel(bool* charging, bool* full)
{
    if (charging)
        qDebug().noquote() << QStringLiteral("Charging has not been defined in the firmware yet.");
    if (full)
        qDebug().noquote() << QStringLiteral("Full has not been defined in the firmware yet.");
    return mBatteryInfo[1].load();
}

bool BLEInterface::RegisterForFirmwareUpdate()
{
    if (mDriver)
        FirmwareUpgradeManager::Instance()->RegisterDevice(GetUsbContext(), mDriver.get());
    return true;
}

bool BLEInterface::GetChannelSensorChoices(int channelIndex, QVector<QPair<QString, int>>& choices)
{
    int group = 0;
    if (GetType() == WirelessBusType) {
        if (OrvikInterfaceChannel* channel = ChannelAt(channelIndex)) {
            OrvikSensor* sensor = channel->GetOrvikSensor();
            group = sensor && sensor->IsAdapterSensor() ? 6 : 1;
        }
    } else if (GetType() == DualSensorType) {
        group = channelIndex == 0 || channelIndex == 1 ? 28 : channelIndex == 2 ? 29 : 0;
    }
    if (group != 0)
        AppendGroupChoices(group, choices);
    return true;
}

QVector<Korvel::ISensor*> BLEInterface::GetRelatedSensors(OrvikSensor* sensor)
{
    QVector<Korvel::ISensor*> related;
    const int type = GetType();
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    if (type == PairedSensorType) {
        if (channels.size() < 2)
            return related;
        OrvikSensor* first = channels[0]->GetOrvikSensor();
        OrvikSensor* second = channels[1]->GetOrvikSensor();
        if (!first || !second || !first->IsUserTurnedOn() || !second->IsUserTurnedOn())
            return related;
        if (sensor == first)
            related.append(second);
        else if (sensor == second)
            related.append(first);
        return related;
    }
    const bool everyOther = type == 1056 || type == 1050 || type == 1077;
    if (!everyOther && type != DualSensorType)
        return related;
    for (OrvikInterfaceChannel* channel : channels) {
        OrvikSensor* other = channel->GetOrvikSensor();
        if (!other || other == sensor || related.contains(other))
            continue;
        if (everyOther || (sensor && AreDualSensorsRelated(sensor->GetSensorID(), other->GetSensorID())))
            related.append(other);
    }
    return related;
}

bool BLEInterface::IsFastSamplePeriod(OrvikMeasurement* measurement, bool* nearlyZero)
{
    OrvikSensor* sensor = measurement ? measurement->GetOrvikSensor() : nullptr;
    if (!sensor)
        return false;
    const double period = sensor->GetSamplePeriod(false);
    if (nearlyZero)
        *nearlyZero = period <= 0.01;
    return period < 0.1;
}
