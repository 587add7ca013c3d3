/*
 * Runs the socket scanner against a bridge double that exchanges framed messages with it over
 * loopback TCP. Calls on the scanner or a device go out as requests, which the double keeps in
 * order of arrival; its reports and events come back on a socket thread, so the tests wait for
 * their effects before reading them. Once linked, the language request is request 0 and later
 * indexes count from there. Where a time limit matters, a test clock moved by hand replaces real
 * waiting, and blocking calls then run on a thread of their own.
 */
#include "bridge/link/Codec.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/transports/ble/IBLEDevice.h"
#include "hardware/transports/ble/IBridgeLauncher.h"
#include "hardware/transports/ble/WinBLEClient.h"
#include "tests/hardware/transports/ble/link/BridgeLinkFixture.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ble/RecordingBLESink.h"
#include "tests/support/timing/TestClock.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <optional>
#include <thread>

using Kind = RecordingBLESink::Kind;

namespace {

// Gives nothing when fewer requests have arrived or when the one at the index is of another kind,
// so a test stops at its ASSERT instead of reading past the list or throwing on the wrong variant
// type.
template <typename Record> std::optional<Record> RequestAt(const BridgeDouble& bridge, int index)
{
    const QVector<BleLink::Request> requests = bridge.Requests();
    if (index >= requests.size() || !std::holds_alternative<Record>(requests[index]))
        return std::nullopt;
    return std::get<Record>(requests[index]);
}

// Runs a request on a thread of its own, so the test thread can move the clock meanwhile.
class BlockingCall
{
public:
    explicit BlockingCall(std::function<bool()> call)
        : mThread([this, call] {
            // The result is stored before the flag is set, so whoever sees Done() return true
            // knows the call has finished.
            mResult = call();
            mDone = true;
        })
    {
    }
    // Joins when the test has not, for instance after a failed ASSERT, because destroying a
    // joinable std::thread ends the program. It blocks until the call has returned.
    ~BlockingCall()
    {
        if (mThread.joinable())
            mThread.join();
    }
    bool Done() const { return mDone.load(); }
    // The plain mResult can be read here because the join puts the thread's write before this
    // read. Call it once: a second join of the same thread throws.
    bool Join()
    {
        mThread.join();
        return mResult;
    }

private:
    std::atomic<bool> mDone { false };
    bool mResult = false;
    // Stays the last member: the thread starts as soon as it is constructed and writes mDone and
    // mResult, which must be initialised before that.
    std::thread mThread;
};

} // namespace

TEST_F(BridgeLinkFixture, TheLinkStartsWithTheLanguageRequestAndListsReportedDevicesByName)
{
    BLESocketScanner scanner(Settings());
    Link(scanner);
    const auto language = RequestAt<BleLink::Language>(mBridge, 0);
    ASSERT_TRUE(language);
    EXPECT_EQ(language->mResourceFolder, "/resources");
    EXPECT_EQ(language->mLanguageAbbreviation, "deu");

    // Polar B is reported first, so a list kept in order of arrival would fail the wait for A
    // before B.
    mBridge.Send(Report("Polar B", -50));
    // All three flags are sent as true, so the false expected for mAttached below shows that it
    // follows this program's sinks and not the bridge's message.
    mBridge.Send(BleLink::DeviceFound { 1025, 3, -70, true, true, true, "Polar A" });
    ASSERT_TRUE(WaitForNames(scanner, { "Polar A", "Polar B" }));
    QVector<BLEDeviceRecord> records;
    scanner.GetDeviceSnapshot(records);
    EXPECT_EQ(records[0].mDeviceType, 1025);
    EXPECT_EQ(records[0].mSubType, 3);
    EXPECT_EQ(records[0].mSignalStrength, -70);
    EXPECT_TRUE(records[0].mConnected);
    EXPECT_TRUE(records[0].mVariantFlag);
    EXPECT_FALSE(records[0].mAttached) << "no sink of this program is attached";
    EXPECT_EQ(records[1].mSignalStrength, -50);

    // The language request's own Result (false) has been dropped: the scan gets its own.
    EXPECT_TRUE(scanner.StartScan());
    EXPECT_TRUE(scanner.IsScanning());
    EXPECT_FALSE(scanner.StopScan()) << "the bridge answers a stop with false";
    // Index 2, because the language request is 0 and the start of the scan is 1.
    EXPECT_TRUE(RequestAt<BleLink::StopScanning>(mBridge, 2));
}

