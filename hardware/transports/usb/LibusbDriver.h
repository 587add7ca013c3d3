#pragma once
#include "hardware/transports/usb/UsbDriver.h"
#include "hardware/transports/usb/UsbDriverMgr.h"

struct libusb_device_handle;

// A wired USB device opened through libusb: vendor requests on the control pipe, bulk transfers on
// interface 0. It stands for the devices of both wired managers (connection kind 1). libusb keeps
// no frame number, and the real devices' stream framing is not known, so neither is offered.
// Owned by LibusbDriverMgr, which closes it before it leaves libusb. Threading: as UsbDriver
// (libusb transfers are safe from several threads).
class LibusbDriver : public UsbDriver
{
public:
    // Takes over the open handle.
    LibusbDriver(libusb_device_handle* handle, const UsbDriverMgr::Presence& presence);
    ~LibusbDriver() override;

    int GetVendorId() const override { return mPresence.mVendorId; }
    int GetProductId() const override { return mPresence.mProductId; }
    QString GetPortName() const override { return mPresence.PortName(); }
    int GetConnectionKind() const override { return 1; }
    QString GetDeviceDescription() const override { return mDescription; }

    bool VendorRequestIn(
        int request, int value, int index, quint8* buffer, int maxLength, int* received = nullptr) override;
    bool VendorRequestOut(int request, int value, int index, const quint8* data, int length) override;
    bool BulkRead(int endpoint, quint8* buffer, int length, int& received, int timeoutMs) override;
    bool BulkWrite(int endpoint, const quint8* data, int length, int timeoutMs) override;
    bool FlushPipe(int endpoint) override;

private:
    libusb_device_handle* mHandle;
    UsbDriverMgr::Presence mPresence;
    QString mDescription;
    bool mClaimed = false;
};
