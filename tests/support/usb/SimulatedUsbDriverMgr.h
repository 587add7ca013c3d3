#pragma once
#include "hardware/transports/usb/UsbDriverMgr.h"

class SimulatedUsbBus;

// The driver manager of a simulated bus: reports its devices like the libusb manager does its own.
class SimulatedUsbDriverMgr : public UsbDriverMgr
{
public:
    explicit SimulatedUsbDriverMgr(SimulatedUsbBus& bus);

protected:
    QVector<Presence> ScanBus() override;
    std::unique_ptr<UsbDriver> OpenDriver(const Presence& presence) override;

private:
    SimulatedUsbBus& mBus;
};
