#pragma once
#include "hardware/transports/usb/UsbDriverMgrList.h"
#include "hardware/transports/usb/UsbVendorSettings.h"
#include "tests/support/usb/SimulatedUsbBus.h"
#include "tests/support/usb/SimulatedUsbDevice.h"
#include "tests/support/usb/SimulatedUsbDriver.h"

#include <gtest/gtest.h>

#include <memory>

// A simulated bus in the manager list for one test; the list is emptied again afterwards.
class SimulatedBusFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UsbDriverMgrList::DeleteManagers();
        UsbDriverMgrList::CreateManagers(true);
        UsbDriverMgrList::AddManager(mBus.MakeManager());
    }
    void TearDown() override { UsbDriverMgrList::DeleteManagers(); }

    static int Maker() { return UsbVendorSettings::MakerVendorId(); }

    // Plugs the device and opens a driver of it directly, without a manager.
    template <typename Device>
    std::unique_ptr<SimulatedUsbDriver> Attach(const std::shared_ptr<Device>& device)
    {
        mBus.Plug(device);
        return std::make_unique<SimulatedUsbDriver>(device, mBus.Present().last());
    }

    SimulatedUsbBus mBus;
};

// A device object bound to a simulated device of the bus for one test, shut down afterwards.
// Prepare runs before the device is plugged in.
template <typename Device, typename Simulated> class SimulatedDeviceFixture : public SimulatedBusFixture
{
protected:
    void SetUp() override
    {
        SimulatedBusFixture::SetUp();
        Prepare();
        mDriver = Attach(mSimulated);
        mDevice.SetUsbDriver(mDriver.get());
    }
    void TearDown() override
    {
        mDevice.Shutdown();
        SimulatedBusFixture::TearDown();
    }
    virtual void Prepare() { }

    std::shared_ptr<Simulated> mSimulated = std::make_shared<Simulated>(Maker());
    std::unique_ptr<SimulatedUsbDriver> mDriver;
    Device mDevice;
};
