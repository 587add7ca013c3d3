/*
 * Runs WinBLEScanner and the devices it finds against a simulated radio. A test adds peripherals
 * to the radio, makes a scanner on a layer from that radio, starts it and then advertises, which
 * is what brings devices into the scanner's list. One test goes on to follow a device through
 * writing, losing its link and connecting again, comparing return values with the log, the event
 * sink and what the peripheral recorded. The radio belongs to the fixture, so a test begins with a
 * new one.
 */
#include "bridge/device/WinBLEScanner.h"
#include "bridge/device/WinBLEDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ble/DeviceNames.h"
#include "tests/support/ble/RecordingBLESink.h"
#include "tests/support/ble/SimulatedPeripheral.h"
#include "tests/support/ble/SimulatedRadio.h"

#include <gtest/gtest.h>

namespace {

// Puts a 16-bit number on the Bluetooth base UUID: 0x180D becomes
// 0000180d-0000-1000-8000-00805f9b34fb.
QUuid OnBase(quint16 shortUuid)
{
    return QUuid(shortUuid, 0x0000, 0x1000, 0x80, 0x00, 0x00, 0x80, 0x5F, 0x9B, 0x34, 0xFB);
}

} // namespace

// The bridge's scanner and devices on the simulated layer, without the link.
class BridgeScanner : public ::testing::Test
{
protected:
    // Serves for the three waits that MakeScanner sets; anything else in Waits keeps its default.
    static constexpr int StepMs = 200;

    std::unique_ptr<WinBLEScanner> MakeScanner()
    {
        BleDeviceLayer::Waits waits;
        waits.mConnectStepMs = StepMs;
        waits.mDescriptorMs = StepMs;
        waits.mWriteMs = StepMs;
        return std::make_unique<WinBLEScanner>(mRadio->MakeLayer(waits));
    }

    // The caller can still change the belt after it was added, since it shares the object with the
    // radio.
    std::shared_ptr<SimulatedPeripheral> AddBelt(quint64 address, const QString& name, int company = -1)
    {
        auto belt = mRadio->AddPeripheral(address, name, company);
        belt->AddService(OnBase(0x180D), { OnBase(0x2A37) });
        return belt;
    }

    // Returns only after waiting for the delivery, so a test can look at the scanner's devices
    // right away. If the radio does not take the advertisement, there is no wait and the answer is
    // false.
    bool Advertise(quint64 address)
    {
        return mRadio->Advertise(address, -60) && mRadio->WaitUntilDelivered();
    }

    std::shared_ptr<SimulatedRadio> mRadio = SimulatedRadio::Make();
};

TEST_F(BridgeScanner, StartingAnswersFalseWithoutAdapterOrDiscovery)
{
    struct Case
    {
        const char* mWhat;
        bool mAdapter;
        bool mDiscovery;
        bool mStarts;
    };
    const Case cases[] = {
        { "adapter and discovery", true, true, true },
        { "no adapter", false, true, false },
        { "the discovery does not start", true, false, false },
    };
    for (const Case& test : cases) {
        mRadio->SetAdapterPresent(test.mAdapter);
        mRadio->SetDiscoveryStarts(test.mDiscovery);
        // Made after the radio has its settings for the case. The log is new for each case too, so
        // a line from the case before cannot satisfy the check.
        const std::unique_ptr<WinBLEScanner> scanner = MakeScanner();
        LogCapture log;
        EXPECT_EQ(scanner->StartScan(), test.mStarts) << test.mWhat;
        EXPECT_EQ(scanner->IsScanning(), test.mStarts) << test.mWhat;
        // Read before StopScan is called, so lines from stopping cannot count.
        EXPECT_EQ(log.Contains("not scanning"), !test.mStarts) << test.mWhat;
        // StopScan answers false even where the scan had started, so its result does not tell
        // whether one was running.
        EXPECT_FALSE(scanner->StopScan()) << test.mWhat;
    }
}

