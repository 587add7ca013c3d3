#include "tests/support/usb/SimulatedUsbDriverMgr.h"

#include "tests/support/usb/SimulatedUsbBus.h"
#include "tests/support/usb/SimulatedUsbDriver.h"

SimulatedUsbDriverMgr::SimulatedUsbDriverMgr(SimulatedUsbBus& bus)
    : mBus(bus)
{
}

QVector<UsbDriverMgr::Presence> SimulatedUsbDriverMgr::ScanBus()
{
    return mBus.Present();
}

std::unique_ptr<UsbDriver> SimulatedUsbDriverMgr::OpenDriver(const Presence& presence)
{
    auto device = mBus.DeviceAt(presence);
    if (!device)
        return nullptr;
    return std::make_unique<SimulatedUsbDriver>(device, presence);
}
