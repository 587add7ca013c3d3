/*
 * Checks what taking a sink off a device guarantees: once SetEventSink(nullptr) has returned to
 * another thread, the old sink gets no further callback and may be destroyed. Three tests drive a
 * simulated device directly, with a delivery held open, with quick attach and detach rounds, and
 * with a sink that detaches itself from its own callback. The last one repeats the rounds over the
 * bridge link, with bursts of encoded frames.
 */
#include "hardware/transports/ble/IBLEDevice.h"
#include "tests/hardware/transports/ble/link/BridgeLinkFixture.h"

#include "tests/support/ble/RecordingBLESink.h"
#include "tests/support/ble/SimulatedBLEDevice.h"

#include <atomic>
#include <memory>
#include <thread>

using Kind = RecordingBLESink::Kind;

namespace {

std::unique_ptr<SimulatedBLEDevice> NotifyingDevice()
{
    auto device = std::make_unique<SimulatedBLEDevice>("Polar A", 24, 0, false, 15000);
    device->AddCharacteristic(0x372A);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns a pointer.
    EXPECT_TRUE(device->Connect(1000));
    EXPECT_TRUE(device->SetNotifications(0x372A, true));
    return device;
}

} // namespace

TEST(BleSinkDetach, DetachingWaitsForADeliveryInProgressAndTheSinkHearsNothingAfter)
{
    auto device = NotifyingDevice();
    auto sink = std::make_unique<RecordingBLESink>();
    device->SetEventSink(sink.get());
    sink->HoldNotifications(true);
    device->Notify(0x372A, "held");
    // Without this wait the detach could run before the callback was entered, and would then have
    // nothing to wait for.
    ASSERT_TRUE(sink->WaitUntilHolding());

    std::atomic<bool> detached { false };
    std::thread detacher([&] {
        device->SetEventSink(nullptr);
        detached = true;
    });
    // While the sink is inside its callback the detach cannot have returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !device->HasEventSink(); }, 5000));
    // The sink pointer is cleared first and the wait comes after, so HasEventSink is already false
    // while SetEventSink is still blocked.
    EXPECT_FALSE(detached.load());
    sink->ReleaseHeld();
    detacher.join();
    EXPECT_TRUE(detached.load());

    // The sink goes at once; a device that still called it would be caught by the sanitizers.
    sink.reset();
    device->Notify(0x372A, "after");
    // Waits until the notification has been dealt with, so a stray call into the destroyed sink
    // would happen within this test.
    EXPECT_TRUE(device->WaitUntilDelivered());
}

TEST(BleSinkDetach, SinksComeAndGoWhileNotificationsPourIn)
{
    auto device = NotifyingDevice();
    std::atomic<bool> pouring { true };
    std::thread source([&] {
        while (pouring.load()) {
            device->Notify(0x372A, "x");
            device->WaitUntilDelivered();
        }
    });
    for (int round = 0; round < 50; ++round) {
        auto sink = std::make_unique<RecordingBLESink>();
        device->SetEventSink(sink.get());
        ASSERT_TRUE(sink->WaitForCount(Kind::Notification, 1));
        device->SetEventSink(nullptr);
        // Counted after the detach returned but while the source thread still pours. The wait
        // below lets another delivery pass, so a late callback would raise the count.
        const int heard = sink->Count(Kind::Notification);
        device->WaitUntilDelivered();
        EXPECT_EQ(sink->Count(Kind::Notification), heard) << "round " << round;
    }
    pouring = false;
    source.join();
}

TEST(BleSinkDetach, ASinkThatDetachesItselfInsideItsCallbackDoesNotWaitForItself)
{
    auto device = NotifyingDevice();
    RecordingBLESink sink;
    sink.DetachOnDisconnect(device.get());
    device->SetEventSink(&sink);
    device->LoseLink();
    // The callback runs as part of the delivery. If the detach inside it waited for that delivery
    // to end, the two would block each other and this wait would fail.
    ASSERT_TRUE(device->WaitUntilDelivered());
    EXPECT_EQ(sink.Count(Kind::Disconnected), 1);
    EXPECT_FALSE(device->HasEventSink());
}

TEST_F(BridgeLinkFixture, ASinkDetachedWhileTheBridgeSendsNotificationsHearsNothingAfter)
{
    BLESocketScanner scanner(Settings());
    Link(scanner);
    IBLEDevice* device = FindReported(scanner, "Polar A");
    ASSERT_NE(device, nullptr);
    // One notification is enough to go on to the detach, so with 200 in the burst many can still
    // be under way when the sink is destroyed.
    QByteArray burst;
    for (int i = 0; i < 200; ++i)
        burst += BleLink::EncodeFrame(BleLink::Notification { "Polar A", 0x372A, "x", 1 });
    for (int round = 0; round < 5; ++round) {
        auto sink = std::make_unique<RecordingBLESink>();
        device->SetEventSink(sink.get());
        mBridge.SendBytes(burst);
        ASSERT_TRUE(sink->WaitForCount(Kind::Notification, 1));
        device->SetEventSink(nullptr);
        sink.reset();
    }
    // A last report passes every notification before it: none reached a sink that had gone.
    mBridge.Send(Report("Polar B"));
    ASSERT_TRUE(WaitForNames(scanner, { "Polar A", "Polar B" }));
}
