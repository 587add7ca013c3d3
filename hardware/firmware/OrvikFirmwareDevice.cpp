#include "hardware/firmware/OrvikFirmwareDevice.h"

OrvikFirmwareDevice::OrvikFirmwareDevice(UsbDriver* usbDriver, OrvikBLEDriver* bleDriver)
    : mUsbDriver(usbDriver)
    , mBleDriver(bleDriver)
{
}

void OrvikFirmwareDevice::Unbind(UsbDriver* usbDriver, OrvikBLEDriver* bleDriver)
{
    if (usbDriver && mUsbDriver == usbDriver)
        mUsbDriver = nullptr;
    if (bleDriver && mBleDriver == bleDriver)
        mBleDriver = nullptr;
}
