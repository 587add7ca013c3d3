#include "hardware/transports/ble/ProccesName.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include "tests/bridge/server/BridgeLoopbackFixture.h"
#include "tests/hardware/transports/ble/driver/ChannelTaking.h"
#include "tests/hardware/transports/ble/driver/DriverEventLog.h"
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"

#include <chrono>
#include <memory>

namespace {

const QString BridgedSensorName = QStringLiteral("NimboVoltage 123-456");

class DriverThroughBridgeTest : public ::testing::Test, public BridgeLoopbackFixture
{
protected:
    void SetUp() override { SetUpWith(WaitMs); }
    void TearDown() override
    {
        OrvikBLEDriver::SetScanners(nullptr, nullptr);
        Stop();
    }

    template <typename Waits> void SetUpWith(const Waits& waits)
    {
        SetBLEModelNames({ { "NimboVoltage", 1031 } });
        ASSERT_NO_FATAL_FAILURE(Start(waits));
        OrvikBLEDriver::SetScanners([this] { return static_cast<ZBLEScanner*>(mClient.get()); }, nullptr);
    }

    // The sensor on a peripheral of the bridge's simulated air, scanned and reported to the client.
    std::shared_ptr<SimulatedPeripheral> Offer(SimulatedWirelessSensor& sensor, quint64 address)
    {
        std::shared_ptr<SimulatedPeripheral> peripheral = mRadio->AddPeripheral(address, BridgedSensorName);
        sensor.AttachTo(*peripheral);
        EXPECT_TRUE(mClient->StartScan());
        EXPECT_TRUE(Advertise(address));
        mClock.AdvanceMs(WinBLEServer::ReportIntervalMs);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ClientNames().contains(BridgedSensorName); }, WaitMs));
        return peripheral;
    }
};

// The bridge's device waits as the program has them.
class DriverThroughProductionBridgeTest : public DriverThroughBridgeTest
{
protected:
    void SetUp() override { SetUpWith(BleDeviceLayer::Waits()); }
};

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

// The system's stack never confirms a write without response. Each command's write is done once the
// stack has it, so every answer comes at once instead of queueing behind a wait for a confirmation.
TEST_F(DriverThroughProductionBridgeTest, CommandsAreAnsweredWhenTheStackNeverConfirmsWrites)
{
    SimulatedWirelessSensor sensor(BridgedSensorName, 1);
    sensor.SetSensorId(0, 2001);
    const std::shared_ptr<SimulatedPeripheral> peripheral = Offer(sensor, 7);
    ASSERT_NE(peripheral, nullptr);
    peripheral->SetConfirmsWrites(false);

    DriverEventLog events;
    {
        OrvikBLEDriver driver;
        driver.SetEventSink(&events);
        ASSERT_TRUE(driver.ConnectToAddress(BridgedSensorName));
        EXPECT_GT(driver.GetPacketSize(), OrvikBLEProtocol::DefaultPacketSize) << "the size was negotiated";
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(driver.ReadDeviceName(), BridgedSensorName);
        int major = 0;
        int minor = 0;
        EXPECT_TRUE(driver.GetFirmwareVersion(major, minor, nullptr));
        EXPECT_TRUE(driver.RequestSensorId(0));
        EXPECT_TRUE(events.Contains("sensor-id 0 2001"));
        EXPECT_LT(std::chrono::steady_clock::now() - start,
            std::chrono::milliseconds(BleDeviceLayer::Waits().mWriteMs))
            << "no write waited for a confirmation";
    }
    sensor.Detach();
}

// A stack that confirms writes, but never in time, holds each write for the bridge's whole write
// bound, and the next command's write waits behind it there: the driver's answer waits cover that.
TEST_F(DriverThroughProductionBridgeTest, AnswersComeWhileTheBridgeHoldsEachWriteForItsWholeBound)
{
    SimulatedWirelessSensor sensor(BridgedSensorName, 1);
    sensor.SetSensorId(0, 2001);
    const std::shared_ptr<SimulatedPeripheral> peripheral = Offer(sensor, 7);
    ASSERT_NE(peripheral, nullptr);
    peripheral->SetOutcome(SimulatedPeripheral::Step::Write, SimulatedPeripheral::Outcome::Never);

    DriverEventLog events;
    {
        OrvikBLEDriver driver;
        driver.SetEventSink(&events);
        ASSERT_TRUE(driver.ConnectToAddress(BridgedSensorName));
        EXPECT_GT(driver.GetPacketSize(), OrvikBLEProtocol::DefaultPacketSize) << "the size was negotiated";
        EXPECT_EQ(driver.ReadDeviceName(), BridgedSensorName) << "behind the negotiation's write";
        EXPECT_TRUE(driver.RequestSensorId(0)) << "behind the name's write";
        EXPECT_TRUE(events.Contains("sensor-id 0 2001"));
    }
    sensor.Detach();
}

} // namespace