// Of the six peripherals three are listed at first. One has a name the classifier drops, one is
// connected elsewhere and one is not known yet.
TEST_F(BridgeScanner, DevicesAreListedUnderTheNamesTheSystemCanHandle)
{
    AddBelt(0x1, "Polar A");
    AddBelt(0x2, "Thermometer"); // the classifier takes no such name
    AddBelt(0x3, "Polar Busy")->SetConnectedElsewhere(true);
    AddBelt(0x4, "Polar Unknown")->SetKnown(false);
    // The advertised name is empty, so the listed one must come from the device itself.
    AddBelt(0x00C0FFEE12345678, "", 107)->SetOwnName("Polar Strap 12345678");
    // With no name from either side, the list shows one that ends in the low 32 bits of the
    // address: 0x0000ABCD gives 0000abcd.
    AddBelt(0x00C0FFEE0000ABCD, "", 107);
    const std::unique_ptr<WinBLEScanner> scanner = MakeScanner();
    ASSERT_TRUE(scanner->StartScan());
    for (const quint64 address :
        { 0x1ull, 0x2ull, 0x3ull, 0x4ull, 0x00C0FFEE12345678ull, 0x00C0FFEE0000ABCDull })
        ASSERT_TRUE(Advertise(address));
    // The names are expected in alphabetical order, not in the order of advertising.
    EXPECT_EQ(DeviceNames(*scanner), QStringList({ "Polar 0000abcd", "Polar A", "Polar Strap 12345678" }));

    mRadio->Peripheral(0x4)->SetKnown(true);
    ASSERT_TRUE(Advertise(0x4));
    EXPECT_TRUE(DeviceNames(*scanner).contains("Polar Unknown")) << "the next advertisement tries again";
}

TEST_F(BridgeScanner, AStartForgetsTheDevicesThatAreNotConnected)
{
    AddBelt(0x1, "Polar A");
    AddBelt(0x2, "Polar B");
    const std::unique_ptr<WinBLEScanner> scanner = MakeScanner();
    ASSERT_TRUE(scanner->StartScan());
    ASSERT_TRUE(Advertise(0x1));
    ASSERT_TRUE(Advertise(0x2));
    IBLEDevice* connected = scanner->FindDevice("Polar A");
    ASSERT_NE(connected, nullptr);
    ASSERT_TRUE(connected->Connect(0));
    // This start comes without a stop in between. It drops the second belt, which was only seen,
    // and keeps the first, which has a link.
    ASSERT_TRUE(scanner->StartScan());
    EXPECT_EQ(DeviceNames(*scanner), QStringList({ "Polar A" }));
}

TEST_F(BridgeScanner, WritesNotificationsAndTheLinkOfOneDevice)
{
    const auto belt = AddBelt(0x1, "Polar A");
    const std::unique_ptr<WinBLEScanner> scanner = MakeScanner();
    ASSERT_TRUE(scanner->StartScan());
    ASSERT_TRUE(Advertise(0x1));
    IBLEDevice* device = scanner->FindDevice("Polar A");
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->Connect(0));
    const quint8 bytes[] = { 1, 2 };
    // 0x372A is the characteristic 0x2A37 with its two bytes swapped. The link is up at this
    // point; only the sink is absent.
    EXPECT_FALSE(device->WriteValue(0x372A, bytes, 2, false)) << "no sink attached yet";
    RecordingBLESink sink;
    device->SetEventSink(&sink);

    EXPECT_TRUE(device->SetNotifications(0x1234, true)) << "an unknown characteristic does nothing";
    EXPECT_FALSE(device->WriteValue(0x1234, bytes, 2, false)) << "nor can it be written";
    EXPECT_TRUE(device->WriteValue(0x372A, bytes, 2, false));

    // A stack that confirms nothing: a write is done once the stack has it; a failure it reports
    // later is logged.
    belt->SetConfirmsWrites(false);
    belt->SetOutcome(SimulatedPeripheral::Step::Write, SimulatedPeripheral::Outcome::Fail);
    {
        LogCapture log;
        EXPECT_TRUE(device->WriteValue(0x372A, bytes, 2, false));
        // The write has already answered true; waiting here lets the late failure arrive before
        // the log is read.
        ASSERT_TRUE(belt->WaitUntilDelivered());
        EXPECT_TRUE(log.Contains("failed after the stack had taken it"));
    }
    // These are the two writes that answered true. Those refused for the absent sink and the
    // unknown characteristic never reached the belt.
    EXPECT_EQ(belt->Writes().size(), 2);

    belt->LoseLink();
    // The sink must hear of the loss before the device's state is checked.
    ASSERT_TRUE(sink.WaitForCount(RecordingBLESink::Kind::Disconnected, 1));
    EXPECT_FALSE(device->IsConnected());
    EXPECT_FALSE(device->WriteValue(0x372A, bytes, 2, false)) << "the lost link is gone";
    EXPECT_TRUE(device->Connect(0)) << "and a new one is made";
    EXPECT_EQ(belt->GetConnectCount(), 2);
    // The sink is declared after the scanner and so destroyed before it; detaching it first keeps
    // the device from being left with a pointer to a dead object.
    device->SetEventSink(nullptr);
}