// Follows one of two listed devices through connect, notifications, a write and disconnect. Each
// outgoing call is checked by its place in the request list, each incoming message by the event it
// leaves in the sink.
TEST_F(BridgeLinkFixture, ADeviceIsDrivenThroughRequestsAndHearsTheBridgesMessagesOnTheSocketThread)
{
    BLESocketScanner scanner(Settings());
    Link(scanner);
    mBridge.Send(Report("Polar A"));
    mBridge.Send(Report("Polar B"));
    ASSERT_TRUE(WaitForNames(scanner, { "Polar A", "Polar B" }));
    IBLEDevice* device = scanner.FindDevice("Polar A");
    ASSERT_NE(device, nullptr);
    RecordingBLESink sink;
    device->SetEventSink(&sink);

    EXPECT_TRUE(device->Connect(5000));
    const auto connect = RequestAt<BleLink::Connect>(mBridge, 1);
    ASSERT_TRUE(connect);
    EXPECT_EQ(connect->mDeviceName, "Polar A");
    EXPECT_TRUE(device->IsConnected());
    EXPECT_TRUE(device->EnableNotifications(0x372A, true));
    const auto notifications = RequestAt<BleLink::Notifications>(mBridge, 2);
    ASSERT_TRUE(notifications);
    EXPECT_EQ(notifications->mCharacteristicId, 0x372Au);
    EXPECT_TRUE(notifications->mEnable);

    // The value is the first size bytes; messages for another device or an unknown one go elsewhere.
    mBridge.Send(BleLink::Notification { "Polar B", 0x372A, "other", 5 });
    mBridge.Send(BleLink::Notification { "Polar Z", 0x372A, "unknown", 7 });
    // Three bytes are sent with a size of 2, so the sink must get 06 48 without the 99.
    mBridge.Send(BleLink::Notification { "Polar A", 0x372A, QByteArray("\x06\x48\x99", 3), 2 });
    mBridge.Send(BleLink::DeviceEvent { "Polar A", 1 });
    mBridge.Send(BleLink::DeviceError { "Polar A", 7, 8 });
    // Sent last on purpose: messages are handled in order, so once this one has arrived the count
    // of four is final and proves that the messages for Polar B and Polar Z did not reach this
    // sink.
    mBridge.Send(BleLink::Disconnected { "Polar A", -1 });
    ASSERT_TRUE(sink.WaitForCount(Kind::Disconnected, 1));
    const auto events = sink.Events();
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events[0].mKind, Kind::Notification);
    EXPECT_EQ(events[0].mCharacteristicId, 0x372Au);
    EXPECT_EQ(events[0].mBytes, QByteArray("\x06\x48", 2));
    EXPECT_NE(events[0].mThread, std::this_thread::get_id());
    EXPECT_EQ(events[1].mKind, Kind::DeviceEvent);
    EXPECT_EQ(events[1].mFirst, 1);
    EXPECT_EQ(events[2].mKind, Kind::Error);
    EXPECT_EQ(events[2].mSecond, 8);
    EXPECT_EQ(events[3].mFirst, -1);
    EXPECT_FALSE(device->IsConnected());

    // A write awaits nothing and asks for no Result, so the next request still gets its own.
    const quint8 command[] = { 0xA5, 0x01 };
    EXPECT_TRUE(device->WriteValue(0x1111, command, 2, true));
    EXPECT_FALSE(device->WriteValue(0x1111, nullptr, 2, false));
    // With the scan answered false, a true left over from an earlier request would show up as a
    // wrong result.
    mBridge.SetAnswer(BleLink::LinkCode::StartScanning, BridgeDouble::Answer::Now, false);
    EXPECT_FALSE(scanner.StartScan());
    const auto write = RequestAt<BleLink::Write>(mBridge, 3);
    ASSERT_TRUE(write);
    EXPECT_EQ(write->mData, QByteArray("\xA5\x01", 2));
    EXPECT_EQ(write->mLength, 2);
    EXPECT_FALSE(write->mWithResponse);

    // The device already counts as disconnected here, yet the call succeeds and brings a second
    // event, with 0 where the bridge's own message carried -1.
    EXPECT_TRUE(device->Disconnect());
    ASSERT_TRUE(sink.WaitForCount(Kind::Disconnected, 2));
    EXPECT_EQ(sink.Events().last().mFirst, 0);
    // The sink is a local declared after the scanner and so is destroyed first; the device must
    // let go of it before that.
    device->SetEventSink(nullptr);
}

