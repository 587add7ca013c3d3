/*
 * Opens, prepares and closes the link to one device, reached over the radio by address or over a
 * USB cable. ConnectToHardware and SetUsbDriver each build a new OrvikBLEDriver, make this object
 * its event sink, load the calibrations and end in FinishConnection, which tells the hub. On the
 * way down DestroyDriver detaches the sink and ends mGmSender before it lets the driver go, and
 * ResetInterface also unplugs the sensors. mDriver is null while nothing is attached, and the
 * queries test for that.
 */
#include "hardware/interfaces/wireless/BLEInterface.h"

#include "framework/core/platform/PlatformUtilities.h"
#include "framework/core/timing/ZTimeSource.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceSubtypeChangedEventArgs.h"
#include "hardware/measurements/AccessoryMap.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/ble/IBLEDevice.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include <QDebug>
#include <QDomElement>

namespace {

constexpr int CartType = 1029;
constexpr int WeatherType = 1036;
constexpr int CodingBoardType = 1056;
constexpr int ControlBoardType = 1057;
constexpr int CartSubtypeRecord = 10;
// A synchronisation this much in the past makes the hardware manager synchronise a new device at once.
constexpr qint64 SyncAgeAtConnectMs = 1000000;

qint64 MonotonicNowMs()
{
    return ZTimeSource::NowNs() / 1000000;
}

} // namespace

BLEInterface::BLEInterface(int type, int subtype)
    : mBuffer(new quint8[DataBufferBytes])
    , mAccessories(std::make_unique<AccessoryMap>())
{
    SetType(type);
    SetSubType(subtype);
    BuildChannels(type);
    const QDomElement element = ZDatasheetCatalog::Instance().GetInterfaceElement(type);
    mSupportsLogging = element.attribute(QStringLiteral("SupportsLogging")).toInt() != 0;
    // Entries follow the order of the Channel elements, so a position in mSensorIds is used as a
    // channel index. A missing SensorID reads as 0, which stands for no expected sensor. No lock
    // is needed yet, as no driver exists to deliver events.
    for (QDomElement child = element.firstChildElement(QStringLiteral("Channel")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("Channel")))
        mSensorIds.append(child.attribute(QStringLiteral("SensorID")).toInt());
    CreateMeltTempRecord();
}

BLEInterface::~BLEInterface()
{
    qDebug("BLE Interface destroyed");
    mReady = false;
    // The driver has to go while the members are still alive, since its events and the thread of
    // mGmSender use them.
    ResetInterface();
    ReleaseAccessories();
}

OrvikInterfaceChannel* BLEInterface::ChannelAt(int index) const
{
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    return index >= 0 && index < channels.size() ? channels[index] : nullptr;
}

OrvikSensor* BLEInterface::SensorOnChannel(int index) const
{
    OrvikInterfaceChannel* channel = ChannelAt(index);
    return channel ? channel->GetOrvikSensor() : nullptr;
}

bool BLEInterface::IsOverRadio() const
{
    return mDriver && mDriver->GetDevice() && !mDriver->GetUsbContext();
}

OrvikBLEDriver* BLEInterface::GetBleDriver()
{
    return mDriver.get();
}

UsbDriver* BLEInterface::GetUsbDriver()
{
    return mDriver ? mDriver->GetUsbContext() : nullptr;
}

void BLEInterface::DestroyDriver()
{
    if (!mDriver)
        return;
    // No event of the driver reaches this object once the sink is gone.
    mDriver->SetEventSink(nullptr);
    mGmSender.Finish();
    // A firmware step writing through it keeps it until the step has ended.
    FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Existing();
    if (firmware && firmware->TakeOverHeldDriver(mDriver))
        return;
    mDriver.reset();
}

bool BLEInterface::Connect(const QString& portName)
{
    return ConnectToHardware(portName);
}

