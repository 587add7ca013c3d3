/*
 * Tests the serial port that runs over a USB driver, with a simulated bus and adapter in place of
 * hardware. Opening sends the line settings to the adapter as a control request and starts the
 * reader, which moves bulk reads into the receive queue; stopping sends another request and waits
 * for the reader within a bound. The recorded requests show what reached the adapter. Further
 * tests take away the device, use an adapter of unknown kind and hold a read beyond the bound.
 */
#include "hardware/transports/serial/USBToSerialDriver.h"
#include "hardware/transports/serial/UsbSerialFraming.h"
#include "tests/support/LogCapture.h"
#include "tests/support/serial/SerialTestBytes.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/usb/RecordingUsbHandler.h"
#include "tests/support/usb/SimulatedBusFixture.h"
#include "tests/support/usb/SimulatedSerialAdapter.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <thread>

namespace {

constexpr int AdapterWaitMs = 10000;

// An adapter whose real requests the program does not know.
class ForeignSerialAdapter : public SimulatedSerialAdapter
{
public:
    using SimulatedSerialAdapter::SimulatedSerialAdapter;
    // Makes Open fail before any request is sent, as the test of unusable devices checks.
    bool SpeaksOwnFraming() const override { return false; }
};

// A driver whose reads, while held, wait without their time-out: a reader that outlasts any bound.
class HoldingUsbDriver : public SimulatedUsbDriver
{
public:
    using SimulatedUsbDriver::SimulatedUsbDriver;

    void Hold(bool hold)
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mHold = hold;
        }
        // Comes after the lock is released, so a woken reader does not run into a mutex still held
        // here.
        mChanged.notify_all();
    }
    // True just while a read is stuck in the wait below, which tells a test that the reader is
    // really held and not merely about to be.
    bool IsHolding() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mHolding;
    }
    bool BulkRead(int endpoint, quint8* buffer, int length, int& received, int timeoutMs) override
    {
        {
            std::unique_lock<std::mutex> lock(mMutex);
            mHolding = mHold;
            // Returns at once when nothing is held, as the condition is checked before sleeping.
            // Otherwise the read stays here whatever time-out it was given. The lock ends with
            // this block, so Hold and IsHolding do not wait for the actual read.
            mChanged.wait(lock, [this] { return !mHold; });
            mHolding = false;
        }
        return SimulatedUsbDriver::BulkRead(endpoint, buffer, length, received, timeoutMs);
    }

private:
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    bool mHold = false;
    bool mHolding = false;
};

class USBToSerialDriverTest : public SimulatedBusFixture
{
protected:
    // The adapter's driver as its manager hands it out at a poll.
    UsbDriver* PlugAdapter()
    {
        mBus.Plug(mAdapter);
        UsbDriverMgrList::PollForConnections(mHandler);
        // Gives null when the poll brought no device, so callers check the pointer first.
        return mHandler.Present().value(0);
    }

    static SerialLineSettings Line125000()
    {
        SerialLineSettings line;
        line.mBaudRate = 125000;
        return line;
    }

    // Maker comes from the fixture base, which is complete before this member is initialised.
    std::shared_ptr<SimulatedSerialAdapter> mAdapter = std::make_shared<SimulatedSerialAdapter>(Maker());
    RecordingUsbHandler mHandler;
};

const QString StopRequestText = QStringLiteral("OUT 113 v=0x0000 i=0x0000");

TEST_F(USBToSerialDriverTest, BytesGoBothWaysAndStopReaderEndsTheReaderWithinItsBound)
{
    UsbDriver* device = PlugAdapter();
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->GetProductId(), UsbSerialFraming::AdapterProductId);
    auto port = std::make_unique<USBToSerialDriver>(true);
    port->AttachUsbDevice(device);
    EXPECT_EQ(port->GetUsbDevice(), device);
    EXPECT_EQ(port->GetPortName(), device->GetPortName());
    // Unlike the ports of the manager list, this one gives no hardware id even with a device
    // attached.
    EXPECT_TRUE(port->GetHardwareId().isEmpty());

    ASSERT_TRUE(port->Open(Line125000()));
    // One request carries all the settings, and the adapter's view of them is compared next.
    EXPECT_EQ(
        mAdapter->RequestTexts(), QStringList({ "OUT 112 v=0x0000 i=0x0000 [48 e8 01 00 08 00 00 00]" }));
    EXPECT_EQ(mAdapter->LineSettings(), Line125000());

    mAdapter->SendToHost("HL300 ready\r");
    EXPECT_EQ(SerialTestBytes::ReadAtLeast(*port, 12), "HL300 ready\r");
    const QByteArray outgoing = SerialTestBytes::Pattern(20000, 5);
    ASSERT_TRUE(port->Write(outgoing));
    EXPECT_TRUE(mAdapter->TakeFromHost() == outgoing);

    // Switched on after the first block has been taken, so that only the second block comes back.
    mAdapter->SetEcho(true);
    const QByteArray echoed = SerialTestBytes::Pattern(30000, 6);
    ASSERT_TRUE(port->Write(echoed));
    EXPECT_TRUE(SerialTestBytes::ReadAtLeast(*port, echoed.size()) == echoed);

    mAdapter->SendToHost("tail");
    // The bytes must be in the queue before the stop, to show that stopping does not discard them.
    ASSERT_TRUE(port->WaitForBytes(4, AdapterWaitMs));
    // Forgets the request made by opening, leaving the stop request alone in the list below.
    mAdapter->ClearRequests();
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_TRUE(port->StopReader());
    EXPECT_LT(elapsed.elapsed(), USBToSerialDriver::StopReaderBoundMs);
    EXPECT_EQ(mAdapter->RequestTexts(), QStringList({ StopRequestText }));
    EXPECT_FALSE(mAdapter->IsPassing());
    EXPECT_FALSE(port->IsOpen());
    QByteArray bytes;
    // The queued bytes are still handed over after the stop; the read after them fails.
    EXPECT_TRUE(port->Read(bytes));
    EXPECT_EQ(bytes, "tail");
    EXPECT_FALSE(port->Read(bytes));

    ASSERT_TRUE(port->Open(SerialLineSettings())) << "a stopped port opens again";
    EXPECT_TRUE(mAdapter->IsPassing());
}

