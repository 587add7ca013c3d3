#include "hardware/transports/ble/BLESocketScanner.h"
#include "hardware/transports/ble/BridgeLinkSettings.h"
#include "hardware/transports/ble/IBLEDevice.h"
#include "hardware/transports/ble/WinBLEClient.h"
#include "tests/support/ble/FreeLoopbackPort.h"
#include "tests/support/ble/RecordingBLESink.h"

#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int WaitMs = 10000;
const QString BeltName = QStringLiteral("Polar Belt 5A2B");

} // namespace

// The bridge program on the simulated device layer, run as a process of its own and served to the
// main program's client as the real bridge is.
class SimulatedBridgeProgram : public ::testing::Test
{
protected:
    void Run(quint16 bridgePort, quint16 mainProgramPort)
    {
        mProgram.setProgram(QStringLiteral(VELMARIN_SIMULATED_BRIDGE));
        mProgram.setArguments({ QString::number(bridgePort), QString::number(mainProgramPort) });
        mProgram.setProcessChannelMode(QProcess::ForwardedChannels);
        mProgram.start();
        ASSERT_TRUE(mProgram.waitForStarted(WaitMs));
    }

    void TearDown() override
    {
        if (mProgram.state() != QProcess::NotRunning) {
            mProgram.kill();
            mProgram.waitForFinished(WaitMs);
        }
    }

    QProcess mProgram;
};

TEST_F(SimulatedBridgeProgram, ServesTheClientAndEndsWithZeroOnSigterm)
{
    BridgeLinkSettings settings;
    settings.mMainProgramPort = FreeLoopbackPort();
    settings.mBridgePort = FreeLoopbackPort();
    ASSERT_NO_FATAL_FAILURE(Run(settings.mBridgePort, settings.mMainProgramPort));
    RecordingBLESink sink;
    {
        BLESocketScanner scanner(settings);
        ASSERT_TRUE(QTest::qWaitFor([&] { return scanner.GetClient()->HasLink(); }, WaitMs));
        ASSERT_TRUE(scanner.StartScan());
        IBLEDevice* belt = nullptr;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (belt = scanner.FindDevice(BeltName)) != nullptr; }, WaitMs));
        ASSERT_TRUE(belt->Connect(0));
        belt->SetEventSink(&sink);
        ASSERT_TRUE(belt->EnableNotifications(0x372A, true));
        EXPECT_TRUE(sink.WaitForCount(RecordingBLESink::Kind::Notification, 3, WaitMs));
        EXPECT_TRUE(belt->Disconnect());
        belt->SetEventSink(nullptr);
    }
    mProgram.terminate();
    ASSERT_TRUE(mProgram.waitForFinished(WaitMs));
    EXPECT_EQ(mProgram.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(mProgram.exitCode(), 0);
}

TEST_F(SimulatedBridgeProgram, EndsWithOneWhenItCannotListen)
{
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    ASSERT_NO_FATAL_FAILURE(Run(holder.serverPort(), FreeLoopbackPort()));
    ASSERT_TRUE(mProgram.waitForFinished(WaitMs));
    EXPECT_EQ(mProgram.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(mProgram.exitCode(), 1);
}
