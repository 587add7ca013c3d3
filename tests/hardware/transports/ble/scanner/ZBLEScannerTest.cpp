/*
 * Checks the behaviour shared by scanners and devices, using simulated ones that need no radio.
 * Most scanner rules are written as scripts: tables of steps that one runner plays against a fresh
 * scanner, comparing its device list as text. The remaining tests take single devices through
 * connection, signal averaging and expiry, and the dongle scanner through a start that fails. Time
 * comes from a test clock that moves when told to, so expiry and timeouts are checked to the
 * millisecond.
 */
#include "hardware/transports/ble/BLEDScanner.h"
#include "hardware/transports/ble/IBLEDevice.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ble/RecordingBLESink.h"
#include "tests/support/ble/SimulatedBLEDevice.h"
#include "tests/support/ble/SimulatedBLEScanner.h"
#include "tests/support/timing/TestClock.h"

#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// One step of a scanner script. Names are the devices' advertised names; Expect compares the
// snapshot, written as "name(signal)" with /c connected, /a sink attached, /u in use.
struct Step
{
    enum Op {
        Start,
        Stop,
        Sleep,
        Resume,
        Advertise, // value: the signal strength
        Advance, // value: milliseconds
        Find,
        FindNothing,
        Connect,
        Disconnect,
        Attach,
        Detach,
        Release,
        Remove,
        RemoveAll,
        Expect,
        ExpectScanning, // value: 1 or 0
        ExpectStartsAndStops, // value: starts * 100 + stops
    };
    Op mOp;
    // The defaults let a step name just what it uses: { S::Start } has neither text nor value, and
    // { S::Advance, {}, 5000 } skips the text.
    QString mText = QString();
    qint64 mValue = 0;
};

// Writes the list in snapshot order with the marks in a fixed order, for example "Polar
// A(-60)/a/u, Polar B(-60)/a", so one comparison covers names, order, signal and state.
QString Describe(SimulatedBLEScanner& scanner)
{
    QVector<BLEDeviceRecord> records;
    scanner.GetDeviceSnapshot(records);
    QStringList parts;
    for (const BLEDeviceRecord& record : records) {
        QString part = QStringLiteral("%1(%2)").arg(record.mName).arg(record.mSignalStrength);
        if (record.mConnected)
            part += "/c";
        if (record.mAttached)
            part += "/a";
        // Device() looks a device up without marking it; FindDevice() would set the very mark that
        // is being read here.
        if (SimulatedBLEDevice* device = scanner.Device(record.mName); device && device->IsInUse())
            part += "/u";
        parts << part;
    }
    return parts.join(", ");
}

const QString A = QStringLiteral("Polar A");
const QString B = QStringLiteral("Polar B");

} // namespace

