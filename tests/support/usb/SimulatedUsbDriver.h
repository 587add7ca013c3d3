#pragma once
#include "hardware/transports/usb/UsbDriver.h"
#include "hardware/transports/usb/UsbDriverMgr.h"

#include <memory>

class SimulatedUsbDevice;

// A driver of a device on the simulated bus, for one plugging of it: once the device is unplugged
// (or plugged again), every transfer fails, as on a real bus. Connection kind 1.
// Threading: as UsbDriver; the device guards itself.
class SimulatedUsbDriver : public UsbDriver
{
public:
    SimulatedUsbDriver(std::shared_ptr<SimulatedUsbDevice> device, const UsbDriverMgr::Presence& presence);

    int GetVendorId() const override { return mPresence.mVendorId; }
    int GetProductId() const override { return mPresence.mProductId; }
    QString GetPortName() const override { return mPresence.PortName(); }
    int GetConnectionKind() const override { return 1; }
    QString GetDeviceDescription() const override;

    bool VendorRequestIn(
        int request, int value, int index, quint8* buffer, int maxLength, int* received = nullptr) override;
    bool VendorRequestOut(int request, int value, int index, const quint8* data, int length) override;
    bool BulkRead(int endpoint, quint8* buffer, int length, int& received, int timeoutMs) override;
    bool BulkWrite(int endpoint, const quint8* data, int length, int timeoutMs) override;
    bool FlushPipe(int endpoint) override;
    int GetCurrentFrameNumber() override;
    bool SpeaksOwnFraming() const override;

    SimulatedUsbDevice& Device() const { return *mDevice; }

private:
    std::shared_ptr<SimulatedUsbDevice> mDevice;
    UsbDriverMgr::Presence mPresence;
    quint64 mSerial;
};
