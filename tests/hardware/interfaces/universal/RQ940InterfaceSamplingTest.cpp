/*
 * Whole runs go from a simulated device through the stream thread, the hub's polls and the decoder
 * to measurements and data sets. Time is a test clock: Start moves it to the first frame, and Run
 * advances it in steps and lets the real stream thread catch up before it polls. Because of that,
 * frame counts and times can be checked exactly. The tests set codes, faults or raw bytes on the
 * simulated device before Start, and a RunListener collects values, stops and errors. A run that
 * is still going at the end is stopped by its test.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/ZNewDataEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/usb/RQ940Device.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/hardware/interfaces/universal/UniversalInterfaceFixture.h"
#include "tests/support/data/StubDataSetContainer.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/hardware/RunListener.h"
#include "tests/support/timing/TestClock.h"

#include <QBuffer>
#include <QFile>
#include <QUuid>
#include <QtEndian>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Key of the simulated device's register map: the channel in the low 16 bits, the register above
// them. RegisterKey(2, 4) is 2 + 262144 = 262146. A channel of 65536 or more would spill into the
// register part.
constexpr quint32 RegisterKey(int channel, int reg)
{
    return quint32(channel) + quint32(reg) * 65536u;
}

class UniversalSampling : public UniversalInterface
{
protected:
    // The RQ620 with a voltage probe on analog input 2, at the period.
    OrvikSensor* PlaceProbe(double period)
    {
        Simulate(RQ620Product);
        // The sensor has to be in place before the poll that looks for it. On the RQ620, analog
        // input 2 is reported in bit 4 of the port word.
        mSimulated->SetSensor(2, SimulatedSensor { 3006, QByteArray(), QByteArray() });
        Connect();
        Poll(1u << 4);
        OrvikSensor* probe = SensorOn(2);
        // The probe is null when the poll placed nothing, and callers check for that.
        if (probe)
            probe->SetSamplePeriod(period);
        return probe;
    }
    // Starts the hub's run and moves the test clock to the interface's first frame.
    int Start()
    {
        // The count belongs to one stream. A rest from an earlier run would spoil the comparison
        // with the bytes sent in Run.
        mConsumed = 0;
        const int result = mHub->StartSampling(false);
        // The test clock moves only when told to. Without this step the gap before the first frame
        // would come out of the time given to Run, and Run(100) could yield fewer than 100 frames.
        const qint64 wait = mSimulated->StreamStartNs() - mClock->NowNs();
        if (result == 0 && wait > 0)
            mClock->AdvanceNs(wait);
        return result;
    }
    // Advances the test clock in 10 ms steps, each followed by the hub's data poll once the stream
    // thread has queued all the device sent.
    void Run(int milliseconds)
    {
        // A remainder below 10 ms is dropped: Run(25) makes two steps.
        for (int step = 0; step < milliseconds / 10; ++step) {
            mClock->AdvanceMs(10);
            RQ940Device& device = mInterface->Device();
            // The stream thread works in real time while the test clock stands still, so polling
            // at once could miss data. The bytes have arrived when those queued and those already
            // taken add up to those sent. A stream that has stopped also ends the wait, as the sum
            // may then never be reached.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return mSimulated->IsStreamCaughtUp()
                        && (device.BytesQueued() + mConsumed == mSimulated->SentStreamBytes().size()
                            || !device.IsStreamRunning());
                },
                5000));
            // The clock stands still and the sent bytes are in, so a shorter queue after the poll
            // is what the poll took.
            const qint64 before = device.BytesQueued();
            mHub->PollForData();
            mConsumed += before - device.BytesQueued();
        }
    }

    // Bytes that polls have taken from the device queue since Start.
    qint64 mConsumed = 0;
};

TEST_F(UniversalSampling, AnRQ620ProbeAtOneMillisecondStreamsItsCodesIntoBothMeasurements)
{
    OrvikSensor* probe = PlaceProbe(0.001);
    ASSERT_NE(probe, nullptr);
    EXPECT_DOUBLE_EQ(probe->GetSamplePeriod(true), 0.001);
    int averaging = 0;
    qint64 conversion = 0;
    EXPECT_DOUBLE_EQ(mInterface->RoundAnalogPeriod(0.001, 0, false, &averaging, &conversion), 0.001);
    EXPECT_EQ(averaging, 100);
    EXPECT_EQ(conversion, 10000);

    // Code 4096 for the first half, then a ramp of 100 codes a frame.
    mSimulated->SetCodeSource([](int, qint64 frame) { return quint16(frame < 50 ? 4096 : frame * 100); });
    RunListener listener(*mHub);
    QVector<double> voltTimes, voltValues;
    listener.Follow(probe->FindMeasurementById(1), &voltTimes, &voltValues);
    TemporaryStaging();
    StubDataSetContainer container;
    container.mCollecting = true;
    ZDataSet dataSet(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime,
        MakeCache({}), MakeCache({}), &container);
    dataSet.ConnectStream(probe->FindMeasurementById(1)->GetDataStreamProvider());

    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(mSimulated->ScanList(), QByteArray("\x02", 1));
    const QHash<quint32, quint32> registers = mSimulated->Registers();
    // 1000000 is the 1 ms period in nanoseconds, and the two values of 100 equal the averaging
    // found above.
    EXPECT_EQ(registers.value(RegisterKey(2, 4)), 1000000u);
    EXPECT_EQ(registers.value(RegisterKey(4, 11)), 100u);
    EXPECT_EQ(registers.value(RegisterKey(4, 12)), 100u);
    EXPECT_EQ(registers.value(RegisterKey(2, 6)), 1u);

    Run(100);
    ASSERT_EQ(voltValues.size(), 100);
    for (int i = 0; i < 100; ++i) {
        const double code = i < 50 ? 4096 : i * 100;
        EXPECT_NEAR(voltTimes[i], i * 0.001, 1e-9) << i;
        // Measurement 1 is the raw voltage less 10 V. Code 4096 is 5 V raw and -5 V here, and
        // frame 50 with code 5000 gives about -6.1035 V.
        EXPECT_NEAR(voltValues[i], 10.0 - code * 20.0 / 16384.0 - 10.0, 1e-9) << i;
    }
    EXPECT_NEAR(voltValues.first(), 5.0 - 10.0, 1e-12);
    EXPECT_NEAR(voltTimes.last(), 0.099, 1e-9);
    // The raw volts are internal: they publish nothing, but hold the last frame's value.
    EXPECT_NEAR(probe->FindMeasurementById(4)->GetMacro()->GetValue(), 10.0 - 9900 * 20.0 / 16384.0, 1e-9);
    // The data set has its own connection to the measurement's stream, so this checks a second
    // path to the same samples.
    EXPECT_EQ(ReadValues(dataSet), voltValues);
    EXPECT_EQ(ReadTimes(dataSet), voltTimes);
    dataSet.DisconnectStream();

    mHub->StopSampling(true, false);
    EXPECT_EQ(listener.mStops, 1);
    EXPECT_FALSE(mSimulated->IsStreaming());
    EXPECT_TRUE(listener.mErrors.isEmpty());
}

TEST_F(UniversalSampling, ABadHeaderAfterTenBlocksStopsTheRunWithOneOverflowError)
{
    OrvikSensor* probe = PlaceProbe(0.001);
    ASSERT_NE(probe, nullptr);
    mSimulated->SetCodeSource([](int, qint64) { return quint16(4096); });
    mSimulated->SetBadHeaderAfter(10);
    RunListener listener(*mHub);
    QVector<double> times, values;
    listener.Follow(probe->FindMeasurementById(1), &times, &values);
    LogCapture log;
    ASSERT_EQ(Start(), 0);
    // Time goes on past the bad header, so that a second error would have the chance to show.
    Run(150);
    EXPECT_TRUE(log.Contains(QStringLiteral("Invalid RQ940 block header")));
    EXPECT_EQ(listener.mErrors, QStringList { QStringLiteral("3 1") });
    EXPECT_FALSE(mInterface->IsSampling());
    // The ten good blocks still arrive.
    EXPECT_EQ(values.size(), 100);
}

TEST_F(UniversalSampling, AnOverflowPublishesWhatCameBeforeAndRaisesOneError)
{
    OrvikSensor* probe = PlaceProbe(0.001);
    ASSERT_NE(probe, nullptr);
    // Ten frames of code 4096, then port blocks that nobody reads until the queue is full.
    QByteArray stream = QByteArray::fromHex("c3092c000a000000");
    for (int frame = 0; frame < 10; ++frame) {
        char sum[4];
        qToLittleEndian<qint32>(4096 * 10, sum);
        stream.append(sum, 4);
    }
    // 65532 is the largest multiple of four that the 16-bit length can hold. The block needs no
    // padding and is exactly 65536 bytes long.
    QByteArray portBlock(4 + 65532, '\0');
    portBlock[0] = char(0xC3);
    portBlock[1] = char(1);
    qToLittleEndian<quint16>(65532, portBlock.data() + 2);
    // The stream must exceed the 8 MiB by a full block. Starting from 48 bytes, that takes 129
    // port blocks.
    while (stream.size() < 8 * 1024 * 1024 + 65536)
        stream += portBlock;
    mSimulated->InjectStreamBytes(stream);
    RunListener listener(*mHub);
    QVector<double> times, values;
    listener.Follow(probe->FindMeasurementById(1), &times, &values);
    ASSERT_EQ(Start(), 0);
    // Nothing polls during this wait, so the queue fills until the stream thread gives up by
    // itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mInterface->Device().IsStreamRunning(); }, 10000));
    EXPECT_TRUE(mInterface->Device().HasHardwareOverflow());
    mHub->PollForData();
    // The second poll must not report the same overflow again.
    mHub->PollForData();
    EXPECT_EQ(listener.mErrors, QStringList { QStringLiteral("3 1") });
    EXPECT_EQ(values, QVector<double>(10, -5.0));
    EXPECT_FALSE(mInterface->IsSampling());
}

TEST_F(UniversalSampling, AnIgnoredStartDeliversNothingAndRaisesNothing)
{
    OrvikSensor* probe = PlaceProbe(0.001);
    ASSERT_NE(probe, nullptr);
    mSimulated->IgnoreNextStart();
    RunListener listener(*mHub);
    QVector<double> times, values;
    listener.Follow(probe->FindMeasurementById(1), &times, &values);
    ASSERT_EQ(Start(), 0);
    // Nothing was sent and nothing is queued, so the waits in Run are met without data.
    Run(50);
    EXPECT_TRUE(values.isEmpty());
    EXPECT_TRUE(listener.mErrors.isEmpty());
    // Silence is not an error: the run is still on, which is why it has to be stopped here.
    EXPECT_TRUE(mInterface->IsSampling());
    mHub->StopSampling(true, false);
}

TEST_F(UniversalSampling, BlocksCutAcrossReadsDecodeAsIfWhole)
{
    OrvikSensor* probe = PlaceProbe(0.001);
    ASSERT_NE(probe, nullptr);
    // Neighbouring frames differ, so a lost or shifted byte shows up in the values. Frame 49 has
    // code 343, which needs both of its bytes.
    mSimulated->SetCodeSource([](int, qint64 frame) { return quint16(frame * 7); });
    // Seven is not a multiple of four, so headers and words are split across reads at changing
    // places.
    mSimulated->SetReadLimit(7);
    RunListener listener(*mHub);
    QVector<double> times, values;
    listener.Follow(probe->FindMeasurementById(1), &times, &values);
    ASSERT_EQ(Start(), 0);
    Run(50);
    ASSERT_EQ(values.size(), 50);
    for (int i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], -i * 7 * 20.0 / 16384.0, 1e-9) << i;
    EXPECT_TRUE(listener.mErrors.isEmpty());
}

TEST_F(UniversalSampling, AnRQ940RunWithOnlyADigitalSensorStartsCleanly)
{
    Simulate(RQ940Product);
    Connect();
    OrvikSensor* motion = mInterface->AddSensorToChannel(Channel(23), 1130, false);
    ASSERT_NE(motion, nullptr);
    RunListener listener(*mHub);
    LogCapture log;
    ASSERT_EQ(Start(), 0);
    const QHash<quint32, quint32> registers = mSimulated->Registers();
    // One sensor on channel 23 sets register 201 of channel 24 as well.
    EXPECT_EQ(registers.value(RegisterKey(23, 201)), 10u);
    EXPECT_EQ(registers.value(RegisterKey(24, 201)), 5u);
    EXPECT_EQ(registers.value(RegisterKey(0, 7)), 0u);
    Run(30);
    EXPECT_TRUE(mInterface->IsSampling());
    EXPECT_TRUE(listener.mErrors.isEmpty());
    // Having no analog channel to scan must not be logged as a failed preparation.
    EXPECT_FALSE(log.Contains(QStringLiteral("PrepareSampling")));
    mHub->StopSampling(true, false);
}

// The starter catalog with a gate whose state is a channel-state measurement.
bool LoadCatalogWithStateGate()
{
    QFile starter(ZDatasheetCatalog::GetResourceFolder() + QStringLiteral("/datasheets.xml"));
    if (!starter.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = starter.readAll();
    // The gate goes in before the closing tag, which the new text puts back. If the tag were
    // absent the text would stay unchanged, and the gate would be missing from the catalog.
    text.replace("</Sensors>",
        R"(<Sensor ID="9301" NameTag="Photogate" Class="3" DefaultRate="10000Hz" MaxRate="10000Hz" MinRate="1s">
      <Measurement ID="0" NameTag="GateState" Type="RawDigital" DataSize="1" MeasType="ChannelState" Visible="1"/>
    </Sensor>
  </Sensors>)");
    QBuffer buffer(&text);
    // This changes the catalog instance that the whole program shares, so it has to happen before
    // sensor 9301 is placed.
    return ZDatasheetCatalog::Instance().LoadFrom(buffer);
}

TEST_F(UniversalSampling, ADigitalChannelsStateAtTheStartIsItsMeasurementsCurrentValue)
{
    ASSERT_TRUE(LoadCatalogWithStateGate());
    Simulate(RQ940Product);
    Connect();
    TemporaryStaging();
    StubDataSetContainer container;
    container.mCollecting = true;
    // Held by pointer so that a data set connected to a stream keeps its address when the vector
    // grows. The container is declared earlier and so outlives them.
    std::vector<std::unique_ptr<ZDataSet>> dataSets;
    // The simulated device reports digital channel 24 in bit 8 and channel 23 in bit 11.
    mSimulated->SetPortStatus(1u << 11);
    for (int channel : { 23, 24 }) {
        OrvikSensor* gate = mInterface->AddSensorToChannel(Channel(channel), 9301, false);
        ASSERT_NE(gate, nullptr);
        ASSERT_EQ(gate->FindMeasurementForChannel(Channel(channel)), gate->FindMeasurementById(0));
        dataSets.push_back(std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false,
            ZDataSet::IndVarTime, MakeCache({}), MakeCache({}), &container));
        // The state is given out when the run starts, so the data set must be connected by then.
        dataSets.back()->ConnectStream(gate->FindMeasurementById(0)->GetDataStreamProvider());
    }
    ASSERT_EQ(Start(), 0);
    const QHash<quint32, quint32> registers = mSimulated->Registers();
    for (int index = 0; index < 2; ++index) {
        ZDataValue current;
        dataSets[index]->GetCurrentValue(current);
        ASSERT_TRUE(current.IsSet()) << index;
        EXPECT_EQ(current.GetValue(), index == 0 ? 0.0 : 1.0) << "a high channel reads 0, a low one 1";
        EXPECT_EQ(registers.value(RegisterKey(23 + index, 201)), 4u);
        EXPECT_EQ(ReadValues(*dataSets[index]), QVector<double>()) << "the state adds no sample";
        dataSets[index]->DisconnectStream();
    }
    mHub->StopSampling(true, false);
}

TEST_F(UniversalSampling, AFailedRegisterFlushVetoesTheRun)
{
    OrvikSensor* probe = PlaceProbe(0.001);
    ASSERT_NE(probe, nullptr);
    // Request 98 carries the registers when a run starts. Its failure has to reach the caller as a
    // nonzero result.
    mSimulated->FailRequest(98);
    LogCapture log;
    EXPECT_NE(Start(), 0);
    EXPECT_TRUE(log.Contains(QStringLiteral("the registers were not written")));
    EXPECT_FALSE(mInterface->IsSampling());
}

} // namespace