class ScannerScripts : public ::testing::Test
{
protected:
    // Plays one script from time zero with its own clock, scanner and sink, so no state passes
    // from one script to the next. A failed ASSERT leaves this script alone, and the caller goes
    // on with the following one.
    void Run(const char* title, const std::vector<Step>& steps)
    {
        TestClock clock;
        SimulatedBLEScanner scanner;
        RecordingBLESink sink;
        int index = 0;
        for (const Step& step : steps) {
            const QString where = QStringLiteral("%1, step %2").arg(title).arg(index++);
            // Looked up anew for every step, because a step before may have removed or expired the
            // device. It is null when the name is not listed, which the steps that need a device
            // check first.
            SimulatedBLEDevice* device = scanner.Device(step.mText);
            switch (step.mOp) {
            case Step::Start:
                EXPECT_TRUE(scanner.StartScan()) << qPrintable(where);
                break;
            case Step::Stop:
                scanner.StopScan();
                break;
            case Step::Sleep:
                scanner.Sleep();
                break;
            case Step::Resume:
                // Starts a scan only if Sleep stopped one: a sleep without a scan leaves nothing
                // to resume, and a second Resume adds no start.
                scanner.Resume();
                break;
            case Step::Advertise:
                // Counts only while scanning and only for names the classifier accepts. A known
                // device gets a further sample: B at -70 and then -50 is listed with -60.
                scanner.Advertise(step.mText, qint32(step.mValue));
                break;
            case Step::Advance:
                // Expiry needs more than 15000 ms. With A seen at 0 and B again at 10000, both are
                // listed at 15000; at 15001 A is gone and B is 5001 ms old.
                ASSERT_TRUE(clock.AdvanceMs(step.mValue)) << qPrintable(where);
                break;
            case Step::Find:
                // FindDevice also marks the device as in use, which keeps it from expiring: after
                // 60000 ms unseen it is still listed, with /u.
                EXPECT_EQ(scanner.FindDevice(step.mText), device) << qPrintable(where);
                EXPECT_NE(device, nullptr) << qPrintable(where);
                break;
            case Step::FindNothing:
                // Names are compared with case, so "polar a" does not find Polar A.
                EXPECT_EQ(scanner.FindDevice(step.mText), nullptr) << qPrintable(where);
                break;
            case Step::Connect:
                ASSERT_NE(device, nullptr) << qPrintable(where);
                EXPECT_TRUE(device->Connect(1000)) << qPrintable(where);
                break;
            case Step::Disconnect:
                ASSERT_NE(device, nullptr) << qPrintable(where);
                EXPECT_TRUE(device->Disconnect()) << qPrintable(where);
                break;
            case Step::Attach:
                ASSERT_NE(device, nullptr) << qPrintable(where);
                device->SetEventSink(&sink);
                break;
            case Step::Detach:
                // Takes the sinks but leaves the marks: "/a/u" becomes "/u", and the device stays
                // exempt from expiry.
                scanner.DetachDevices();
                break;
            case Step::Release:
                // Takes both sinks and marks. A device that was kept for 60000 ms by its mark
                // alone is therefore missing from the next snapshot.
                scanner.ReleaseDevices();
                break;
            case Step::Remove:
                ASSERT_NE(device, nullptr) << qPrintable(where);
                // Removes the device even when it is in use. If the name is advertised again it
                // starts without old samples: A at -60, removed and seen at -40, is listed with
                // -40 and not -50.
                scanner.RemoveDevice(device);
                break;
            case Step::RemoveAll:
                // Null stands for all devices.
                scanner.RemoveDevice(nullptr);
                break;
            case Step::Expect:
                // Taking the snapshot has effects of its own: expired devices drop out and
                // connected ones count as seen now. That is why a device disconnected after 60000
                // ms lasts another 15000 from the snapshot before.
                EXPECT_EQ(Describe(scanner), step.mText) << qPrintable(where);
                break;
            case Step::ExpectScanning:
                EXPECT_EQ(scanner.IsScanning(), step.mValue != 0) << qPrintable(where);
                break;
            case Step::ExpectStartsAndStops:
                // Both counts fit in one value: 201 means two starts and one stop, as after a
                // start, a sleep and a resume.
                EXPECT_EQ(scanner.GetStartCount() * 100 + scanner.GetStopCount(), step.mValue)
                    << qPrintable(where);
                break;
            }
        }
    }
};

