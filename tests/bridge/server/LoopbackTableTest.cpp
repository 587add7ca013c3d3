#include "tests/bridge/server/BridgeLoopbackFixture.h"

#include "bridge/link/Requests.h"
#include "tests/support/LogCapture.h"

namespace {

using Kind = RecordingBLESink::Kind;
using Outcome = SimulatedPeripheral::Outcome;
using Step = SimulatedPeripheral::Step;

constexpr quint32 HeartRateMeasurement = 0x372A; // 0x2A37 on the base UUID, bytes swapped

struct LoopbackCase
{
    const char* mName;
    void (*mRun)(BridgeLoopbackFixture& link);
};

// A belt that is reported, connected through the link and heard by the test's sink.
IBLEDevice* ConnectedBelt(BridgeLoopbackFixture& link, quint64 address, const QString& name)
{
    link.AddBelt(address, name);
    IBLEDevice* belt = link.Reported(address, name);
    if (!belt || !belt->Connect(0))
        return nullptr;
    belt->SetEventSink(&link.mSink);
    return belt;
}

BleLink::Write WriteWithResult(const QString& name)
{
    return BleLink::Write { name, HeartRateMeasurement, QByteArray("\x01\x02\x03", 3), 2, true };
}

const LoopbackCase LoopbackCases[] = {
    { "DevicesAreReportedSortedByNameWithinOneReport",
        [](BridgeLoopbackFixture& link) {
            EXPECT_TRUE(link.mClient->StartScan());
            link.AddBelt(2, "Polar B");
            link.AddBelt(1, "Polar A");
            ASSERT_TRUE(link.Advertise(2, -50));
            ASSERT_TRUE(link.Advertise(1, -70));
            EXPECT_TRUE(link.ReportedAs({ "Polar A", "Polar B" }));
        } },
    { "StopScanningAnswersFalse",
        [](BridgeLoopbackFixture& link) {
            EXPECT_TRUE(link.mClient->StartScan());
            EXPECT_FALSE(link.mClient->StopScan());
            EXPECT_FALSE(link.mRadio->IsListening());
        } },
    { "ConnectKnownAgainUnknownAndGenericServicesOnly",
        [](BridgeLoopbackFixture& link) {
            ASSERT_TRUE(link.mClient->StartScan());
            const auto belt = link.AddBelt(1, "Polar A");
            IBLEDevice* known = link.Reported(1, "Polar A");
            ASSERT_NE(known, nullptr);
            EXPECT_TRUE(known->Connect(0));
            EXPECT_TRUE(known->Connect(0)) << "a connected device answers at once";
            EXPECT_EQ(belt->GetConnectCount(), 1) << "and is not connected again";
            EXPECT_FALSE(link.Request(BleLink::Connect { "Polar Z" }));

            const auto generic = link.mRadio->AddPeripheral(3, "Polar G");
            generic->AddService(
                BridgeLoopbackFixture::BaseUuid(0x1800), { BridgeLoopbackFixture::BaseUuid(0x2A00) });
            generic->AddService(
                BridgeLoopbackFixture::BaseUuid(0x1801), { BridgeLoopbackFixture::BaseUuid(0x2A05) });
            generic->AddService(
                BridgeLoopbackFixture::BaseUuid(0x180A), { BridgeLoopbackFixture::BaseUuid(0x2A29) });
            IBLEDevice* genericOnly = link.Reported(3, "Polar G");
            ASSERT_NE(genericOnly, nullptr);
            EXPECT_FALSE(genericOnly->Connect(0)) << "no characteristic a driver could use";
        } },
    { "NotificationsOfTheBaseUuidArriveByteSwapped",
        [](BridgeLoopbackFixture& link) {
            ASSERT_TRUE(link.mClient->StartScan());
            IBLEDevice* belt = ConnectedBelt(link, 1, "Polar A");
            ASSERT_NE(belt, nullptr);
            EXPECT_TRUE(belt->EnableNotifications(HeartRateMeasurement, true));
            const auto peripheral = link.mRadio->Peripheral(1);
            EXPECT_TRUE(peripheral->IsNotifying(BridgeLoopbackFixture::BaseUuid(0x2A37)));
            peripheral->Notify(BridgeLoopbackFixture::BaseUuid(0x2A37), QByteArray::fromHex("0048"));
            ASSERT_TRUE(link.mSink.WaitForCount(Kind::Notification, 1));
            const RecordingBLESink::Event event = link.mSink.Events().constLast();
            EXPECT_EQ(event.mCharacteristicId, HeartRateMeasurement);
            EXPECT_EQ(event.mBytes, QByteArray::fromHex("0048"));
        } },
    { "AWriteWithoutResponseReachesTheDevice",
        [](BridgeLoopbackFixture& link) {
            ASSERT_TRUE(link.mClient->StartScan());
            IBLEDevice* belt = ConnectedBelt(link, 1, "Polar A");
            ASSERT_NE(belt, nullptr);
            const quint8 bytes[] = { 0x05, 0x06, 0x07 };
            EXPECT_TRUE(belt->WriteValue(HeartRateMeasurement, bytes, 2, false));
            const auto peripheral = link.mRadio->Peripheral(1);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return peripheral->Writes() == QVector<QByteArray> { QByteArray("\x05\x06", 2) }; },
                BridgeLoopbackFixture::WaitMs));
        } },
    { "AnUnreachableDeviceGivesDeviceEventOneAndFalse",
        [](BridgeLoopbackFixture& link) {
            ASSERT_TRUE(link.mClient->StartScan());
            ASSERT_NE(ConnectedBelt(link, 1, "Polar A"), nullptr);
            link.mRadio->Peripheral(1)->SetWriteStatus(IGattLink::WriteStatus::Unreachable);
            EXPECT_FALSE(link.Request(WriteWithResult("Polar A")));
            ASSERT_TRUE(link.mSink.WaitForCount(Kind::DeviceEvent, 1));
            EXPECT_EQ(link.mSink.Events().constLast().mFirst, 1);
        } },
    { "StepsThatNeverCompleteGiveFalseAndTheirLateCompletionsAreHarmless",
        [](BridgeLoopbackFixture& link) {
            ASSERT_TRUE(link.mClient->StartScan());
            ASSERT_NE(ConnectedBelt(link, 1, "Polar A"), nullptr);
            const auto belt = link.mRadio->Peripheral(1);
            belt->SetOutcome(Step::Write, Outcome::Never);
            EXPECT_FALSE(link.Request(WriteWithResult("Polar A")));
            belt->SetOutcome(Step::Configuration, Outcome::Never);
            EXPECT_FALSE(link.Request(BleLink::Notifications { "Polar A", HeartRateMeasurement, true }));

            const auto silent = link.AddBelt(2, "Polar S");
            silent->SetOutcome(Step::Services, Outcome::Never);
            IBLEDevice* device = link.Reported(2, "Polar S");
            ASSERT_NE(device, nullptr);
            EXPECT_FALSE(device->Connect(0));

            EXPECT_EQ(belt->GetHeldCount(), 2);
            belt->CompleteHeld();
            silent->CompleteHeld();
            EXPECT_TRUE(belt->WaitUntilDelivered());
            EXPECT_TRUE(silent->WaitUntilDelivered());
            EXPECT_TRUE(link.Request(BleLink::Connect { "Polar A" })) << "the link still serves";
        } },
    { "ADisconnectSendsDisconnectedZeroBeforeItsResult",
        [](BridgeLoopbackFixture& link) {
            ASSERT_TRUE(link.mClient->StartScan());
            IBLEDevice* belt = ConnectedBelt(link, 1, "Polar A");
            ASSERT_NE(belt, nullptr);
            EXPECT_TRUE(belt->Disconnect());
            ASSERT_EQ(link.mSink.Count(Kind::Disconnected), 1) << "handled before the Result";
            EXPECT_EQ(link.mSink.Events().constLast().mFirst, 0);
            EXPECT_FALSE(link.mRadio->Peripheral(1)->IsConnected());
        } },
    { "ALostLinkSendsDisconnectedMinusOneOnce",
        [](BridgeLoopbackFixture& link) {
            ASSERT_TRUE(link.mClient->StartScan());
            IBLEDevice* belt = ConnectedBelt(link, 1, "Polar A");
            ASSERT_NE(belt, nullptr);
            link.mRadio->Peripheral(1)->LoseLink();
            ASSERT_TRUE(link.mSink.WaitForCount(Kind::Disconnected, 1));
            EXPECT_EQ(link.mSink.Events().constLast().mFirst, -1);
            EXPECT_TRUE(belt->Disconnect());
            EXPECT_EQ(link.mSink.Count(Kind::Disconnected), 1) << "nothing more after the loss";
        } },
    { "SilentDevicesGoAfterFifteenSecondsUnlessConnectedOrLookedUp",
        [](BridgeLoopbackFixture& link) {
            ASSERT_TRUE(link.mClient->StartScan());
            ASSERT_NE(ConnectedBelt(link, 1, "Polar A"), nullptr);
            link.AddBelt(2, "Polar B");
            link.AddBelt(3, "Polar C");
            ASSERT_TRUE(link.Advertise(2));
            ASSERT_TRUE(link.Advertise(3));
            EXPECT_TRUE(link.Request(BleLink::Notifications { "Polar B", HeartRateMeasurement, true }));
            link.mClock.AdvanceMs(14000);
            EXPECT_EQ(link.BridgeNames(), QStringList({ "Polar A", "Polar B", "Polar C" }));
            link.mClock.AdvanceMs(1500);
            EXPECT_EQ(link.BridgeNames(), QStringList({ "Polar A", "Polar B" }));
        } },
};

class LoopbackTable : public ::testing::TestWithParam<LoopbackCase>, public BridgeLoopbackFixture
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start()); }
    void TearDown() override { Stop(); }
};

} // namespace

TEST_P(LoopbackTable, Case)
{
    GetParam().mRun(*this);
}

INSTANTIATE_TEST_SUITE_P(BridgeServer, LoopbackTable, ::testing::ValuesIn(LoopbackCases),
    [](const ::testing::TestParamInfo<LoopbackCase>& info) { return std::string(info.param.mName); });
