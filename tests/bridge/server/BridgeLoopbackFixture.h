#pragma once
#include "bridge/device/WinBLEScanner.h"
#include "bridge/server/WinBLEServer.h"
#include "hardware/transports/ble/BLESocketScanner.h"
#include "hardware/transports/ble/BridgeLinkSettings.h"
#include "hardware/transports/ble/IBLEDevice.h"
#include "hardware/transports/ble/WinBLEClient.h"
#include "tests/support/ble/DeviceNames.h"
#include "tests/support/ble/FreeLoopbackPort.h"
#include "tests/support/ble/RecordingBLESink.h"
#include "tests/support/ble/SimulatedPeripheral.h"
#include "tests/support/ble/SimulatedRadio.h"
#include "tests/support/timing/TestClock.h"

#include <QTest>

#include <gtest/gtest.h>

// The bridge's link server on the simulated device layer and the main program's socket scanner with
// its client, linked on free loopback ports in one process. Time is the test clock's, so the 1500 ms
// reports and the 15 s expiry come when the test moves it; the device steps wait in real time, bounded
// small.
class BridgeLoopbackFixture
{
public:
    static constexpr int WaitMs = 5000;
    // How long a device step waits here: a step that never completes gives up this soon.
    static constexpr int StepMs = 300;

    static QUuid BaseUuid(quint16 shortUuid)
    {
        return QUuid(shortUuid, 0x0000, 0x1000, 0x80, 0x00, 0x00, 0x80, 0x5F, 0x9B, 0x34, 0xFB);
    }

    // A test whose every step completes passes a longer step, so a loaded machine cannot time it out.
    void Start(int stepMs = StepMs)
    {
        BleDeviceLayer::Waits waits;
        waits.mConnectStepMs = stepMs;
        waits.mDescriptorMs = stepMs;
        waits.mWriteMs = stepMs;
        Start(waits);
    }

    void Start(const BleDeviceLayer::Waits& waits)
    {
        WinBLEScanner::SetInstanceLayer([radio = mRadio, waits] { return radio->MakeLayer(waits); });
        const quint16 mainPort = FreeLoopbackPort();
        mServer = std::make_unique<WinBLEServer>(0, mainPort);
        ASSERT_TRUE(mServer->IsListening());
        BridgeLinkSettings settings;
        settings.mMainProgramPort = mainPort;
        settings.mBridgePort = mServer->GetPort();
        settings.mLanguageAbbreviation = QStringLiteral("enu");
        mClient = std::make_unique<BLESocketScanner>(settings);
        ASSERT_NE(mClient->GetClient(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return mClient->GetClient()->HasLink(); }, WaitMs));
    }

    void Stop()
    {
        mClient.reset();
        mServer.reset();
        WinBLEScanner::SetInstanceLayer(nullptr);
    }

    // A heart-rate belt with one service of two characteristics.
    std::shared_ptr<SimulatedPeripheral> AddBelt(quint64 address, const QString& name)
    {
        std::shared_ptr<SimulatedPeripheral> belt = mRadio->AddPeripheral(address, name);
        belt->AddService(BaseUuid(0x1800), { BaseUuid(0x2A00) });
        belt->AddService(BaseUuid(0x180D), { BaseUuid(0x2A37), BaseUuid(0x2A39) });
        return belt;
    }

    bool Advertise(quint64 address, qint32 signal = -60)
    {
        return mRadio->Advertise(address, signal) && mRadio->WaitUntilDelivered();
    }

    QStringList ClientNames() const { return DeviceNames(*mClient); }

    // Moves the clock by one report interval and waits until the client lists exactly these names.
    bool ReportedAs(const QStringList& names)
    {
        mClock.AdvanceMs(WinBLEServer::ReportIntervalMs);
        return QTest::qWaitFor([&] { return ClientNames() == names; }, WaitMs);
    }

    // The client's device of an advertised name, once reported (and so found by the client).
    IBLEDevice* Reported(quint64 address, const QString& name)
    {
        if (!Advertise(address))
            return nullptr;
        mClock.AdvanceMs(WinBLEServer::ReportIntervalMs);
        if (!QTest::qWaitFor([&] { return ClientNames().contains(name); }, WaitMs))
            return nullptr;
        return mClient->FindDevice(name);
    }

    bool Request(const BleLink::Request& request)
    {
        return mClient->GetClient()->Request(request, WinBLEClient::RequestWaitMs);
    }

    QStringList BridgeNames() const { return DeviceNames(mServer->GetScanner()); }

    TestClock mClock; // first: installed while no timer is armed
    std::shared_ptr<SimulatedRadio> mRadio = SimulatedRadio::Make();
    RecordingBLESink mSink; // outlives the client's devices
    std::unique_ptr<WinBLEServer> mServer;
    std::unique_ptr<BLESocketScanner> mClient;
};
