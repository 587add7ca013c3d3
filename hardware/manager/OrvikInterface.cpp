#include "hardware/manager/OrvikInterface.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "hardware/manager/HardwareGlobals.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/transports/usb/BleUsbDriver.h"

namespace {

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
        return type >= 1024 && type <= 1279;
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

OrvikInterface::~OrvikInterface() = default;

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

void OrvikInterface::SetPreferredColor(int colour)
{
    mPreferredColor = colour;
}

void OrvikInterface::OnSensorTurnedOn(Korvel::IKorvel&, Korvel::SensorEventArgs&)
{
    // An interface without channels holds no other sensor to turn off.
}