TEST_F(ScannerScripts, TheScannerCasesHold)
{
    using S = Step;
    // Each case states one rule in its title and proves it in its steps. The -64 in one of them is
    // what a device without samples reports: a second Start clears the -60 and renews the device,
    // so 10000 ms later it is still listed, though last advertised 20000 ms ago.
    const struct
    {
        const char* title;
        std::vector<Step> steps;
    } cases[] = {
        { "advertisements while scanning make devices, listed by name",
            { { S::Start }, { S::Advertise, B, -40 }, { S::Advertise, A, -60 }, { S::ExpectScanning, {}, 1 },
                { S::Expect, "Polar A(-60), Polar B(-40)" } } },
        { "nothing is found without a scan, nor a name the classifier refuses",
            { { S::Advertise, A, -60 }, { S::Start }, { S::Advertise, "Thermometer 2000", -50 },
                { S::Expect, "" } } },
        { "stop ends the scan and keeps the devices",
            { { S::Start }, { S::Advertise, A, -60 }, { S::Stop }, { S::ExpectScanning, {}, 0 },
                { S::Expect, "Polar A(-60)" } } },
        { "sleep stops a scan and resume starts it again",
            { { S::Start }, { S::Sleep }, { S::ExpectScanning, {}, 0 }, { S::Resume },
                { S::ExpectScanning, {}, 1 }, { S::ExpectStartsAndStops, {}, 201 }, { S::Resume },
                { S::ExpectStartsAndStops, {}, 201 } } },
        { "sleep and resume without a scan start nothing",
            { { S::Sleep }, { S::Resume }, { S::ExpectScanning, {}, 0 },
                { S::ExpectStartsAndStops, {}, 0 } } },
        { "an unseen device expires after more than its interval; a renewed one stays",
            { { S::Start }, { S::Advertise, A, -60 }, { S::Advertise, B, -70 }, { S::Advance, {}, 10000 },
                { S::Advertise, B, -50 }, { S::Advance, {}, 5000 },
                { S::Expect, "Polar A(-60), Polar B(-60)" }, { S::Advance, {}, 1 },
                { S::Expect, "Polar B(-60)" } } },
        { "a start renews every device and clears its samples",
            { { S::Start }, { S::Advertise, A, -60 }, { S::Advance, {}, 10000 }, { S::Start },
                { S::Advance, {}, 10000 }, { S::Expect, "Polar A(-64)" } } },
        { "a device in use never expires, until it is released",
            { { S::Start }, { S::Advertise, A, -60 }, { S::Find, A }, { S::Advance, {}, 60000 },
                { S::Expect, "Polar A(-60)/u" }, { S::Release }, { S::Expect, "" } } },
        { "a connected device never expires and counts as seen while listed",
            { { S::Start }, { S::Advertise, A, -60 }, { S::Connect, A }, { S::Advance, {}, 60000 },
                { S::Expect, "Polar A(-60)/c" }, { S::Disconnect, A }, { S::Advance, {}, 15000 },
                { S::Expect, "Polar A(-60)" }, { S::Advance, {}, 1 }, { S::Expect, "" } } },
        { "find marks in use; an unknown name finds nothing",
            { { S::Start }, { S::Advertise, A, -60 }, { S::Find, A }, { S::FindNothing, "Polar Z" },
                { S::FindNothing, "polar a" }, { S::Expect, "Polar A(-60)/u" } } },
        { "detach takes every sink and leaves the marks",
            { { S::Start }, { S::Advertise, A, -60 }, { S::Advertise, B, -60 }, { S::Find, A },
                { S::Attach, A }, { S::Attach, B }, { S::Expect, "Polar A(-60)/a/u, Polar B(-60)/a" },
                { S::Detach }, { S::Expect, "Polar A(-60)/u, Polar B(-60)" } } },
        { "release lets go of every device handed out",
            { { S::Start }, { S::Advertise, A, -60 }, { S::Advertise, B, -60 }, { S::Find, A },
                { S::Attach, B }, { S::Release }, { S::Expect, "Polar A(-60), Polar B(-60)" } } },
        { "devices found out of order, removed and found again stay listed by name",
            { { S::Start }, { S::Advertise, "Polar C", -50 }, { S::Advertise, A, -60 },
                { S::Advertise, B, -70 }, { S::Remove, A }, { S::Advertise, A, -40 },
                { S::Remove, "Polar C" }, { S::Advertise, "Polar C", -30 },
                { S::Expect, "Polar A(-40), Polar B(-70), Polar C(-30)" } } },
        { "remove deletes one device, or all",
            { { S::Start }, { S::Advertise, A, -60 }, { S::Advertise, B, -60 }, { S::Find, A },
                { S::Remove, A }, { S::Expect, "Polar B(-60)" }, { S::Advertise, A, -50 }, { S::RemoveAll },
                { S::Expect, "" } } },
    };
    for (const auto& c : cases)
        Run(c.title, c.steps);
}

