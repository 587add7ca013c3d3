#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/FirmwareTable.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"

#include "hardware/transports/usb/UsbDriver.h"

#include <QDebug>

namespace {
FirmwareUpgradeManager* gFirmwareUpgradeManager = nullptr;
// A USB connection tunnelled over a wireless link.
constexpr int TunnelledConnectionKind = 2;
}

FirmwareUpgradeManager* FirmwareUpgradeManager::Instance()
{
    if (!gFirmwareUpgradeManager)
        gFirmwareUpgradeManager = new FirmwareUpgradeManager();
    return gFirmwareUpgradeManager;
}

void FirmwareUpgradeManager::Destroy()
{
    delete gFirmwareUpgradeManager;
    gFirmwareUpgradeManager = nullptr;
}

bool FirmwareUpgradeManager::RegisterDevice(UsbDriver* usbDriver, OrvikBLEDriver* bleDriver)
{
    if (!usbDriver && !bleDriver)
        return false;
    if (!bleDriver && usbDriver->GetConnectionKind() == TunnelledConnectionKind)
        return false;
    qDebug() << "FirmwareUpgradeManager::RegisterDevice : the firmware of the device cannot be read; it "
                "is not offered an upgrade";
    return true;
}

FirmwareUpgradeManager::FirmwareUpgradeManager()
{
    FirmwareTable::LoadFirmwareVersions();
}

FirmwareUpgradeManager::~FirmwareUpgradeManager()
{
    qDeleteAll(mDevices);
}

void FirmwareUpgradeManager::UnregisterDevice(UsbDriver* usbDriver, OrvikBLEDriver* bleDriver)
{
    for (OrvikFirmwareDevice* device : mDevices)
        device->Unbind(usbDriver, bleDriver);
}

// Stand-in block: the listed entries are those ListDevice was given.
void FirmwareUpgradeManager::ListDevice(OrvikFirmwareDevice* device)
{
    if (device && !mDevices.contains(device))
        mDevices.append(device);
}

OrvikFirmwareDevice* FirmwareUpgradeManager::FindDeviceByInterface(UsbDriver* usbDriver) const
{
    if (!usbDriver)
        return nullptr;
    for (OrvikFirmwareDevice* device : mDevices) {
        if (device->GetUsbDriver() == usbDriver)
            return device;
    }
    return nullptr;
}

OrvikFirmwareDevice* FirmwareUpgradeManager::FindDeviceByDriver(OrvikBLEDriver* bleDriver) const
{
    if (!bleDriver)
        return nullptr;
    for (OrvikFirmwareDevice* device : mDevices) {
        if (device->GetBleDriver() == bleDriver)
            return device;
    }
    return nullptr;
}
// End of the stand-in block.

bool FirmwareUpgradeManager::IsDeviceInUpgrade(UsbDriver*)
{
    // No device waits for its return from a reset, and a boot loader cannot be recognised.
    return false;
}

void FirmwareUpgradeManager::Poll(UsbDriverEventHandler&)
{
    // No device is listed, so there is no step to run and no driver to release.
}
