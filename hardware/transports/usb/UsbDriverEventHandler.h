#pragma once

class UsbDriver;

// What the USB driver managers report to: the hardware manager implements it. Both callbacks come
// only from inside a manager's poll or release, on the thread that called it (the main thread), and
// the driver stays valid for the whole call.
class UsbDriverEventHandler
{
public:
    virtual ~UsbDriverEventHandler() = default;

    virtual bool OnUsbDeviceArrived(UsbDriver* driver) = 0;
    // The driver is deleted right after this call returns.
    virtual bool OnUsbDeviceRemoved(UsbDriver* driver) = 0;
};