// Takes one simulated device through two connections and checks what reaches the sink in each
// state: nothing from a characteristic that was not enabled, nothing after the link is lost, and a
// different code for a loss than for a requested disconnect.
TEST(SimulatedBLEDevice, ConnectsNotifiesWhenEnabledAndReportsLinkLoss)
{
    SimulatedBLEDevice device("Polar A", 24, 0, false, 15000);
    device.AddCharacteristic(0x372A);
    device.AddCharacteristic(0x1111);
    RecordingBLESink sink;
    device.SetEventSink(&sink);
    EXPECT_FALSE(device.SetNotifications(0x372A, true)) << "not connected yet";
    ASSERT_TRUE(device.WaitForConnection(1000));
    EXPECT_TRUE(device.IsConnected());
    EXPECT_TRUE(device.EnableNotifications(0x372A, true));
    EXPECT_FALSE(device.SetNotifications(0x9999, true)) << "no such characteristic";

    // Notifications were enabled for 0x372A alone, so this value must not be among the events
    // counted below.
    device.Notify(0x1111, "off");
    device.Notify(0x372A, QByteArray("\x06\x48", 2));
    const quint8 command[] = { 0xA5, 0, 0, 0 };
    EXPECT_TRUE(device.WriteValue(0x1111, command, 4, false));
    // An unknown characteristic and null data are both refused, and neither adds to Writes(),
    // which holds the one good command.
    EXPECT_FALSE(device.WriteValue(0x9999, command, 4, false));
    EXPECT_FALSE(device.WriteValue(0x1111, nullptr, 4, false));
    // Events are delivered on another thread, so the count is final only after this wait.
    ASSERT_TRUE(device.WaitUntilDelivered());
    const auto events = sink.Events();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].mCharacteristicId, 0x372Au);
    EXPECT_EQ(events[0].mBytes, QByteArray("\x06\x48", 2));
    EXPECT_NE(events[0].mThread, std::this_thread::get_id());
    ASSERT_EQ(device.Writes().size(), 1);
    EXPECT_EQ(device.Writes()[0].mBytes, QByteArray::fromHex("a5000000"));

    device.LoseLink();
    ASSERT_TRUE(sink.WaitForCount(RecordingBLESink::Kind::Disconnected, 1));
    EXPECT_EQ(sink.Events().last().mFirst, -1);
    EXPECT_FALSE(device.IsConnected());
    // Neither the late value nor the second loss may add an event: the two that remain are the
    // notification and the first disconnection.
    device.Notify(0x372A, "late");
    device.LoseLink();
    ASSERT_TRUE(device.WaitUntilDelivered());
    EXPECT_EQ(sink.Events().size(), 2) << "nothing after the link is gone, and the loss is reported once";

    ASSERT_TRUE(device.Connect(1000));
    EXPECT_TRUE(device.Disconnect());
    // Read without a wait, so Disconnect() must have delivered its event by the time it returns.
    EXPECT_EQ(sink.Events().last().mKind, RecordingBLESink::Kind::Disconnected);
    EXPECT_EQ(sink.Events().last().mFirst, 0);
    // WaitForConnection() counts as a connect as well, which makes two with the Connect() above.
    EXPECT_EQ(device.GetConnectCount(), 2);
}

TEST(SimulatedBLEDevice, AConnectThatFailsAnswersAtOnceAndOneThatHangsTakesItsTimeOut)
{
    TestClock clock;
    SimulatedBLEDevice device("Polar A", 24, 0, false, 15000);
    device.SetConnectOutcome(SimulatedBLEDevice::ConnectOutcome::Fail);
    EXPECT_FALSE(device.Connect(5000));
    // The clock has not moved from its start at 0, so the failure came without waiting.
    EXPECT_EQ(clock.NowMs(), 0);

    device.SetConnectOutcome(SimulatedBLEDevice::ConnectOutcome::Hang);
    std::atomic<bool> done { false };
    std::thread caller([&] {
        EXPECT_FALSE(device.WaitForConnection(5000));
        done = true;
    });
    // The clock may move only once the caller sleeps on it; time passed earlier would be missing
    // from its 5000 ms and it would sleep on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.SleepingThreadCount() == 1; }, 5000));
    ASSERT_TRUE(clock.AdvanceMs(4999));
    EXPECT_FALSE(done.load());
    ASSERT_TRUE(clock.AdvanceMs(1));
    caller.join();
    EXPECT_TRUE(done.load());
    EXPECT_FALSE(device.IsConnected());
}