TEST_F(USBToSerialDriverTest, AnUnpluggedAdapterEndsReadsWithAnError)
{
    LogCapture log;
    UsbDriver* device = PlugAdapter();
    ASSERT_NE(device, nullptr);
    USBToSerialDriver port(true);
    port.AttachUsbDevice(device);
    ASSERT_TRUE(port.Open(Line125000()));
    mAdapter->SendToHost("x");
    // Has the byte queued before the unplugging, so the loss of the adapter cannot take it away.
    ASSERT_TRUE(port.WaitForBytes(1, AdapterWaitMs));
    mBus.Unplug(mAdapter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !port.IsOpen(); }, AdapterWaitMs));
    QByteArray bytes;
    EXPECT_TRUE(port.Read(bytes));
    EXPECT_EQ(bytes, "x");
    EXPECT_FALSE(port.Read(bytes));
    EXPECT_FALSE(port.Write("y"));
    // No poll has run since the unplugging, and the driver is still asked for its name here.
    EXPECT_EQ(log.Count(device->GetPortName() + " failed while open - a read from the adapter failed"), 1);
}

TEST_F(USBToSerialDriverTest, WithoutAUsableDeviceEveryTransferFailsCleanly)
{
    LogCapture log;
    {
        USBToSerialDriver port(true);
        port.AttachUsbDevice(nullptr);
        EXPECT_EQ(port.GetUsbDevice(), nullptr);
        EXPECT_TRUE(port.GetPortName().isEmpty());
        EXPECT_FALSE(port.Open(SerialLineSettings()));
        EXPECT_EQ(log.Count("could not be opened at 19200 8N1 - the adapter has no USB device"), 1);
        EXPECT_FALSE(port.Write("x"));
        QByteArray bytes;
        EXPECT_FALSE(port.Read(bytes));
        // A zero time-out: the call must answer without waiting.
        EXPECT_FALSE(port.WaitForBytes(1, 0));
        EXPECT_TRUE(port.StopReader()) << "no reader runs";
    }

    auto foreign = std::make_shared<ForeignSerialAdapter>(Maker());
    // Declared before the port, so it is destroyed after it and the port never outlives its
    // device.
    std::unique_ptr<SimulatedUsbDriver> driver = Attach(foreign);
    USBToSerialDriver port(false);
    // Passing false to the constructor leaves a log line but does not prevent the later calls.
    EXPECT_EQ(log.Count("reads always run on the port's reader thread"), 1);
    port.AttachUsbDevice(driver.get());
    EXPECT_FALSE(port.Open(SerialLineSettings()));
    EXPECT_EQ(log.Count("the requests of this USB-to-serial adapter are not known to the program"), 1);
    EXPECT_TRUE(foreign->RequestTexts().isEmpty()) << "an unknown adapter is sent nothing";
}

TEST_F(USBToSerialDriverTest, AReaderThatOutlastsStopReaderIsJoinedWhenThePortIsDeleted)
{
    LogCapture log;
    // Stands in for real time in the stop's bound, so the test need not wait it out.
    TestClock clock;
    mBus.Plug(mAdapter);
    // Built by hand instead of by a poll, as the test needs a driver whose reads it can hold. It
    // takes the entry of the adapter just plugged in.
    HoldingUsbDriver driver(mAdapter, mBus.Present().last());
    auto port = std::make_unique<USBToSerialDriver>(true);
    port->AttachUsbDevice(&driver);
    ASSERT_TRUE(port->Open(Line125000()));
    // Set after opening, so the running reader is caught at its next read.
    driver.Hold(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver.IsHolding(); }, AdapterWaitMs));

    const qint64 startMs = clock.NowMs();
    std::atomic<int> stopped { -1 };
    // StopReader blocks until its bound has passed on the test clock, and this thread has to move
    // that clock, so the call needs a thread of its own.
    std::thread stopper([&] { stopped = port->StopReader() ? 1 : 0; });
    const bool ended = QTest::qWaitFor(
        [&] {
            // Each check adds 100 ms, so a bound of 5000 ms is reached after about 50 checks.
            clock.AdvanceMs(100);
            return stopped.load() != -1;
        },
        AdapterWaitMs);
    // If the stop never gave up, letting the read end frees the stopper, so the join cannot hang.
    // The assertion waits until after the join, because leaving the test with an unjoined thread
    // would end the program.
    if (!ended)
        driver.Hold(false);
    stopper.join();
    ASSERT_TRUE(ended);
    EXPECT_EQ(stopped.load(), 0) << "the reader is still held";
    EXPECT_GE(clock.NowMs() - startMs, USBToSerialDriver::StopReaderBoundMs);
    // The adapter is told to stop even though the reader does not end in time.
    EXPECT_EQ(mAdapter->RequestTexts().last(), StopRequestText);
    EXPECT_EQ(log.Count("did not end within 5000 ms"), 1);
    // The port counts as closed although its reader is still inside a read.
    EXPECT_FALSE(port->IsOpen());

    // The port is deleted while its reader is still held; another thread lets the read end.
    std::thread releaser([&] { driver.Hold(false); });
    // Blocks until the reader has ended, so the releasing thread has to be started first.
    port.reset();
    releaser.join();
    EXPECT_FALSE(driver.IsHolding());
}

} // namespace
