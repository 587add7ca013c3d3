#pragma once
#include "tests/support/ble/SimulatedBLEDevice.h"
#include "tests/support/ble/SimulatedBLEScanner.h"
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"
#include "tests/support/timing/TestClock.h"

#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "hardware/firmware/FirmwareImage.h"
#include "hardware/firmware/TolvaneProgrammer.h"
#include "hardware/transports/ble/ProccesName.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include <QByteArray>
#include <QVector>

#include <gtest/gtest.h>

#include <memory>

// A programmer whose Bluetooth LE driver reaches a simulated wireless sensor on a simulated scanner
// (its frames take 64 bytes, its bursts 512), on the test clock so that its waits take no real time;
// the progress it raises is kept.
class WirelessProgrammerFixture : public ::testing::Test, public ZEventHandlerHost
{
protected:
    void SetUp() override
    {
        SetBLEModelNames({ { "NimboVoltage", 1031 } });
        mSensor = std::make_unique<SimulatedWirelessSensor>(Name(), 1);
        mScanner.StartScan();
        ASSERT_TRUE(mScanner.Advertise(Name(), -50));
        mSensor->AttachTo(*mScanner.Device(Name()));
        OrvikBLEDriver::SetScanners([this] { return static_cast<ZBLEScanner*>(&mScanner); }, nullptr);
        mBle = std::make_unique<OrvikBLEDriver>();
        ASSERT_TRUE(mBle->ConnectToAddress(Name()));
        mProgrammer.SetBleDriver(mBle.get());
        mProgrammer.Progress.AddHandler(ZOneArgDelegate(this, &WirelessProgrammerFixture::OnProgress));
        mSensor->ClearCommands();
    }
    void TearDown() override
    {
        mBle.reset();
        OrvikBLEDriver::SetScanners(nullptr, nullptr);
        mSensor.reset();
    }
    static QString Name() { return QStringLiteral("NimboVoltage 123-456"); }

    void OnProgress(int percent) { mProgress.append(percent); }
    void Give(const QByteArray& data)
    {
        FirmwareImage image;
        image.mData = data;
        mProgrammer.SetImage(image);
    }
    static QByteArray Pattern(int size, int seed = 1)
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 7 + seed) % 251);
        return bytes;
    }
    // The payloads of the sensor's custom commands, as "3 0" texts.
    QStringList CustomCommands() const
    {
        QStringList texts;
        for (const QByteArray& payload : mSensor->Payloads(OrvikBLEProtocol::CUSTOM_CMD))
            texts << QString::fromLatin1(payload.toHex(' '));
        return texts;
    }

    TestClock mClock;
    SimulatedBLEScanner mScanner;
    std::unique_ptr<SimulatedWirelessSensor> mSensor;
    std::unique_ptr<OrvikBLEDriver> mBle;
    TolvaneProgrammer mProgrammer;
    QVector<int> mProgress;
};
