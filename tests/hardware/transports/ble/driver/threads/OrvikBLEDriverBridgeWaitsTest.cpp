#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include "tests/hardware/transports/ble/driver/DriverEventLog.h"
#include "tests/hardware/transports/ble/driver/DriverThroughBridgeFixture.h"

#include <chrono>

namespace {

// The bridge's device waits as the program has them.
class DriverThroughProductionBridgeTest : public DriverThroughBridgeTest
{
protected:
    void SetUp() override { SetUpWith(BleDeviceLayer::Waits()); }
};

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