// TCP keeps no message borders, so the reader has to cut frames out of whatever bytes a read
// delivers and keep an incomplete rest for the next one.
TEST_F(BridgeLinkFixture, TwoFramesInOneReadAndOneSplitAcrossReadsAreHandledInOrder)
{
    BLESocketScanner scanner(Settings());
    Link(scanner);
    IBLEDevice* device = FindReported(scanner, "Polar A");
    ASSERT_NE(device, nullptr);
    RecordingBLESink sink;
    device->SetEventSink(&sink);
    const auto frame = [](const char* value) {
        return BleLink::EncodeFrame(BleLink::Notification { "Polar A", 0x372A, value, 1 });
    };

    mBridge.SendBytes(frame("1") + frame("2"));
    const QByteArray fourth = frame("4");
    // Nine bytes cover the four of the length, the two of the code and three of the body, so the
    // cut falls inside the fourth message.
    mBridge.SendBytes(frame("3") + fourth.left(9));
    // Waiting for the third value before sending the rest makes the remaining bytes arrive in a
    // later read.
    ASSERT_TRUE(sink.WaitForCount(Kind::Notification, 3));
    mBridge.SendBytes(fourth.mid(9));
    ASSERT_TRUE(sink.WaitForCount(Kind::Notification, 4));
    QByteArray order;
    for (const auto& event : sink.Events())
        order += event.mBytes;
    EXPECT_EQ(order, "1234");
    device->SetEventSink(nullptr);
}

TEST_F(BridgeLinkFixture, AReportRenewsAKnownDeviceWhichExpiresOnceTheBridgeNoLongerReportsIt)
{
    // Declared before the scanner, so the clock outlives everything that takes its time from it.
    TestClock clock;
    BLESocketScanner scanner(Settings());
    Link(scanner);
    mBridge.Send(Report("Polar A", -80));
    mBridge.Send(Report("Polar B", -80));
    ASSERT_TRUE(WaitForNames(scanner, { "Polar A", "Polar B" }));
    ASSERT_TRUE(clock.AdvanceMs(10000));
    mBridge.Send(Report("Polar A", -40));
    ASSERT_TRUE(mBridge.WaitUntilSent());
    const auto signalOfA = [&] {
        QVector<BLEDeviceRecord> records;
        scanner.GetDeviceSnapshot(records);
        // The snapshot is sorted by name, which puts Polar A at index 0. The 0 for an empty list
        // can't be mistaken for the awaited -60.
        return records.isEmpty() ? 0 : records[0].mSignalStrength;
    };
    // WaitUntilSent covers the bridge's side alone, so the scanner's side is awaited through the
    // value: the samples -80 and -40 average to -60.
    ASSERT_TRUE(QTest::qWaitFor([&] { return signalOfA() == -60; }, WaitMs));
    // Polar B is now 10000 + 5001 = 15001 ms unseen and drops out, while A was renewed at 10000
    // and is 5001 ms old. Another 10000 ms bring A to 15001 as well.
    ASSERT_TRUE(clock.AdvanceMs(5001));
    EXPECT_EQ(Names(scanner), QStringList({ "Polar A" }));
    ASSERT_TRUE(clock.AdvanceMs(10000));
    EXPECT_EQ(Names(scanner), QStringList());
}

