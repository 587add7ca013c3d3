#pragma once
#include "hardware/transports/usb/UsbDriver.h"

// USB requests carried over the Skerrit serial link to the device behind it. No Skerrit link
// manager exists on this platform, so nothing creates one yet; the class marks the link's kind (2)
// and names the device behind the link. Threading: as UsbDriver.
class SkerritUsbDriver : public UsbDriver
{
public:
    explicit SkerritUsbDriver(const QString& deviceName);

    QString GetPortName() const override { return mDeviceName; }
    int GetConnectionKind() const override { return 2; }

private:
    QString mDeviceName;
};
