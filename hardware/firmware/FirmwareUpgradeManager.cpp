#include "hardware/firmware/FirmwareUpgradeManager.h"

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

void FirmwareUpgradeManager::UnregisterDevice(UsbDriver*, OrvikBLEDriver*)
{
    // Nothing is listed, so nothing is bound to the drivers.
}

OrvikFirmwareDevice* FirmwareUpgradeManager::FindDeviceByInterface(UsbDriver*) const
{
    return nullptr;
}

OrvikFirmwareDevice* FirmwareUpgradeManager::FindDeviceByDriver(OrvikBLEDriver*) const
{
    return nullptr;
}

bool FirmwareUpgradeManager::IsDeviceInUpgrade(UsbDriver*)
{
    // No device waits for its return from a reset, and a boot loader cannot be recognised.
    return false;
}

void FirmwareUpgradeManager::Poll(UsbDriverEventHandler&)
{
    // No device is listed, so there is no step to run and no driver to release.
}
