#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include "framework/core/timing/ZTimeSource.h"
#include "tests/hardware/transports/ble/driver/WirelessSensorFixture.h"
#include "tests/support/LogCapture.h"

#include <QtEndian>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace OrvikBLEProtocol;

QByteArray DataFrameOf(int channel, int sequence, const QByteArray& samples)
{
    return QByteArray(1, char(DataFrame)) + char(channel) + char(sequence) + samples;
}

void Feed(OrvikBLEDriver& driver, const QByteArray& frame)
{
    driver.HandleDeviceFrame(reinterpret_cast<const quint8*>(frame.constData()), frame.size());
}

// The channel's bytes as 16-bit samples.
QVector<int> Words(const QByteArray& bytes)
{
    QVector<int> words;
    for (int offset = 0; offset + 2 <= bytes.size(); offset += 2)
        words << qFromLittleEndian<qint16>(bytes.constData() + offset);
    return words;
}

using DriverReceiveTest = WirelessSensorFixture;

TEST_F(DriverReceiveTest, StreamsEachChannelAtItsPeriodOnTheTestClock)
{
    ASSERT_TRUE(Connect());
    mSensor->SetSignal(1, [](qint64 index) { return 1000 - index; });
    ASSERT_TRUE(mDriver->SetSamplePeriod(0, 10000, 2, 0));
    ASSERT_TRUE(mDriver->SetSamplePeriod(1, 50000, 2, 0));
    ASSERT_TRUE(mDriver->StartSampling(StartNow));
    ASSERT_TRUE(mSensor->IsSampling() || QTest::qWaitFor([&] { return mSensor->IsSampling(); }));
    for (int step = 0; step < 100; ++step)
        mClock->AdvanceMs(10);
    ASSERT_TRUE(Device().WaitUntilDelivered());
    const QVector<int> first = Words(TakeChannel(0));
    ASSERT_EQ(first.size(), 100);
    EXPECT_EQ(first.front(), 0);
    EXPECT_EQ(first.back(), 99);
    EXPECT_EQ(Words(TakeChannel(1)).size(), 20);
    EXPECT_EQ(Words(TakeChannel(1)).size(), 0);
}

TEST_F(DriverReceiveTest, ChannelDataIsTakenInWholeSamplesAndTheRestKept)
{
    Feed(*mDriver, DataFrameOf(2, 0, "abcde"));
    quint8 buffer[16] = {};
    int count = 0;
    EXPECT_TRUE(mDriver->ReadChannelData(2, buffer, 16, 2, count));
    EXPECT_EQ(count, 4);
    EXPECT_FALSE(mDriver->ReadChannelData(2, buffer, 16, 2, count));
    EXPECT_EQ(count, 0);
    Feed(*mDriver, DataFrameOf(2, 1, "f"));
    EXPECT_TRUE(mDriver->ReadChannelData(2, buffer, 1, 2, count) || count == 0);
    EXPECT_EQ(count, 0) << "a maximum below one sample takes nothing";
    EXPECT_TRUE(mDriver->ReadChannelData(2, buffer, 3, 2, count));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer), count), QByteArray("ef"));
    EXPECT_FALSE(mDriver->ReadChannelData(2, buffer, 16, 0, count));
    EXPECT_FALSE(mDriver->ReadChannelData(MaxChannels, buffer, 16, 2, count));
}

TEST_F(DriverReceiveTest, AFullChannelBufferDropsDataAndReportsOneOverflow)
{
    LogCapture log;
    const QByteArray block(4000, 'x');
    int sequence = 0;
    qint64 fed = 0;
    while (fed + block.size() <= OrvikBLEDriver::ChannelBufferBytes) {
        Feed(*mDriver, DataFrameOf(0, sequence++ % 256, block));
        fed += block.size();
    }
    EXPECT_TRUE(mEvents.Lines().isEmpty());
    Feed(*mDriver, DataFrameOf(0, sequence++ % 256, block));
    Feed(*mDriver, DataFrameOf(0, sequence++ % 256, block));
    EXPECT_EQ(mEvents.Lines(), QStringList { "data-error 3 ch0" });
    EXPECT_TRUE(log.Contains("is full"));
    // What was held stays; once read, the channel takes data and may overflow again.
    EXPECT_EQ(TakeChannel(0, 4).size(), fed);
    Feed(*mDriver, DataFrameOf(0, sequence++ % 256, "1234"));
    EXPECT_EQ(TakeChannel(0, 4), QByteArray("1234"));
    // Other channels go on meanwhile.
    Feed(*mDriver, DataFrameOf(1, 0, "ab"));
    EXPECT_EQ(TakeChannel(1), QByteArray("ab"));
}

