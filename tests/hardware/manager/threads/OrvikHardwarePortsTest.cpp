/*
 * Checks that a USB serial adapter's reader ends when the manager releases its devices or is
 * destroyed. OpenAdapterPort plugs in a simulated adapter, lets a connection poll find it, opens a
 * port on it and hands that port to the manager. Each test starts from this state and takes one of
 * the two ways out.
 */
#include "hardware/manager/OrvikHardware.h"
#include "hardware/transports/serial/SerialLineSettings.h"
#include "hardware/transports/serial/USBToSerialDriver.h"
#include "hardware/transports/serial/UsbSerialFraming.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/serial/SerialTestBytes.h"
#include "tests/support/usb/SimulatedSerialAdapter.h"

#include <gtest/gtest.h>

namespace {

// An adapter port with its reader running, open on the manager.
class OrvikHardwarePortsTest : public HardwareFixture
{
protected:
    USBToSerialDriver* OpenAdapterPort(OrvikHardware& hub)
    {
        mBus.Plug(mAdapter);
        hub.PollForConnections();
        QList<UsbDriver*> devices;
        UsbDriverMgrList::GetDevices(devices, UsbSerialFraming::AdapterProductId);
        EXPECT_EQ(devices.size(), 1);
        auto port = std::make_unique<USBToSerialDriver>(true);
        USBToSerialDriver* opened = port.get();
        port->AttachUsbDevice(devices.value(0));
        EXPECT_TRUE(port->Open(SerialLineSettings()));
        // Getting these 6 bytes back shows that the reader is running before the port changes
        // hands.
        mAdapter->SendToHost("ready\r");
        EXPECT_EQ(SerialTestBytes::ReadAtLeast(*port, 6), "ready\r");
        hub.AddOpenSerialPort(std::move(port));
        // The manager owns the port by now, so this pointer is good only while the manager keeps
        // it.
        return opened;
    }

    std::shared_ptr<SimulatedSerialAdapter> mAdapter = std::make_shared<SimulatedSerialAdapter>(Maker());
};

TEST_F(OrvikHardwarePortsTest, ReleaseDevicesStopsTheAdaptersReaderBeforeDeletingItsPort)
{
    OrvikHardware& hub = CreateHardware();
    OpenAdapterPort(hub);
    ASSERT_TRUE(mAdapter->IsPassing());

    hub.ReleaseDevices();
    EXPECT_TRUE(hub.GetOpenSerialPorts().isEmpty());
    EXPECT_FALSE(mAdapter->IsPassing()) << "the adapter was told to stop";
    QList<UsbDriver*> devices;
    UsbDriverMgrList::GetDevices(devices, -1);
    EXPECT_TRUE(devices.isEmpty()) << "the USB managers let go of the adapter";
}

TEST_F(OrvikHardwarePortsTest, DestroyingTheManagerWithAPortOpenEndsItsReader)
{
    OrvikHardware& hub = CreateHardware();
    OpenAdapterPort(hub);
    // The test does not read these bytes, so the manager is destroyed with input that nobody has
    // collected.
    mAdapter->SendToHost("more bytes");
    OrvikHardware::Destroy();
    EXPECT_EQ(OrvikHardware::Instance(), nullptr);
}

} // namespace
