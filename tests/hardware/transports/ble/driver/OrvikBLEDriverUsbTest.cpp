#include "hardware/transports/ble/ProccesName.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include "tests/hardware/transports/ble/driver/ChannelTaking.h"
#include "tests/hardware/transports/ble/driver/DriverEventLog.h"
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/usb/SimulatedBusFixture.h"

#include <memory>

namespace {

constexpr int WirelessUsbProduct = 0x0420;

class DriverUsbTest : public SimulatedBusFixture
{
protected:
    void SetUp() override
    {
        SimulatedBusFixture::SetUp();
        SetBLEModelNames({ { "NimboVoltage", 1031 } });
        mSensor.SetSensorId(0, 2001);
        mCable = mSensor.MakeUsbDevice(Maker(), WirelessUsbProduct);
        mContext = Attach(mCable);
        mDriver.SetEventSink(&mEvents);
    }
    void TearDown() override
    {
        mDriver.AttachUsbContext(nullptr, false);
        SimulatedBusFixture::TearDown();
    }

    TestClock mClock;
    SimulatedWirelessSensor mSensor { "NimboVoltage 123-456", 1 };
    std::shared_ptr<SimulatedUsbDevice> mCable;
    std::unique_ptr<SimulatedUsbDriver> mContext;
    DriverEventLog mEvents;
    OrvikBLEDriver mDriver;
};

TEST_F(DriverUsbTest, TheSameFramesRunOverTheCable)
{
    ASSERT_TRUE(mDriver.AttachUsbContext(mContext.get(), true));
    EXPECT_EQ(mDriver.GetUsbContext(), mContext.get());
    EXPECT_EQ(mDriver.GetDeviceIdentifier(), "NimboVoltage 123-456");
    EXPECT_EQ(mDriver.GetDeviceId(), 1031);
    EXPECT_EQ(mDriver.GetPacketSize(), OrvikBLEProtocol::UsbPacketSize);

    OrvikBLEDriver::ConnectionInfo info;
    ASSERT_TRUE(mDriver.GetConnectionInfo(info));
    EXPECT_FALSE(info.mConnectedOverBle);
    ASSERT_TRUE(mDriver.RequestSensorId(0));
    EXPECT_TRUE(mEvents.Contains("sensor-id 0 2001"));

    ASSERT_TRUE(mDriver.SetSamplePeriod(0, 10000, 2, 0));
    ASSERT_TRUE(mDriver.StartSampling(OrvikBLEProtocol::StartNow));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mSensor.IsSampling(); }, 5000));
    for (int step = 0; step < 50; ++step)
        mClock.AdvanceMs(10);
    EXPECT_EQ(TakeChannelUntil(mDriver, 0, 100).size(), 100);
    EXPECT_EQ(mSensor.SamplesSent(0), 50);

    // Unplugged: the device is gone, said once from the cable's reader.
    mBus.Unplug(mCable);
    EXPECT_TRUE(mEvents.WaitFor("removed"));
    EXPECT_EQ(mEvents.Count("removed"), 1);
    EXPECT_TRUE(mDriver.ReadDeviceName().isEmpty());
}

TEST_F(DriverUsbTest, DetachingTheContextLetsTheDeviceGo)
{
    ASSERT_TRUE(mDriver.AttachUsbContext(mContext.get(), false));
    EXPECT_NE(mDriver.GetDevice(), nullptr);
    EXPECT_EQ(mDriver.GetDeviceId(), 0) << "not known before the name is read";
    ASSERT_TRUE(mDriver.AttachUsbContext(nullptr, true));
    EXPECT_EQ(mDriver.GetDevice(), nullptr);
    EXPECT_EQ(mDriver.GetUsbContext(), nullptr);
    EXPECT_FALSE(mDriver.SendNop());
}

} // namespace
