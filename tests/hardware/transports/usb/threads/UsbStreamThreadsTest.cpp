#include "hardware/transports/usb/RQ940Device.h"
#include "hardware/transports/usb/TolvaneDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/usb/SimulatedBusFixture.h"
#include "tests/support/usb/SimulatedSensorBusInterface.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include <QElapsedTimer>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int WaitMs = 10000;

class SensorBusStreamTest : public SimulatedDeviceFixture<TolvaneDevice, SimulatedSensorBusInterface>
{
protected:
    void SetUp() override
    {
        SimulatedDeviceFixture::SetUp();
        ASSERT_TRUE(mDevice.FindEndpoints());
        mDevice.CreateChannelQueues(4);
    }

    // Starts a 16-bit ramp on port 0 every period milliseconds, at once.
    void StartRamp(int periodMs, int port = 0)
    {
        ASSERT_TRUE(mDevice.StartChannel(port, periodMs, 2, true, true));
        qint16 codes[16];
        std::fill(std::begin(codes), std::end(codes), qint16(-1));
        codes[port] = qint16(0xFFFE);
        ASSERT_TRUE(mDevice.StartStreams(codes));
    }

    QByteArray Drain(int channel, int unit)
    {
        QByteArray all;
        quint8 buffer[4096];
        int count = 0;
        while (mDevice.ReadChannelQueue(channel, buffer, sizeof buffer, unit, count) && count > 0)
            all.append(reinterpret_cast<const char*>(buffer), count);
        return all;
    }

    TestClock mClock;
};

TEST_F(SensorBusStreamTest, ARampAtTenMillisecondsForOneSecondGivesExactlyOneHundredSamples)
{
    StartRamp(10);
    ASSERT_TRUE(mClock.AdvanceMs(1000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return mSimulated->DeliveredSamples(0) == 100 && mDevice.BytesQueued(0) == 200; }, WaitMs));
    quint8 buffer[4096];
    int count = 0;
    ASSERT_TRUE(mDevice.ReadChannelQueue(0, buffer, 151, 2, count));
    EXPECT_EQ(count, 150) << "whole samples only";
    int rest = 0;
    ASSERT_TRUE(mDevice.ReadChannelQueue(0, buffer + count, sizeof buffer - count, 2, rest));
    EXPECT_EQ(count + rest, 200);
    for (int sample = 0; sample < 100; ++sample)
        ASSERT_EQ(qFromLittleEndian<quint16>(buffer + 2 * sample), sample);
    EXPECT_TRUE(mDevice.ReadChannelQueue(0, buffer, sizeof buffer, 2, count)) << "the stream still runs";
    EXPECT_EQ(count, 0);
    EXPECT_EQ(mDevice.BytesQueued(1), 0);
    EXPECT_EQ(mDevice.GetLastStreamError(), 0);
}

TEST_F(SensorBusStreamTest, StreamFaultsEndInTheirErrorAndAFailedReadOnceDrained)
{
    struct FaultCase
    {
        const char* name;
        std::function<void()> fault;
        int error;
        int atLeastQueued;
    };
    QByteArray full;
    for (int record = 0; record < 65; ++record)
        full += QByteArray::fromHex("a500fc0f") + QByteArray(4092, '\x55');
    const FaultCase cases[] = {
        { "the device's queue overflowed", [this] { mSimulated->MarkOverflowOnNextRecord(); }, 2, 22 },
        { "a port queue is full", [this, &full] { mSimulated->InjectStreamBytes(full); }, 3, 20 + 64 * 4092 },
        { "a bad record", [this] { mSimulated->InjectStreamBytes(QByteArray::fromHex("5a000100ee")); }, 4,
            20 },
        { "unplugged", [this] { mBus.Unplug(mSimulated); }, 0, 20 },
    };
    for (const FaultCase& c : cases) {
        if (!mSimulated->IsPluggedAs(mSimulated->PlugSerial())) {
            mDriver = Attach(mSimulated);
            mDevice.SetUsbDriver(mDriver.get());
        }
        LogCapture log;
        StartRamp(10);
        ASSERT_TRUE(mClock.AdvanceMs(100));
        ASSERT_TRUE(QTest::qWaitFor([&] { return mDevice.BytesQueued(0) == 20; }, WaitMs)) << c.name;
        c.fault();
        ASSERT_TRUE(mClock.AdvanceMs(10));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !mDevice.IsStreamRunning(); }, WaitMs)) << c.name;
        EXPECT_EQ(mDevice.GetLastStreamError(), c.error) << c.name;
        EXPECT_GE(Drain(0, 2).size(), c.atLeastQueued) << c.name << ": queued bytes are kept";
        int count = 0;
        quint8 byte = 0;
        EXPECT_FALSE(mDevice.ReadChannelQueue(0, &byte, 1, 1, count))
            << c.name << ": drained, the read fails";
        EXPECT_TRUE(log.Contains("stream")) << c.name;
    }
}