// Feeds samples to a new device for each case and checks the mean, the latest value and the number
// kept, then that clearing brings back the default.
TEST(IBLEDevice, SignalSamplesAreBoundedAndAveraged)
{
    const struct
    {
        const char* name;
        // In the longest list the two values of -100 fall out and ten of -40 remain, giving -40;
        // all twelve together would give -50.
        std::vector<qint32> samples;
        // Halves round up, towards zero: -70 and -71 average to -70.5 and give -70.
        qint32 mean;
        // The latest sample after clamping, not as it was passed in: -1000 is kept as -127.
        qint32 last;
        int count;
    } cases[] = {
        { "none", {}, -64, -64, 0 },
        { "one", { -70 }, -70, -70, 1 },
        { "mean to the nearest, halves up", { -70, -71 }, -70, -71, 2 },
        { "clamped to the radio's range", { 500, -1000 }, -53, -127, 2 },
        { "only the latest ten count", { -100, -100, -40, -40, -40, -40, -40, -40, -40, -40, -40, -40 }, -40,
            -40, 10 },
    };
    for (const auto& c : cases) {
        SimulatedBLEDevice device("Polar A", 24, 0, false, 15000);
        for (qint32 sample : c.samples)
            device.AddSignalSample(sample, false);
        EXPECT_EQ(device.GetSignalStrength(), c.mean) << c.name;
        EXPECT_EQ(device.GetLastSignalStrength(), c.last) << c.name;
        EXPECT_EQ(device.GetSignalSampleCount(), c.count) << c.name;
        // Without samples the strength is -64 again, the same as for a new device.
        device.ClearSignalSamples();
        EXPECT_EQ(device.GetSignalStrength(), -64) << c.name;
    }
}

TEST(IBLEDevice, ExpiresOnlyWhenUnseenForMoreThanItsIntervalAndNotConnected)
{
    TestClock clock(1000);
    // The last argument is the expiry interval in milliseconds. Creation counts as being seen,
    // here at 1000.
    SimulatedBLEDevice device("Polar A", 24, 0, false, 15000);
    EXPECT_EQ(device.GetLastSeenMs(), 1000);
    // The time to judge by is passed in, so the clock stays put: 16000 - 1000 is exactly the
    // interval and still allowed, and one more millisecond is too much.
    EXPECT_FALSE(device.IsExpired(16000));
    EXPECT_TRUE(device.IsExpired(16001));
    ASSERT_TRUE(clock.AdvanceMs(5000));
    // With false the sample is recorded but the device does not count as seen; with true, two
    // lines on, the last seen time moves to 1000 + 5000 = 6000.
    device.AddSignalSample(-50, false);
    EXPECT_EQ(device.GetLastSeenMs(), 1000);
    device.AddSignalSample(-50, true);
    EXPECT_EQ(device.GetLastSeenMs(), 6000);
    ASSERT_TRUE(device.Connect(100));
    // A connection overrides the interval, however long ago the device was seen.
    EXPECT_FALSE(device.IsExpired(1000000));

    device.SetStatusByte(0x81);
    EXPECT_EQ(device.GetStatusByte(), 0x81);
    device.ClearStatusByte();
    EXPECT_EQ(device.GetStatusByte(), 0);
}

// Without a dongle the start fails and the log says why, while the scanner object itself exists
// and can be asked for its state.
TEST(BLEDScanner, TheProcessWideDongleScannerOpensNoDongleAndSaysSo)
{
    BLEDScanner* scanner = BLEDScanner::Instance();
    EXPECT_EQ(BLEDScanner::Instance(), scanner);
    LogCapture log;
    EXPECT_FALSE(scanner->StartScan());
    EXPECT_FALSE(scanner->IsScanning());
    EXPECT_FALSE(scanner->IsDongleOpen());
    EXPECT_TRUE(log.Contains("no Bluetooth LE dongle"));
    BLEDScanner::DeleteInstance();
    // A second deletion finds no instance and must do nothing.
    BLEDScanner::DeleteInstance();
}
