#include "hardware/transports/usb/BleUsbDriver.h"

BleUsbDriver::BleUsbDriver(const QString& deviceIdentifier)
    : mDeviceIdentifier(deviceIdentifier)
{
}
