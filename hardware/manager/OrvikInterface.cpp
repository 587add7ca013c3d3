#include "hardware/manager/OrvikInterface.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/manager/HardwareGlobals.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/transports/usb/BleUsbDriver.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"

#include <QStringList>

#include <utility>

namespace {

constexpr int FirstWirelessModelType = 1024;
constexpr int LastWirelessModelType = 1279;

// (interface type, USB product code) of the interfaces that come on USB.
constexpr std::pair<int, int> UsbProductCodes[] = { { 3, 2 }, { 4, 5 }, { 5, 3 }, { 6, 6 }, { 7, 9 },
    { 8, 8 }, { 9, 257 }, { 11, 10 }, { 13, 12 }, { 16, 13 }, { 17, 11 }, { 19, 128 }, { 20, 32 }, { 21, 33 },
    { 22, 14 }, { 25, 15 }, { 26, 16 }, { 28, 17 } };

// Interface types of the wireless families: the older wireless links and every wireless sensor model.
bool IsWirelessInterfaceType(int type)
{
    switch (type) {
    case 16:
    case 17:
    case 18:
    case 20:
    case 21:
    case 22:
        return true;
    default:
        return type >= FirstWirelessModelType && type <= LastWirelessModelType;
    }
}

// The printed device number of a wireless sensor, "NNN-NNN".
bool IsDeviceNumberText(const QString& text)
{
    return text.size() == 7 && text.at(3) == QLatin1Char('-');
}

} // namespace

OrvikInterface::OrvikInterface()
    : mEUID(ZExperimentUIDManager::Instance().CreateUID())
{
    if (OrvikHardware* hub = OrvikHardware::Instance())
        hub->OnSensorTurnedOn.AddHandler(ZTwoArgDelegate(this, &OrvikInterface::OnSensorTurnedOn));
}

OrvikInterface::~OrvikInterface()
{
    ClearChannels();
    ForgetNamingSensors();
}

QString OrvikInterface::GetName()
{
    return mName;
}

QString OrvikInterface::GetSerialNumber()
{
    return QString();
}

QString OrvikInterface::GetDeviceName()
{
    return mIdentifier;
}

int OrvikInterface::GetType()
{
    return mType;
}

int OrvikInterface::GetSubType()
{
    return mSubType;
}

bool OrvikInterface::HasIdentifier()
{
    return !mIdentifier.isEmpty() && (mSubType != 0 || IsDeviceNumberText(mIdentifier));
}

bool OrvikInterface::IsVirtual()
{
    return false;
}

QString OrvikInterface::GetIdentifier()
{
    return mIdentifier;
}

QString OrvikInterface::GetAdvertisedName()
{
    return GetPortName();
}

QString OrvikInterface::GetDeviceNumberText()
{
    return IsBluetoothCapable() && IsDeviceNumberText(mIdentifier) ? mIdentifier : QString();
}

int OrvikInterface::GetVariant()
{
    return 0;
}

bool OrvikInterface::IsBluetoothCapableType(int type)
{
    return IsWirelessInterfaceType(type);
}

bool OrvikInterface::IsBluetoothCapable()
{
    return IsWirelessInterfaceType(mType);
}

QUuid OrvikInterface::GetEUID()
{
    return mEUID;
}

void OrvikInterface::SetDeviceName(const QString&)
{
}

Korvel::IHardwareAsset* OrvikInterface::AsHardwareAsset()
{
    return this;
}

int OrvikInterface::GetConnectionKind()
{
    UsbDriver* driver = GetUsbDriver();
    if (!driver)
        return 0;
    const int kind = driver->GetConnectionKind();
    return kind == DirectUsbConnection || kind == LinkedUsbConnection ? kind : 0;
}

bool OrvikInterface::IsBluetoothConnection()
{
    return GetBleDriver() || dynamic_cast<BleUsbDriver*>(GetUsbDriver());
}

bool OrvikInterface::IsConnected()
{
    return GetUsbDriver() || GetSerialDriver() || GetBleDriver();
}

UsbDriver* OrvikInterface::GetUsbDriver()
{
    return nullptr;
}

OrvikBLEDriver* OrvikInterface::GetBleDriver()
{
    return nullptr;
}

OrvikSensor* OrvikInterface::AddSensorToChannel(
    Korvel::IInterfaceChannel* channel, int sensorId, bool unconnected)
{
    if (!channel)
        return nullptr;
    return AddSensor({ channel }, sensorId, 0, unconnected);
}

void OrvikInterface::SetFactoryFlag(FactoryFlag flag)
{
    switch (flag) {
    case FactoryFlag::FileStorage:
        mFileStorage = true;
        break;
    case FactoryFlag::PortRestart:
        mPortRestart = true;
        break;
    case FactoryFlag::SpecialModel:
        mSpecialModel = true;
        break;
    }
}

bool OrvikInterface::HasFileStorage()
{
    return mFileStorage;
}

bool OrvikInterface::IsSpecialModel()
{
    return mSpecialModel;
}

bool OrvikInterface::CanRestartSensorPorts()
{
    return mPortRestart;
}

bool OrvikInterface::HasSensorDisplayOrder()
{
    return mSensorDisplayOrder;
}

bool OrvikInterface::IsMutuallyExclusive()
{
    return mMutuallyExclusive;
}

bool OrvikInterface::IsWirelessType()
{
    return IsWirelessInterfaceType(mType);
}