TEST_F(SensorBusStreamTest, UnplugWhileStreamingEndsTheStreamOnTheThreadUnderTheQueueLockOnly)
{
    qint16 codes[16];
    std::fill(std::begin(codes), std::end(codes), qint16(-1));
    for (int port = 0; port < 4; ++port) {
        ASSERT_TRUE(mDevice.StartChannel(port, 1, 4, true, true));
        codes[port] = qint16(0xFFFE);
    }
    ASSERT_TRUE(mDevice.StartStreams(codes));
    quint8 buffer[4096];
    qint64 taken = 0;
    for (int step = 0; step < 50 && mDevice.IsStreamRunning(); ++step) {
        mClock.AdvanceMs(10);
        if (step == 25) {
            // Unplugged once the thread is well into the stream.
            ASSERT_TRUE(QTest::qWaitFor([&] { return mSimulated->DeliveredSamples(3) >= 200; }, WaitMs));
            mBus.Unplug(mSimulated);
        }
        for (int port = 0; port < 4; ++port) {
            int count = 0;
            mDevice.ReadChannelQueue(port, buffer, sizeof buffer, 4, count);
            taken += count;
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mDevice.IsStreamRunning(); }, WaitMs));
    for (int port = 0; port < 4; ++port)
        taken += Drain(port, 4).size();
    EXPECT_GT(taken, 0);
    EXPECT_EQ(taken % 4, 0);
    mDevice.Shutdown();
    EXPECT_EQ(mDevice.GetChannelCount(), 0) << "Shutdown frees the queues after the thread ended";
}

TEST_F(SensorBusStreamTest, ShutdownOfAStalledDeviceReturnsWithinItsBound)
{
    StartRamp(10);
    mSimulated->SetStalled(true);
    QElapsedTimer elapsed;
    elapsed.start();
    mDevice.Shutdown();
    EXPECT_LT(elapsed.elapsed(), 2000) << "one bounded read, then the thread is joined";
    EXPECT_FALSE(mDevice.IsStreamRunning());
    mSimulated->SetStalled(false);
}

class UniversalStreamTest : public SimulatedDeviceFixture<RQ940Device, SimulatedUniversalInterface>
{
protected:
    QByteArray ReadAll()
    {
        QByteArray all;
        quint8 buffer[4096];
        while (const int count = mDevice.ReadQueue(buffer, sizeof buffer))
            all.append(reinterpret_cast<const char*>(buffer), count);
        return all;
    }

    TestClock mClock;
};

TEST_F(UniversalStreamTest, BlocksPassByteForByte)
{
    // Blocks of several types, the last one cut short, ahead of the generated ones.
    const QByteArray scripted
        = QByteArray::fromHex("c30504000100008ac30700000000c30c040003000000c3060800") + QByteArray(3, '\x11');
    mSimulated->InjectStreamBytes(scripted);
    ASSERT_TRUE(mDevice.WriteScanList(QByteArray("\x04\x05", 2)));
    mDevice.SetStreamMode(1);
    ASSERT_TRUE(mDevice.StartStreams(0xFFFE));
    ASSERT_TRUE(mClock.AdvanceMs(100));
    const int expected = scripted.size() + 10 * (4 + 10 * 2 * 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mDevice.BytesQueued() == expected; }, WaitMs));
    const QByteArray received = ReadAll();
    EXPECT_EQ(received, mSimulated->SentStreamBytes());
    EXPECT_TRUE(received.startsWith(scripted));
    EXPECT_EQ(received.mid(scripted.size(), 4).toHex(), "c3042800");
    EXPECT_FALSE(mDevice.HasHardwareOverflow());
    EXPECT_FALSE(mDevice.HasReadError());
    ASSERT_TRUE(mDevice.StopStreams());
    EXPECT_EQ(mDevice.BytesQueued(), 0);
    EXPECT_FALSE(mSimulated->IsStreaming());
}

TEST_F(UniversalStreamTest, AFullQueueStopsTheStreamWithTheHardwareOverflowFlag)
{
    mSimulated->InjectStreamBytes(QByteArray(8 * 1024 * 1024 + 8192, '\xC3'));
    LogCapture log;
    ASSERT_TRUE(mDevice.StartStreams(0xFFFE));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mDevice.IsStreamRunning(); }, WaitMs * 3));
    EXPECT_TRUE(mDevice.HasHardwareOverflow());
    EXPECT_FALSE(mDevice.HasReadError());
    EXPECT_EQ(mDevice.BytesQueued(), 8 * 1024 * 1024) << "what was queued stays";
    EXPECT_TRUE(log.Contains("queue is full"));
}

TEST_F(UniversalStreamTest, UnplugWhileStreamingSetsTheReadErrorFlag)
{
    ASSERT_TRUE(mDevice.StartStreams(0xFFFE));
    for (int step = 0; step < 20; ++step) {
        mClock.AdvanceMs(10);
        quint8 buffer[256];
        mDevice.ReadQueue(buffer, sizeof buffer);
        if (step == 10)
            mBus.Unplug(mSimulated);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mDevice.IsStreamRunning(); }, WaitMs));
    EXPECT_TRUE(mDevice.HasReadError());
    EXPECT_FALSE(mDevice.HasHardwareOverflow());
}

TEST_F(UniversalStreamTest, ShutdownOfAStalledDeviceReturnsWithinItsBound)
{
    ASSERT_TRUE(mDevice.StartStreams(0xFFFE));
    mSimulated->SetStalled(true);
    QElapsedTimer elapsed;
    elapsed.start();
    mDevice.Shutdown();
    EXPECT_LT(elapsed.elapsed(), 2000);
    mSimulated->SetStalled(false);
}

TEST_F(UniversalStreamTest, TheFrameCounterCountsMillisecondsModulo2048UnlessItFails)
{
    ASSERT_TRUE(mClock.AdvanceMs(2047));
    EXPECT_EQ(mDriver->GetCurrentFrameNumber(), 2047);
    ASSERT_TRUE(mClock.AdvanceMs(3));
    EXPECT_EQ(mDriver->GetCurrentFrameNumber(), 2);
    mSimulated->SetFailingCounter(true);
    EXPECT_EQ(mDriver->GetCurrentFrameNumber(), -1);
}

} // namespace
