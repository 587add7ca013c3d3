#pragma once
#include "hardware/transports/usb/UsbDriver.h"

// USB requests carried over a Bluetooth LE link through the USB dongle: its class tells the hardware
// layer that the interface is wireless. No dongle manager exists on this platform, so nothing
// creates one yet; it carries the link's kind (2) and the sensor's device identifier.
// Threading: as UsbDriver.
class BleUsbDriver : public UsbDriver
{
public:
    explicit BleUsbDriver(const QString& deviceIdentifier);

    QString GetPortName() const override { return mDeviceIdentifier; }
    int GetConnectionKind() const override { return 2; }

private:
    QString mDeviceIdentifier;
};
