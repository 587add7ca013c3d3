#pragma once
#include "bridge/link/Codec.h"
#include "hardware/transports/ble/BLESocketScanner.h"
#include "hardware/transports/ble/BridgeLinkSettings.h"
#include "hardware/transports/ble/IBLEDevice.h"
#include "hardware/transports/ble/WinBLEClient.h"

#include "tests/support/ble/BridgeDouble.h"
#include "tests/support/ble/DeviceNames.h"
#include "tests/support/ble/FreeLoopbackPort.h"

#include <QTest>

#include <gtest/gtest.h>

// A socket scanner linked to a bridge double on free ports; no bridge program is started.
class BridgeLinkFixture : public ::testing::Test
{
protected:
    static constexpr int WaitMs = 5000;

    BridgeLinkSettings Settings() const
    {
        BridgeLinkSettings settings;
        settings.mMainProgramPort = mMainPort;
        settings.mBridgePort = mBridge.GetPort();
        settings.mResourceFolder = QStringLiteral("/resources");
        settings.mLanguageAbbreviation = QStringLiteral("deu");
        return settings;
    }

    // Linked, with the language request (the first the bridge gets) already in.
    void Link(BLESocketScanner& scanner)
    {
        ASSERT_NE(scanner.GetClient(), nullptr);
        ASSERT_TRUE(mBridge.WaitForLink());
        ASSERT_TRUE(mBridge.WaitForRequests(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return scanner.GetClient()->HasLink(); }, WaitMs));
    }

    QStringList Names(BLESocketScanner& scanner) const { return DeviceNames(scanner); }

    bool WaitForNames(BLESocketScanner& scanner, const QStringList& names) const
    {
        return QTest::qWaitFor([&] { return Names(scanner) == names; }, WaitMs);
    }

    // The device of a report from the bridge, found (and so in use).
    IBLEDevice* FindReported(BLESocketScanner& scanner, const QString& name)
    {
        mBridge.Send(Report(name));
        if (!QTest::qWaitFor([&] { return Names(scanner).contains(name); }, WaitMs))
            return nullptr;
        return scanner.FindDevice(name);
    }

    static BleLink::DeviceFound Report(const QString& name, qint32 signal = -60, qint32 type = 24)
    {
        return BleLink::DeviceFound { type, 0, signal, false, false, false, name };
    }

    const quint16 mMainPort = FreeLoopbackPort();
    BridgeDouble mBridge { mMainPort };
};
