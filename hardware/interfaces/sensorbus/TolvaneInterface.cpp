#include "hardware/interfaces/sensorbus/TolvaneInterface.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/usb/TolvaneDevice.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <QDebug>

namespace {
constexpr int TolvaneHandheldSensorPort = 7;
constexpr int TolvaneHandheldChannels = 8;
// Interface information at or below 1.7 runs from the controller's RAM patch.
constexpr int TolvaneLastPatchedVersion = 0x0107;

bool TolvaneReadsPlugMask(int type)
{
    return type == 16 || type == 25 || type == 26 || type == 28;
}
} // namespace

TolvaneInterface::TolvaneInterface(int type)
    : mUsesPlugMask(TolvaneReadsPlugMask(type))
{
    SetType(type);
    BuildChannels(type);
}

TolvaneInterface::~TolvaneInterface()
{
    DetachDevice();
}

bool TolvaneInterface::IsSensorBusType(int type)
{
    switch (type) {
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 16:
    case 17:
    case 21:
    case 25:
    case 26:
    case 28:
        return true;
    default:
        return false;
    }
}

OrvikInterfaceChannel* TolvaneInterface::ChannelAt(int index) const
{
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    return index >= 0 && index < channels.size() ? channels[index] : nullptr;
}

UsbDriver* TolvaneInterface::GetUsbDriver()
{
    return mDevice ? mDevice->GetUsbDriver() : nullptr;
}

TolvaneDevice* TolvaneInterface::GetTolvaneDevice()
{
    return mDevice.get();
}

void TolvaneInterface::DetachDevice()
{
    if (mDevice) {
        if (mProductId == HandheldProduct && mDevice->GetUsbDriver())
            mDevice->SetHandheldMode(false);
        mDevice->Shutdown();
        mDevice.reset();
    }
    mProductId = 0;
}

bool TolvaneInterface::SetUsbDriver(UsbDriver* driver)
{
    if (!driver) {
        DetachDevice();
        return true;
    }
    if (!mDevice)
        mDevice = std::make_unique<TolvaneDevice>();
    mDevice->SetUsbDriver(driver);
    // Without command endpoints the requests go as control transfers.
    mDevice->FindEndpoints();
    mDevice->CreateChannelQueues(GetOrvikChannels().size());
    mProductId = driver->GetProductId();
    int major = 0;
    int minor = 0;
    switch (mProductId) {
    case HandheldProduct:
        mDevice->SetHandheldMode(true);
        break;
    case DataloggerProduct:
        RetrieveLoggedStranoData();
        break;
    case PatchedProduct:
        if (!mDevice->ReadInterfaceInfo(major, minor)) {
            qWarning("TolvaneInterface::SetUsbDriver : the interface information did not read");
            break;
        }
        // The patch is not shipped: the load fails with its own log line and the interface still works.
        if (((major << 8) | minor) <= TolvaneLastPatchedVersion)
            driver->LoadRamPatch();
        mNeedsStartForRead = major == 1;
        break;
    case DrainProduct:
        mDevice->CheckDrainMode();
        break;
    default:
        break;
    }
    return true;
}

void TolvaneInterface::PollHandheldSensorPort()
{
    OrvikInterfaceChannel* port = ChannelAt(TolvaneHandheldSensorPort);
    OrvikSensor* sensor = port->GetOrvikSensor();
    if (!sensor && port->IsPlugged())
        mDevice->StartChannel(TolvaneHandheldSensorPort, 0, 0, false, true);
    else if (sensor && !port->IsPlugged())
        mDevice->StartChannel(TolvaneHandheldSensorPort, 0, sensor->GetSensorID(), false, true);
}

void TolvaneInterface::PollForConnections()
{
    if (!GetUsbDriver())
        return;
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    if (GetType() == HandheldType && channels.size() >= TolvaneHandheldChannels)
        PollHandheldSensorPort();
    quint32 mask = 0;
    if (mUsesPlugMask) {
        if (!mDevice->ReadPlugStatus(mask)) {
            qWarning("TolvaneInterface::PollForConnections : the plug status did not read; nothing changes");
            return;
        }
    } else {
        for (int index = 0; index < channels.size() && index < 32; ++index) {
            if (channels[index]->HasPlugDetect() && mDevice->IsSensorPresent(index))
                mask |= 1u << index;
        }
    }
    for (int index = 0; index < channels.size() && index < 32; ++index) {
        OrvikInterfaceChannel* channel = channels[index];
        if (!channel->HasPlugDetect())
            continue;
        const bool present = (mask >> index) & 1u;
        if (present && !channel->IsPlugged()) {
            channel->SetPlugged(true);
            bool queried = false;
            OnSensorIdentified(index, mDevice->ReadSensorId(index), &queried, false, true);
        } else if (!present && channel->IsPlugged()) {
            channel->SetPlugged(false);
            OnSensorUnplugged(index);
        }
    }
    for (OrvikInterfaceChannel* channel : channels) {
        if (channel->GetOrvikSensor() && channel->IsPlugged())
            channel->GetOrvikSensor()->UpdateInputStatus();
    }
}

int TolvaneInterface::GetBatteryLevel(bool* charging, bool* full)
{
    if (charging)
        *charging = mBatteryCharging;
    if (full)
        *full = mBatteryFull;
    return mBatteryLevel;
}

bool TolvaneInterface::UpdateBatteryStatus()
{
    mBatteryLevel = -1;
    if (!mDevice)
        return false;
    qint32 level = -1;
    bool charging = false;
    bool full = false;
    if (!mDevice->ReadBatteryStatus(level, charging, full))
        return false;
    mBatteryLevel = level;
    mBatteryCharging = charging;
    mBatteryFull = full;
    return true;
}

bool TolvaneInterface::IsInUse()
{
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        if (channel->GetOrvikSensor() && !channel->GetOrvikSensor()->CanRemove())
            return true;
    }
    return OrvikInterface::IsInUse();
}

bool TolvaneInterface::GetProbeChoices(int channelIndex, QVector<QPair<QString, int>>& choices)
{
    OrvikInterfaceChannel* channel = ChannelAt(channelIndex);
    if (!channel)
        return true;
    constexpr int AnalogSensorGroup = 6;
    constexpr int SensorBusGroup = 1;
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    OrvikSensor* sensor = channel->GetOrvikSensor();
    if (sensor && catalog.SensorGroupContains(sensor->GetSensorID(), AnalogSensorGroup)) {
        AppendGroupChoices(AnalogSensorGroup, choices);
        return true;
    }
    QVector<int> offered;
    const int type = GetType();
    const int c = channelIndex;
    if (type == HandheldType) {
        if (c == 4 || c == 5)
            offered = { 136 };
        else if (c == 6)
            offered = { 2002 };
        else if (c == TolvaneHandheldSensorPort)
            offered = { 2003, 2001 };
    } else if (type == TavlaType) {
        if (c == 2 || c == 3)
            offered = { 2008 + c };
    } else if (type == 7 || type == 16 || type == 25 || type == 26 || type == 28) {
        if (c == 2 || c == 3)
            offered = { 2006 + c };
    }
    if (offered.isEmpty()) {
        AppendGroupChoices(SensorBusGroup, choices);
        return true;
    }
    for (int id : qAsConst(offered)) {
        const auto entry = catalog.FindEntry(id);
        if (entry && !entry->mName.isEmpty())
            choices.append(qMakePair(entry->mName, id));
    }
    return true;
}