bool BLEInterface::ConnectToHardware(const QString& address)
{
    // Until restored, a device that goes away may take its interface with it.
    mReady = false;
    // Noted now because ResetInterface lets the driver go, and the disconnect event is raised only
    // when there was a driver to lose.
    const bool hadDevice = mDriver != nullptr;
    if (mDriver) {
        mReady = false;
        qDebug("BLEInterface disconnecting via ConnectTo Hardware");
        mDriver->DisconnectDevice();
        ResetInterface();
    }
    if (address.isEmpty()) {
        // Let go on request: the interface stays, without its device, and says so like one whose
        // device went away.
        if (hadDevice) {
            if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
                Korvel::InterfaceEventArgs arguments(this);
                hub->OnInterfaceDisconnected.Raise(*hub, arguments);
            }
        }
        mAccessoryPortState.store(false);
        mReady = false;
        if (GetType() == ControlBoardType) {
            std::lock_guard<std::mutex> lock(mStateMutex);
            for (int i = 0; i < qMin(3, mSensorIds.size()); ++i)
                mSensorIds[i] = 0;
        }
        return false;
    }
    mGmSender.Finish();
    mDriver = std::make_unique<OrvikBLEDriver>();
    // Set before connecting, so that events raised while the link is being made already arrive
    // here. On failure DestroyDriver clears it again.
    mDriver->SetEventSink(this);
    if (!mDriver->ConnectToAddress(address)) {
        qDebug().noquote() << QStringLiteral("BLEInterface could not connect to %1").arg(address);
        mAccessoryPortState.store(false);
        mReady = false;
        DestroyDriver();
        return false;
    }
    mSyncBase = -1;
    mDriver->RequestBatteryInfo();
    mDriver->ReadDeviceName();
    bool logging = false;
    bool newData = false;
    int length = 0;
    // The device is registered only when it is not logging and has no new log data: a length of
    // 500 with newData set keeps it out, the same length without newData lets it in. A failed
    // status query keeps it out too.
    if (mDriver->GetLogStatus(logging, newData, length, mLogMemorySize) && !logging
        && (length == 0 || !newData))
        FirmwareUpgradeManager::Instance()->RegisterDevice(nullptr, mDriver.get());
    LoadChannelCalibrations();
    if (GetType() == CartType)
        CheckCartSubtype();
    if (GetType() == CodingBoardType)
        mDriver->EnableRawData(3, 15);
    qDebug().noquote() << QStringLiteral("BLEInterface successfully connected to %1").arg(address);
    // Going back 1,000,000 ms exceeds SyncMaxAgeMs (300,000). SetUsbDriver has no such step, as
    // StartTimeSync sends nothing over a cable.
    mSyncTimeMs = MonotonicNowMs() - SyncAgeAtConnectMs;
    FinishConnection();
    return true;
}

bool BLEInterface::SetUsbDriver(UsbDriver* driver)
{
    // Unlike ConnectToHardware, this does not call ResetInterface: the sensors stay on their
    // channels and, with a new driver, have their factory points loaded again below.
    if (mDriver) {
        mReady = false;
        mDriver->AttachUsbContext(nullptr, true);
        DestroyDriver();
    }
    if (!driver) {
        mConnected = false;
        mAccessoryPortState.store(false);
        return true;
    }
    mReady = false;
    mGmSender.Finish();
    mDriver = std::make_unique<OrvikBLEDriver>();
    mDriver->AttachUsbContext(driver, true);
    mDriver->SetEventSink(this);
    int major = 0;
    int minor = 0;
    mDriver->GetFirmwareVersion(major, minor, nullptr);
    mDriver->RequestBatteryInfo();
    bool logging = false;
    bool newData = false;
    int length = 0;
    mDriver->GetLogStatus(logging, newData, length, mLogMemorySize);
    // A sensor the firmware manager already keeps for this cable speaks through the new driver.
    if (OrvikFirmwareDevice* firmware = FirmwareUpgradeManager::Instance()->FindDeviceByInterface(driver))
        firmware->SetBleDriver(mDriver.get());
    if (GetType() == CartType)
        CheckCartSubtype();
    LoadChannelCalibrations();
    if (GetType() == CodingBoardType)
        mDriver->EnableRawData(3, 15);
    FinishConnection();
    return true;
}

void BLEInterface::LoadChannelCalibrations()
{
    for (int i = 0; i < GetOrvikChannels().size(); ++i) {
        if (SensorOnChannel(i))
            LoadFactoryCalibration(i);
    }
    // Called without a channel, which selects the after-a-connection case, once the factory
    // calibration of each fitted sensor has been loaded.
    ApplyStoredSettings();
}

