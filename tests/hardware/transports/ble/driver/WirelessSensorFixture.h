#pragma once
#include "hardware/transports/ble/ProccesName.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "tests/hardware/transports/ble/driver/ChannelTaking.h"
#include "tests/hardware/transports/ble/driver/DriverEventLog.h"
#include "tests/support/ble/SimulatedBLEDevice.h"
#include "tests/support/ble/SimulatedBLEScanner.h"
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"
#include "tests/support/timing/TestClock.h"

#include <gtest/gtest.h>

#include <memory>

// A simulated wireless voltage sensor (type 1031) advertised on a simulated bridge scanner, and a
// driver that finds it there, on a test clock.
class WirelessSensorFixture : public ::testing::Test
{
protected:
    static constexpr int VoltageType = 1031;

    void SetUp() override
    {
        SetBLEModelNames({ { "NimboVoltage", VoltageType } });
        mClock = std::make_unique<TestClock>();
        mSensor = std::make_unique<SimulatedWirelessSensor>(Name(), 2);
        mSensor->SetSensorId(0, 2001);
        mScanner.StartScan();
        ASSERT_TRUE(mScanner.Advertise(Name(), -50));
        mSensor->AttachTo(*mScanner.Device(Name()));
        OrvikBLEDriver::SetScanners([this] { return static_cast<ZBLEScanner*>(&mScanner); }, nullptr);
        mDriver = std::make_unique<OrvikBLEDriver>();
        mDriver->SetEventSink(&mEvents);
    }
    void TearDown() override
    {
        mDriver.reset();
        OrvikBLEDriver::SetScanners(nullptr, nullptr);
        mSensor.reset();
        mClock.reset();
    }

    static QString Name() { return QStringLiteral("NimboVoltage 123-456"); }
    bool Connect() { return mDriver->ConnectToAddress(Name()); }
    SimulatedBLEDevice& Device() { return *mScanner.Device(Name()); }

    QByteArray TakeChannel(int channel, int sampleSize = 2)
    {
        return TakeChannelNow(*mDriver, channel, sampleSize);
    }

    std::unique_ptr<TestClock> mClock;
    SimulatedBLEScanner mScanner;
    std::unique_ptr<SimulatedWirelessSensor> mSensor;
    DriverEventLog mEvents;
    std::unique_ptr<OrvikBLEDriver> mDriver;
};
