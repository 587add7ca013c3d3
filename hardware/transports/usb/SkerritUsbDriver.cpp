/*
 * Stores the name that GetPortName reports as the port.
 */
#include "hardware/transports/usb/SkerritUsbDriver.h"

SkerritUsbDriver::SkerritUsbDriver(const QString& deviceName)
    : mDeviceName(deviceName)
{
}