TEST_F(BridgeLinkFixture, AStartScanNeverAnsweredFailsAfterItsWaitOnTheTimeSource)
{
    TestClock clock;
    LogCapture log; // before any thread that logs, and gone after them
    BLESocketScanner scanner(Settings());
    Link(scanner);
    mBridge.SetAnswer(BleLink::LinkCode::StartScanning, BridgeDouble::Answer::Never, true);
    BlockingCall start([&] { return scanner.StartScan(); });
    // The two requests are the language and the scan. Time moved before the scan was asked for
    // would not count towards its wait.
    ASSERT_TRUE(mBridge.WaitForRequests(2));
    ASSERT_TRUE(clock.AdvanceMs(4999));
    EXPECT_FALSE(start.Done());
    // Completes 4999 + 1 = 5000 ms, at which the wait ends and the scan reports failure.
    ASSERT_TRUE(clock.AdvanceMs(1));
    EXPECT_FALSE(start.Join());
    EXPECT_TRUE(log.Contains("Failed to recevie Ack from BLE process"));
}

TEST_F(BridgeLinkFixture, AConnectAnsweredLateLeavesTheNextRequestItsOwnResult)
{
    TestClock clock;
    LogCapture log;
    BLESocketScanner scanner(Settings());
    Link(scanner);
    IBLEDevice* device = FindReported(scanner, "Polar A");
    ASSERT_NE(device, nullptr);
    // Hold keeps the true back until ReleaseHeldResults, so it arrives after the caller has given
    // up.
    mBridge.SetAnswer(BleLink::LinkCode::Connect, BridgeDouble::Answer::Hold, true);
    mBridge.SetAnswer(BleLink::LinkCode::StartScanning, BridgeDouble::Answer::Now, false);
    {
        BlockingCall connect([&] { return device->Connect(5000); });
        ASSERT_TRUE(mBridge.WaitForRequests(2));
        // One millisecond short of ConnectWaitMs the call must still be waiting; the next one ends
        // it with false.
        ASSERT_TRUE(clock.AdvanceMs(WinBLEClient::ConnectWaitMs - 1));
        EXPECT_FALSE(connect.Done()) << "a connect waits as long as the bridge may take";
        ASSERT_TRUE(clock.AdvanceMs(1));
        EXPECT_FALSE(connect.Join());
    }
    EXPECT_FALSE(device->IsConnected());
    mBridge.ReleaseHeldResults();
    // The late true has to go out before the scan is asked for, since that is when it could be
    // taken for the scan's answer. The scan's own answer is false, which tells the two apart.
    ASSERT_TRUE(mBridge.WaitUntilSent());
    EXPECT_FALSE(scanner.StartScan()) << "the late true belongs to the connect";
    mBridge.SetAnswer(BleLink::LinkCode::StartScanning, BridgeDouble::Answer::Now, true);
    EXPECT_TRUE(scanner.StartScan());
    EXPECT_TRUE(log.Contains("dropped the Result of request 5"));
}

TEST_F(BridgeLinkFixture, WithoutABridgeARequestWaitsForTheLinkWithinItsTimeAndAWriteGoesNowhere)
{
    TestClock clock;
    BridgeLinkSettings settings = Settings();
    // The double goes on listening on its own port, but the scanner is pointed at another, so its
    // connection attempts fail.
    settings.mBridgePort = FreeLoopbackPort(); // nobody listens there
    LogCapture log;
    BLESocketScanner scanner(settings);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Contains("cannot reach the bridge"); }, WaitMs));
    BlockingCall start([&] { return scanner.StartScan(); });
    // Armed: the language retry, the reconnection and now the request's wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.ArmedTimerCount() == 3; }, WaitMs));
    // Moved before the third timer was armed, the clock would jump ahead of the request, whose
    // wait would then begin after the jump and not run out.
    ASSERT_TRUE(clock.AdvanceMs(WinBLEClient::RequestWaitMs));
    EXPECT_FALSE(start.Join());
    EXPECT_TRUE(log.Contains("found no link to the bridge"));
    EXPECT_FALSE(mBridge.WaitForLink(0));
}

