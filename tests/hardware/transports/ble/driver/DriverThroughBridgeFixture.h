#pragma once
#include "hardware/transports/ble/ProccesName.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include "tests/bridge/server/BridgeLoopbackFixture.h"
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"

#include <memory>

inline const QString BridgedSensorName = QStringLiteral("NimboVoltage 123-456");

// A wireless sensor on the bridge's simulated air and the driver reaching it through the bridge's link
// server and the main program's client, in one process. The bridge's device steps wait long here.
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
