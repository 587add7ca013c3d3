#include "hardware/transports/ble/ProccesName.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include "tests/bridge/server/BridgeLoopbackFixture.h"
#include "tests/hardware/transports/ble/driver/ChannelTaking.h"
#include "tests/hardware/transports/ble/driver/DriverEventLog.h"
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"

#include <memory>

namespace {

class DriverThroughBridgeTest : public ::testing::Test, public BridgeLoopbackFixture
{
protected:
    void SetUp() override
    {
        SetBLEModelNames({ { "NimboVoltage", 1031 } });
        Start(WaitMs);
        OrvikBLEDriver::SetScanners([this] { return static_cast<ZBLEScanner*>(mClient.get()); }, nullptr);
    }
    void TearDown() override
    {
        OrvikBLEDriver::SetScanners(nullptr, nullptr);
        Stop();
    }
};

// The sensor on the bridge's simulated air, reached through the bridge program's link.
TEST_F(DriverThroughBridgeTest, RecordsASecondOfSamplesThroughTheBridge)
{
    const QString name = "NimboVoltage 123-456";
    std::shared_ptr<SimulatedPeripheral> peripheral = mRadio->AddPeripheral(7, name);
    SimulatedWirelessSensor sensor(name, 1);
    sensor.SetSensorId(0, 2001);
    sensor.AttachTo(*peripheral);
    ASSERT_TRUE(mClient->StartScan());
    ASSERT_TRUE(Advertise(7));
    mClock.AdvanceMs(WinBLEServer::ReportIntervalMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ClientNames().contains(name); }, WaitMs));

    DriverEventLog events;
    {
        OrvikBLEDriver driver;
        driver.SetEventSink(&events);
        ASSERT_TRUE(driver.ConnectToAddress(name));
        EXPECT_EQ(driver.ReadDeviceName(), name);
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
