#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include "tests/hardware/transports/ble/driver/ChannelTaking.h"
#include "tests/hardware/transports/ble/driver/DriverEventLog.h"
#include "tests/hardware/transports/ble/driver/DriverThroughBridgeFixture.h"

namespace {

// The sensor on the bridge's simulated air, reached through the bridge program's link.
TEST_F(DriverThroughBridgeTest, RecordsASecondOfSamplesThroughTheBridge)
{
    SimulatedWirelessSensor sensor(BridgedSensorName, 1);
    sensor.SetSensorId(0, 2001);
    ASSERT_NE(Offer(sensor, 7), nullptr);

    DriverEventLog events;
    {
        OrvikBLEDriver driver;
        driver.SetEventSink(&events);
        ASSERT_TRUE(driver.ConnectToAddress(BridgedSensorName));
        EXPECT_EQ(driver.ReadDeviceName(), BridgedSensorName);
        ASSERT_TRUE(driver.RequestSensorId(0));
        EXPECT_TRUE(events.Contains("sensor-id 0 2001"));

        ASSERT_TRUE(driver.SetSamplePeriod(0, 10000, 2, 0));
        ASSERT_TRUE(driver.StartSampling(OrvikBLEProtocol::StartNow));
        ASSERT_TRUE(QTest::qWaitFor([&] { return sensor.IsSampling(); }, WaitMs));
        for (int step = 0; step < 100; ++step)
            mClock.AdvanceMs(10);
        const QByteArray taken = TakeChannelUntil(driver, 0, 200);
        EXPECT_EQ(taken.size(), 200);
        EXPECT_EQ(sensor.SamplesSent(0), 100);
        ASSERT_TRUE(driver.StopSampling());
    }
    sensor.Detach();
}

} // namespace
