#include "tests/bridge/server/BridgeLoopbackFixture.h"

#include "bridge/link/Requests.h"

#include <atomic>
#include <thread>

namespace {

constexpr quint32 Measurement = 0x372A;
constexpr int Notifications = 2000;

} // namespace

class BridgeThreads : public ::testing::Test, public BridgeLoopbackFixture
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start(WaitMs)); }
    void TearDown() override { Stop(); }
};

// A write that is never confirmed holds the worker longer than the test waits for anything else.
class BridgeThreadsHoldingWrites : public BridgeThreads
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start(2 * WaitMs)); }
};

// One device streams notifications from its own thread through the server's queued relay while the
// main program's requests run on the server's worker: connects and disconnects of a second device,
// writes awaiting their Result, notification switches and reports.
TEST_F(BridgeThreads, NotificationsArriveWhileRequestsRun)
{
    ASSERT_TRUE(mClient->StartScan());
    const auto streaming = AddBelt(1, "Polar A");
    const auto other = AddBelt(2, "Polar B");
    IBLEDevice* belt = Reported(1, "Polar A");
    IBLEDevice* second = Reported(2, "Polar B");
    ASSERT_TRUE(belt && second);
    ASSERT_TRUE(belt->Connect(0));
    belt->SetEventSink(&mSink);
    ASSERT_TRUE(belt->EnableNotifications(Measurement, true));

    std::atomic<bool> sent { false };
    std::thread notifier([&] {
        for (int index = 0; index < Notifications; ++index)
            streaming->Notify(BaseUuid(0x2A37), QByteArray(1 + index % 20, char(index)));
        sent = true;
    });
    int rounds = 0;
    while (!sent.load() || rounds < 5) {
        EXPECT_TRUE(second->Connect(0));
        EXPECT_TRUE(second->EnableNotifications(Measurement, rounds % 2 == 0));
        EXPECT_TRUE(Request(BleLink::Write { "Polar A", Measurement, QByteArray("\x01", 1), 1, true }));
        mClock.AdvanceMs(WinBLEServer::ReportIntervalMs);
        EXPECT_TRUE(second->Disconnect());
        ++rounds;
    }
    notifier.join();
    EXPECT_TRUE(mSink.WaitForCount(RecordingBLESink::Kind::Notification, Notifications));
    EXPECT_EQ(mSink.Count(RecordingBLESink::Kind::Notification), Notifications);
    EXPECT_EQ(other->GetConnectCount(), rounds);
    belt->SetEventSink(nullptr);
}

// A write to a stack that confirms writes holds the worker until its confirmation: the device's
// notifications meanwhile reach the main program, before the write's Result.
TEST_F(BridgeThreadsHoldingWrites, NotificationsAreRelayedWhileAConfirmedWriteIsPending)
{
    ASSERT_TRUE(mClient->StartScan());
    const auto streaming = AddBelt(1, "Polar A");
    IBLEDevice* belt = Reported(1, "Polar A");
    ASSERT_NE(belt, nullptr);
    ASSERT_TRUE(belt->Connect(0));
    belt->SetEventSink(&mSink);
    ASSERT_TRUE(belt->EnableNotifications(Measurement, true));
    streaming->SetOutcome(SimulatedPeripheral::Step::Write, SimulatedPeripheral::Outcome::Never);

    std::atomic<bool> answered { false };
    bool written = false;
    std::thread writer([&] {
        written = Request(BleLink::Write { "Polar A", Measurement, QByteArray("\x01", 1), 1, true });
        answered = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return streaming->GetHeldCount() == 1; }, WaitMs));
    streaming->Notify(BaseUuid(0x2A37), QByteArray::fromHex("0048"));
    EXPECT_TRUE(mSink.WaitForCount(RecordingBLESink::Kind::Notification, 1));
    EXPECT_FALSE(answered.load()) << "the notification came while the write was pending";
    streaming->CompleteHeld();
    writer.join();
    EXPECT_TRUE(written) << "the confirmation completed the write";
    belt->SetEventSink(nullptr);
}