QString OrvikInterface::GetPortName()
{
    UsbDriver* driver = GetUsbDriver();
    if (!driver)
        return HardwareGlobals::GetText(HardwareGlobals::NoUsbPortName);
    if (driver->GetConnectionKind() == DirectUsbConnection)
        return HardwareGlobals::GetText(HardwareGlobals::UsbPortName);
    return driver->GetPortName();
}

int OrvikInterface::AddUse()
{
    return ++mUseCount;
}

int OrvikInterface::ReleaseUse()
{
    if (mUseCount > 0)
        --mUseCount;
    return mUseCount;
}

int OrvikInterface::GetUseCount()
{
    return mUseCount;
}

void OrvikInterface::SetIdentifier(const QString& identifier)
{
    mIdentifier = identifier;
}

void OrvikInterface::SetType(int type)
{
    mType = type;
}

void OrvikInterface::SetSubType(int subtype)
{
    mSubType = subtype;
}

bool OrvikInterface::GetPreferredColor(int* colour)
{
    if (colour)
        *colour = mPreferredColor;
    return mPreferredColor != 0;
}

bool OrvikInterface::Connect(const QString& portName)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub) {
        // Every other interface on that port lets go of it, not only the first.
        for (Korvel::IInterface* other : hub->GetInterfaces()) {
            UsbDriver* driver = other != this ? other->GetUsbDriver() : nullptr;
            if (driver && driver->GetPortName() == portName)
                UsbDriverMgrList::ReleaseDevice(hub, driver);
        }
    }
    if (UsbDriver* driver = GetUsbDriver(); driver && driver->GetConnectionKind() == DirectUsbConnection)
        SetUsbDriver(nullptr);
    if (UsbDriver* driver = GetUsbDriver())
        UsbDriverMgrList::ReleaseDevice(hub, driver);
    if (portName.isEmpty())
        return true;
    if (!hub)
        return false;
    QStringList ports;
    if (portName == hub->GetUsbPortName()) {
        const int productCode = UsbProductCodeForType(mType);
        for (UsbDriver* device : hub->GetUnusedUsbDevices()) {
            if (device->GetProductId() == productCode)
                ports << device->GetPortName();
        }
    } else {
        ports << portName;
    }
    hub->SetConnectingInterface(this);
    for (const QString& port : qAsConst(ports)) {
        // The arrival of a device its manager already holds was reported once, to nobody who kept
        // it: let it go so that opening it reports it again, while this interface is connecting.
        for (UsbDriver* device : hub->GetUnusedUsbDevices()) {
            if (device->GetPortName().compare(port, Qt::CaseInsensitive) == 0)
                UsbDriverMgrList::ReleaseDevice(hub, device);
        }
        UsbDriverMgrList::OpenDevice(hub, port);
        if (GetUsbDriver())
            break;
    }
    hub->SetConnectingInterface(nullptr);
    return GetUsbDriver() != nullptr;
}

// The interface's entry in the firmware upgrade manager: the one bound to its USB driver, else the one
// bound to its Bluetooth LE driver.
static OrvikFirmwareDevice* FindInterfaceFirmwareDevice(OrvikInterface& iface)
{
    FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Instance();
    OrvikFirmwareDevice* device = firmware->FindDeviceByInterface(iface.GetUsbDriver());
    return device ? device : firmware->FindDeviceByDriver(iface.GetBleDriver());
}

bool OrvikInterface::IsUnderUpgrade()
{
    return FirmwareUpgradeManager::IsUnderUpgrade(GetUsbDriver(), GetBleDriver());
}

QString OrvikInterface::GetFirmwareVersion()
{
    const OrvikFirmwareDevice* device = FindInterfaceFirmwareDevice(*this);
    return device ? device->GetVersionText() : QString();
}

bool OrvikInterface::IsFirmwareUpdateNeeded()
{
    const OrvikFirmwareDevice* device = FindInterfaceFirmwareDevice(*this);
    if (!device)
        return false;
    for (const FirmwareInfo& record : device->GetRecords()) {
        if (record.IsOlderThanShipped())
            return true;
    }
    return false;
}

bool OrvikInterface::GetFirmwareComponents(QVector<FirmwareInfo>& components)
{
    const OrvikFirmwareDevice* device = FindInterfaceFirmwareDevice(*this);
    if (!device)
        return false;
    components = device->GetRecords();
    return !components.isEmpty();
}

bool OrvikInterface::RequestFirmwareUpdate()
{
    OrvikFirmwareDevice* device = FindInterfaceFirmwareDevice(*this);
    if (!device || device->GetState() != OrvikFirmwareDevice::Idle)
        return false;
    device->SetState(OrvikFirmwareDevice::Upgrading);
    return true;
}

bool OrvikInterface::IsTolvaneType()
{
    switch (mType) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 13:
    case 16:
    case 17:
    case 22:
    case 25:
    case 26:
    case 28:
        return true;
    default:
        return mType >= FirstWirelessModelType && mType <= LastWirelessModelType;
    }
}

int OrvikInterface::UsbProductCodeForType(int type)
{
    for (const auto& entry : UsbProductCodes) {
        if (entry.first == type)
            return entry.second;
    }
    return 0;
}

int OrvikInterface::TypeForUsbProductCode(int productCode)
{
    for (const auto& entry : UsbProductCodes) {
        if (entry.second == productCode)
            return entry.first;
    }
    return productCode >= FirstWirelessModelType && productCode <= LastWirelessModelType ? productCode : 0;
}
