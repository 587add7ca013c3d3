#pragma once
#include "hardware/transports/usb/UsbStreamThread.h"

class TolvaneDevice;

// The stream thread of a sensor-bus device: reads the record stream in bounded 4096-byte chunks and
// hands each to its device, which cuts it into the port queues. Owned by the device, which stops it
// before it goes.
class TolvaneThread : public UsbStreamThread
{
public:
    explicit TolvaneThread(TolvaneDevice& device);
    ~TolvaneThread() override;

protected:
    int Pass() override;

private:
    TolvaneDevice& mDevice;
};
