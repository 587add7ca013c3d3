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