TEST_F(BridgeLinkFixture, ABridgeThatKeepsRefusingIsAskedEverMoreRarelyAndNamedInTheLogOnce)
{
    TestClock clock;
    // A bridge that serves another program: it takes each connection and closes it at once.
    QTcpServer refusing;
    ASSERT_TRUE(refusing.listen(QHostAddress::LocalHost));
    // A plain int is enough, because the server lives on this thread and its signal is handled
    // here while qWaitFor runs the event loop.
    int attempts = 0;
    QObject::connect(&refusing, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = refusing.nextPendingConnection()) {
            ++attempts;
            socket->abort();
            socket->deleteLater();
        }
    });
    BridgeLinkSettings settings = Settings();
    settings.mBridgePort = refusing.serverPort();
    LogCapture log;
    BLESocketScanner scanner(settings);
    ASSERT_TRUE(QTest::qWaitFor([&] { return attempts == 1; }, WaitMs));
    // The test time each next attempt waits for, found in steps of a tenth of a second.
    QVector<qint64> waits;
    for (int attempt = 2; attempt <= 4; ++attempt) {
        const qint64 before = clock.NowMs();
        // The limit of 5000 ms of test time lets a client that stopped trying fail the check below
        // instead of keeping the loop going.
        while (attempts < attempt && clock.NowMs() - before < 5000) {
            clock.AdvanceMs(100);
            // Whether the attempt came is read by the loop itself.
            static_cast<void>(QTest::qWaitFor([&] { return attempts >= attempt; }, 40));
        }
        ASSERT_EQ(attempts, attempt) << "no attempt " << attempt;
        // Waits are rounded up to the step: an attempt due after 250 ms is seen at 300 at the
        // earliest.
        waits << clock.NowMs() - before;
    }
    // waits[0] lies between the first and second attempts and waits[2] between the third and
    // fourth, so the pause must at least double over the run.
    EXPECT_GE(waits[2], 2 * waits[0]) << waits[0] << " " << waits[1] << " " << waits[2];
    EXPECT_GT(waits[2], waits[1]);
    EXPECT_EQ(log.Count("closed the connection before it linked"), 1);
    // The refusing server never connected back to the program, so there is no such connection
    // whose end could be logged.
    EXPECT_EQ(log.Count("connection from the bridge ended"), 0);
}

// Sends each malformed or unexpected frame together with a good report behind it. The report can
// be listed only if the reader got past the bad frame with the connection still up.
TEST_F(BridgeLinkFixture, BadFramesAreSkippedOrEndTheConnectionWhichIsMadeAgain)
{
    LogCapture log;
    BLESocketScanner scanner(Settings());
    Link(scanner);
    IBLEDevice* device = FindReported(scanner, "Polar A");
    ASSERT_NE(device, nullptr);
    const struct
    {
        const char* name;
        QByteArray bytes;
        // Empty where the case looks for no particular log text.
        const char* log;
    } cases[] = {
        { "unknown code", QByteArray::fromHex("00000002 0063"), "" },
        { "truncated field", QByteArray::fromHex("00000008 0007 00000010 0041"), "" },
        { "a Result nobody is owed", BleLink::EncodeFrame(BleLink::Result { true }), "no request is owed" },
        { "message for an unknown device", BleLink::EncodeFrame(BleLink::DeviceEvent { "Polar Z", 1 }),
            "unknown device" },
        { "report without a name", BleLink::EncodeFrame(Report("")), "without a name" },
        { "signal outside the radio's range", BleLink::EncodeFrame(Report("Polar A", 500)), "" },
    };
    int probe = 0;
    for (const auto& c : cases) {
        // A fresh name for each case, since a device listed by an earlier one would satisfy the
        // wait at once.
        const QString probeName = QStringLiteral("Probe %1").arg(++probe);
        mBridge.SendBytes(c.bytes + BleLink::EncodeFrame(Report(probeName)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Names(scanner).contains(probeName); }, WaitMs)) << c.name;
        if (*c.log) {
            EXPECT_TRUE(log.Contains(c.log)) << c.name;
        }
        EXPECT_FALSE(log.Contains("connection from the bridge ended")) << c.name;
    }
    // The signal of 500 from the last case is cut to the strongest value allowed instead of being
    // dropped.
    EXPECT_EQ(device->GetLastSignalStrength(), IBLEDevice::StrongestSignal);

    // With a length like this the start of the next frame can't be found, so the connection ends
    // here, where the cases above only lost one frame.
    mBridge.SendBytes(QByteArray::fromHex("7fffffff 0004"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Contains("connection from the bridge ended"); }, WaitMs));
    EXPECT_TRUE(log.Contains("frame length"));
    // The client connects again; the bridge connects back; the link works as before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scanner.GetClient()->HasLink(); }, WaitMs));
    mBridge.Send(Report("Polar C"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Names(scanner).contains("Polar C"); }, WaitMs));
    EXPECT_TRUE(scanner.StartScan());
}