void BLEInterface::FinishConnection()
{
    mDeclinationPending = GetType() == WeatherType;
    // Needs a live mDriver. A name that can already be read becomes the identifier before the hub
    // hears of the connection.
    ApplyDeviceName();
    if (OrvikHardware* hub = OrvikHardware::Instance())
        hub->OnBLEInterfaceConnected(this, true);
    if (GetType() == ControlBoardType)
        mDriver->RequestSensorId(0);
    if (mGmSettingsStored)
        SendGmSettings();
}

QString BLEInterface::GetAdvertisedName()
{
    const QString name = mDriver ? mDriver->GetDeviceIdentifier() : QString();
    return name.isEmpty() ? OrvikInterface::GetAdvertisedName() : name;
}

int BLEInterface::GetVariant()
{
    IBLEDevice* device = mDriver ? mDriver->GetDevice() : nullptr;
    return device && device->GetVariantFlag() ? 1 : 0;
}

// The first seven characters of the name are the interface id. Going from "abcdefg 1" to "abcdefg
// 2" keeps the id abcdefg but still raises the name event; an empty name, or the announced one
// with the same id, does nothing.
void BLEInterface::ApplyDeviceName()
{
    const QString name = mDriver->ReadDeviceName();
    const QString id = name.left(7);
    const bool newId = !id.isEmpty() && id != mInterfaceId;
    // Rows and titles built before the answer came read the driver's name again on the event.
    if (!newId && (name.isEmpty() || name == mAnnouncedName))
        return;
    mAnnouncedName = name;
    if (newId) {
        mInterfaceId = id;
        SetIdentifier(id);
    }
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        Korvel::InterfaceEventArgs arguments(this);
        hub->OnInterfaceNameChanged.Raise(*hub, arguments);
    }
}

void BLEInterface::CheckCartSubtype()
{
    quint8 code = 0;
    int length = 0;
    // A failed or empty read and a code of 0 leave the subtype as it was. Code 1 gives subtype 1
    // and any other code subtype 2, so 7 gives 2.
    if (!mDriver->ReadNVR(CartSubtypeRecord, &code, 1, length) || length < 1 || code == 0)
        return;
    const int subtype = code == 1 ? 1 : 2;
    // Read before SetSubType overwrites it, because the event carries both values. An equal
    // subtype raises no event.
    const int old = GetSubType();
    if (subtype == old)
        return;
    SetSubType(subtype);
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        Korvel::InterfaceSubtypeChangedEventArgs arguments(this, old, subtype);
        hub->OnInterfaceSubtypeChanged.Raise(*hub, arguments);
    }
}

bool BLEInterface::RequestReconnect()
{
    mReconnectRequested = true;
    return true;
}

void BLEInterface::SendKeepAlive()
{
    if (mDriver && mConnected)
        mDriver->SendNop();
}

bool BLEInterface::StartTimeSync()
{
    if (!mDriver)
        return false;
    if (mDriver->GetUsbContext())
        return true;
    // Both are set before the events go out, because the reply comes on the transport's thread and
    // may arrive before SendSyncEvents returns. Over a cable neither is touched.
    mSyncPending.store(true);
    mSyncTimeMs = MonotonicNowMs();
    return mDriver->SendSyncEvents(200, 31000, 0);
}

void BLEInterface::OnRestored()
{
    mReady = true;
    qDebug("BLE Interface Restored");
}

void BLEInterface::ResetInterface()
{
    qDebug("BLEInterface::ResetInterface");
    mConnected = false;
    if (!mDriver)
        return;
    // This has to come before DestroyDriver, which may delete the driver that is unregistered here
    // by its pointer.
    if (!mDriver->GetUsbContext())
        FirmwareUpgradeManager::Instance()->UnregisterDevice(nullptr, mDriver.get());
    mAccessoryPortState.store(false);
    DestroyDriver();
    // Reached only when a driver was attached: without one the early return above leaves the
    // sensors on their channels.
    for (int i = 0; i < GetOrvikChannels().size(); ++i)
        OnSensorUnplugged(i);
}
