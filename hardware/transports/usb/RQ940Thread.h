#pragma once
#include "hardware/transports/usb/UsbStreamThread.h"

class RQ940Device;

// The stream thread of a universal interface: moves the block stream in bounded 4096-byte reads
// into its device's received-data queue. Owned by the device, which stops it before it goes.
class RQ940Thread : public UsbStreamThread
{
public:
    explicit RQ940Thread(RQ940Device& device);
    ~RQ940Thread() override;

protected:
    int Pass() override;

private:
    RQ940Device& mDevice;
};