namespace {

// Held through a shared pointer, because the launcher goes with the scanner while the test still
// reads the calls afterwards.
struct LauncherCalls
{
    std::mutex mMutex;
    QStringList mCalls;
    void Add(const char* call)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mCalls << call;
    }
};

class RecordingLauncher : public IBridgeLauncher
{
public:
    explicit RecordingLauncher(std::shared_ptr<LauncherCalls> calls)
        : mCalls(std::move(calls))
    {
    }
    void EndStaleBridges() override { mCalls->Add("end stale"); }
    // Reports success without starting any process; the link comes from the bridge double.
    bool Start() override
    {
        mCalls->Add("start");
        return true;
    }
    void End() override { mCalls->Add("end"); }

private:
    std::shared_ptr<LauncherCalls> mCalls;
};

} // namespace

// Follows the process-wide scanner through creation, deletion and a second program instance, with
// the launcher's calls as the record of what was started and ended.
TEST_F(BridgeLinkFixture, TheProcessWideScannerEndsStaleBridgesStartsOneAndEndsItWhenDeleted)
{
    auto calls = std::make_shared<LauncherCalls>();
    BridgeLinkSettings settings = Settings();
    settings.mMakeLauncher = [calls] { return std::make_unique<RecordingLauncher>(calls); };
    // Set before the first Instance(), which creates the scanner and already runs the launcher.
    BLESocketScanner::SetInstanceSettings(settings);
    BLESocketScanner* scanner = BLESocketScanner::Instance();
    EXPECT_EQ(BLESocketScanner::Instance(), scanner);
    EXPECT_EQ(calls->mCalls, QStringList({ "end stale", "start" }));
    Link(*scanner);
    EXPECT_TRUE(scanner->StartScan());
    BLESocketScanner::DeleteInstance();
    EXPECT_EQ(calls->mCalls, QStringList({ "end stale", "start", "end" }));
    // Deleting again with no scanner left must be harmless; the final count of three shows that it
    // adds no call.
    BLESocketScanner::DeleteInstance();

    // A second instance of the program starts neither a bridge nor the link.
    SetSecondInstance(true);
    BLESocketScanner* second = BLESocketScanner::Instance();
    EXPECT_EQ(second->GetClient(), nullptr);
    EXPECT_FALSE(second->StartScan());
    BLESocketScanner::DeleteInstance();
    // The flag is set back so that later tests in the same process run as a first instance.
    SetSecondInstance(false);
    EXPECT_EQ(calls->mCalls.size(), 3);
}

// Destroys the scanner in the middle of a long stream of reports, when the socket thread is most
// likely to be busy with one.
TEST_F(BridgeLinkFixture, ReportsArrivingWhileTheScannerGoesReachNoHalfDestroyedClient)
{
    auto scanner = std::make_unique<BLESocketScanner>(Settings());
    Link(*scanner);
    QByteArray reports;
    for (int index = 0; index < 2000; ++index)
        reports += BleLink::EncodeFrame(Report(QStringLiteral("Polar %1").arg(index)));
    mBridge.SendBytes(reports);
    // One listed device shows that handling has begun, so the deletion falls among the reports and
    // not ahead of them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Names(*scanner).isEmpty(); }, WaitMs));
    scanner.reset(); // while the rest still arrives
    EXPECT_TRUE(mBridge.WaitUntilSent());
}