TEST_F(DriverReceiveTest, ATriggerHeldChannelIsReleasedByItsTriggerEvent)
{
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(mDriver->SetTriggerMode(0, 1, 0, 0, 10, 0));
    ASSERT_TRUE(mDriver->StartSampling(StartNow));
    Feed(*mDriver, DataFrameOf(0, 0, "abcd"));
    EXPECT_TRUE(TakeChannel(0).isEmpty());
    mSensor->FireTrigger(0);
    ASSERT_TRUE(mEvents.WaitFor("trigger-fired ch0"));
    EXPECT_EQ(TakeChannel(0), QByteArray("abcd"));
    // A new start holds it again until the next trigger.
    ASSERT_TRUE(mDriver->StartSampling(StartNow));
    Feed(*mDriver, DataFrameOf(0, 0, "ef"));
    EXPECT_TRUE(TakeChannel(0).isEmpty());
    // Mode 0 lets the data through.
    ASSERT_TRUE(mDriver->SetTriggerMode(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(TakeChannel(0), QByteArray("ef"));
}

TEST_F(DriverReceiveTest, TheSensorSendsPreAndPostTriggerSamplesOnlyOnceItsLevelIsReached)
{
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(mDriver->SetSamplePeriod(0, 10000, 2, 0));
    // Rising through 50 on a ramp: 5 samples before, 10 after.
    ASSERT_TRUE(mDriver->SetTriggerMode(0, 2, 50, 5, 10, 0));
    ASSERT_TRUE(mDriver->StartSampling(StartNow));
    for (int step = 0; step < 100; ++step)
        mClock->AdvanceMs(10);
    ASSERT_TRUE(Device().WaitUntilDelivered());
    EXPECT_EQ(mEvents.Count("trigger-fired ch0"), 1);
    const QVector<int> samples = Words(TakeChannel(0));
    ASSERT_EQ(samples.size(), 15);
    EXPECT_EQ(samples.front(), 45);
    EXPECT_EQ(samples.back(), 59);
}

TEST_F(DriverReceiveTest, ACommandWaitsOnTheTimeSourceAndALateAnswerIsNotTakenForTheNext)
{
    ASSERT_TRUE(Connect());
    mSensor->SetSilent(READ_DEVICE_NAME, true);
    const qint64 startMs = mClock->NowMs();
    std::atomic<bool> done { false };
    QString name = "unset";
    qint64 endedMs = 0;
    const auto realStart = std::chrono::steady_clock::now();
    std::thread caller([&] {
        name = mDriver->ReadDeviceName();
        endedMs = ZTimeSource::NowNs() / 1000000;
        done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return mSensor->Commands().size() == 2; }, 5000));
    EXPECT_FALSE(done.load());
    // Over the radio the wait holds the bridge's allowance too.
    constexpr int waitMs = OrvikBLEDriver::CommandWaitMs + OrvikBLEDriver::BridgeAllowanceMs;
    mClock->AdvanceMs(waitMs);
    caller.join();
    EXPECT_TRUE(name.isEmpty());
    EXPECT_GE(endedMs - startMs, waitMs);
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::milliseconds(waitMs));

    // The device answers the old command late; the next command still gets its own answer.
    mSensor->SetSilent(READ_DEVICE_NAME, false);
    const SimulatedWirelessSensor::Command late = mSensor->Commands().last();
    mSensor->SendFrame(QByteArray(1, char(ReplyFrame)) + char(READ_DEVICE_NAME) + char(late.mSequence)
        + char(0) + QByteArray("stale"));
    ASSERT_TRUE(Device().WaitUntilDelivered());
    EXPECT_EQ(mDriver->ReadDeviceName(), Name());
}

TEST_F(DriverReceiveTest, DisconnectsErrorsAndRemovalReachTheSink)
{
    ASSERT_TRUE(Connect());
    mSensor->ReportError(123456);
    mSensor->ReportDataError(1, 1);
    mSensor->ReportOverload();
    mSensor->ReportEvent(GMEvent, QByteArray(1, char(7)));
    mSensor->ReportEvent(OrvcodeEvent, QByteArray("\x03\x02", 2));
    mSensor->ReportEvent(MeltTempEvent, QByteArray(1, char(4)));
    mSensor->ReportEvent(AccessoryPortEvent, QByteArray(1, char(1)));
    mSensor->ReportEvent(ChannelResetEvent, QByteArray("\x01\x10\x00", 3));
    mSensor->Disconnect(5);
    ASSERT_TRUE(Device().WaitUntilDelivered());
    EXPECT_EQ(mEvents.Lines(),
        (QStringList { "error 123456", "data-error 1 ch1", "overload", "counter 7", "orvcode 3 2",
            "melt-temp 4", "accessory-port 1", "channel-reset ch1 16", "disconnected 5" }));
    // A command on a lost link gives up at once.
    EXPECT_TRUE(mDriver->ReadDeviceName().isEmpty());

    Device().SetConnectOutcome(SimulatedBLEDevice::ConnectOutcome::Succeed);
    mEvents.Clear();
    ASSERT_TRUE(Connect());
    mSensor->PowerOff();
    ASSERT_TRUE(Device().WaitUntilDelivered());
    EXPECT_EQ(mEvents.Lines(), (QStringList { "removed", "disconnected -1" }));
}

} // namespace
