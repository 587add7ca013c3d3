#include "hardware/interfaces/sensorbus/SensorBusTrigger.h"
#include "hardware/interfaces/sensorbus/TolvaneInterface.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "tests/hardware/interfaces/sensorbus/SensorBusInterfaceFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/RunListener.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The data of the port's channel starts (request 129) as "period size start ms".
QStringList ChannelStarts(const SimulatedSensorBusInterface& device, int port)
{
    QStringList starts;
    for (const SimulatedUsbDevice::Request& request : device.Requests()) {
        if (request.mIn || request.mRequest != 129 || request.mIndex != port || request.mData.size() != 8)
            continue;
        const char* data = request.mData.constData();
        starts.append(QStringLiteral("%1 %2 %3 %4")
                          .arg(qFromLittleEndian<quint16>(data))
                          .arg(qFromLittleEndian<quint16>(data + 2))
                          .arg(int(data[5]))
                          .arg(int(data[6])));
    }
    return starts;
}

// The start codes of the last stream start (request 130), one per port.
QVector<int> StartCodes(const SimulatedSensorBusInterface& device)
{
    QVector<int> codes;
    const QVector<SimulatedUsbDevice::Request> requests = device.Requests();
    for (auto request = requests.rbegin(); request != requests.rend(); ++request) {
        if (request->mIn || request->mRequest != 130)
            continue;
        for (int i = 0; 2 * i + 1 < request->mData.size(); ++i)
            codes.append(qFromLittleEndian<quint16>(request->mData.constData() + 2 * i));
        break;
    }
    return codes;
}

class SensorBusSampling : public SensorBusInterface
{
protected:
    void TearDown() override
    {
        mListener.reset();
        SensorBusInterface::TearDown();
    }
    // The force sensor at 1 ms as the trigger's sensor, its flag set at the sample index, with the hub's
    // errors and its force values followed.
    OrvikTriggerState* ArmForceTrigger(int condition, double pre, double post, qint64 flagAt)
    {
        OrvikSensor* force = PlaceForceSensor(0.001);
        OrvikTriggerState* trigger = LiveTriggerState();
        if (!force || !trigger)
            return nullptr;
        trigger->mTriggerMeasurement = force->FindMeasurementById(1);
        trigger->mTriggerCondition = condition;
        trigger->mPreTriggerTime = pre;
        trigger->mPostTriggerTime = post;
        mSimulated->SetTriggerFlagAt(1, flagAt);
        mListener.emplace(*mHub);
        mListener->Follow(force->FindMeasurementById(1), &mTimes, &mValues);
        return trigger;
    }

    // Force sensors on both ports of a type-3 interface.
    bool PlaceTwoForceSensors()
    {
        Simulate();
        PlugForceSensor(0);
        PlugForceSensor(1);
        Connect();
        mInterface->PollForConnections();
        return SensorOn(0) && SensorOn(1);
    }

    std::optional<RunListener> mListener;
    QVector<double> mTimes;
    QVector<double> mValues;
};

TEST_F(SensorBusSampling, AForceSensorOnPortOneStreamsAtTenMillisecondsThroughItsMacrosAndLeavesOnUnplug)
{
    OrvikSensor* force = PlaceForceSensor(0.01);
    ASSERT_NE(force, nullptr);
    EXPECT_EQ(force->GetSensorID(), ForceSensorId);
    EXPECT_TRUE(Channel(1)->IsPlugged());
    EXPECT_EQ(SensorOn(0), nullptr);
    EXPECT_DOUBLE_EQ(force->GetSamplePeriod(true), 0.01);
    EXPECT_EQ(mSensorLog->Count(QStringLiteral("Added 130")), 1);
    mSensorLog->Take();

    mSimulated->SetSampleSource(1, [](qint64 n) { return n * 1000 - 5000; });
    RunListener listener(*mHub);
    QVector<double> times, values;
    listener.Follow(force->FindMeasurementById(1), &times, &values);
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(ChannelStarts(*mSimulated, 1), QStringList { QStringLiteral("10 2 0 1") });
    EXPECT_TRUE(mInterface->IsSamplingConfigured());

    Run(100);
    ASSERT_EQ(values.size(), 10);
    for (int i = 0; i < values.size(); ++i) {
        EXPECT_NEAR(values[i], ForceOfRaw(i * 1000 - 5000), 1e-9) << i;
        EXPECT_NEAR(times[i], times[0] + i * 0.01, 1e-9) << i;
    }
    mHub->StopSampling(true, false);
    EXPECT_EQ(listener.mStops, 1);
    EXPECT_FALSE(mSimulated->IsPortStreaming(1));
    EXPECT_TRUE(listener.mErrors.isEmpty());

    mSimulated->RemoveSensor(1);
    mInterface->PollForConnections();
    EXPECT_EQ(SensorOn(1), nullptr);
    EXPECT_FALSE(Channel(1)->IsPlugged());
    const QStringList events = mSensorLog->Take();
    EXPECT_EQ(events.count(QStringLiteral("Disconnected 130")), 1) << events.join('\n').toStdString();
    EXPECT_EQ(events.count(QStringLiteral("Removed 130")), 1) << events.join('\n').toStdString();
}

TEST_F(SensorBusSampling, AFailingStreamRaisesOneErrorPerRun)
{
    struct Case
    {
        const char* name;
        bool overflow;
        const char* error;
    };
    const Case cases[] = { { "a bad record", false, "2 1" }, { "an overflow mark", true, "3 1" } };
    OrvikSensor* force = PlaceForceSensor(0.01);
    ASSERT_NE(force, nullptr);
    RunListener listener(*mHub);
    QVector<double> times, values;
    listener.Follow(force->FindMeasurementById(1), &times, &values);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener.mErrors.clear();
        values.clear();
        LogCapture log;
        ASSERT_EQ(Start(), 0);
        Run(50);
        if (c.overflow)
            mSimulated->MarkOverflowOnNextRecord();
        else
            mSimulated->InjectStreamBytes(QByteArray("\x00\x01\x02\x03", 4));
        Run(50);
        Run(30);
        EXPECT_EQ(listener.mErrors, QStringList { QLatin1String(c.error) });
        EXPECT_TRUE(log.Contains(QStringLiteral("the stream stopped")));
        // What came before the fault is published.
        EXPECT_GE(values.size(), 5);
        mHub->StopSampling(true, false);
    }
}

TEST_F(SensorBusSampling, PortPeriodsAndDecimation)
{
    struct Case
    {
        double period;
        const char* start;
        int decimation;
    };
    const Case cases[] = {
        { 60.0, "10000 2 0 1", 6 },
        { 59.9, "59900 2 0 1", 0 },
        { 600.0, "10000 2 0 1", 60 },
        { 0.001, "1 2 0 1", 0 },
        { 0.0005, "500 2 0 0", 0 },
    };
    OrvikSensor* force = PlaceForceSensor(0.01);
    ASSERT_NE(force, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        force->SetSamplePeriods(c.period);
        mSimulated->ClearRequests();
        ASSERT_TRUE(mInterface->PrepareSampling());
        EXPECT_EQ(ChannelStarts(*mSimulated, 1), QStringList { QLatin1String(c.start) });
        EXPECT_EQ(force->GetDecimation(), c.decimation);
    }
}

TEST_F(SensorBusSampling, SampleRateCommandFlushAndStartRequest)
{
    OrvikSensor* force = PlaceForceSensor(0.01);
    ASSERT_NE(force, nullptr);
    force->SetRunSetup(true, true, true);
    mSimulated->ClearRequests();
    ASSERT_TRUE(mInterface->PrepareSampling());
    const QStringList requests = mSimulated->RequestTexts();
    // Command 65 with mode 5, the port's start with the start request, 2 bytes dropped, the rate 100 Hz.
    const QStringList expected = {
        QStringLiteral("OUT 198 v=0x0041 i=0x0001 [05 00 00 00]"),
        QStringLiteral("OUT 129 v=0x0000 i=0x0001 [0a 00 02 00 00 01 01 00]"),
        QStringLiteral("IN 33 v=0x0000 i=0x0001 len=2"),
        QStringLiteral("OUT 198 v=0x0041 i=0x0001 [00 00 c8 42]"),
    };
    for (const QString& line : expected)
        EXPECT_TRUE(requests.join('\n').contains(line)) << line.toStdString() << "\n"
                                                        << requests.join('\n').toStdString();
    // The mode goes before the port starts.
    EXPECT_LT(requests.indexOf(expected[0] + QStringLiteral(" wrapped")),
        requests.indexOf(expected[1] + QStringLiteral(" wrapped")));
}

TEST_F(SensorBusSampling, StartCodesFollowTheOffsetsButNotForStartAtOnce)
{
    ASSERT_TRUE(PlaceTwoForceSensors());
    SensorOn(0)->SetStartTimeOffset(0.005);
    SensorOn(1)->SetStartTimeOffset(0.0);
    ASSERT_TRUE(mInterface->PrepareSampling());
    ASSERT_TRUE(mInterface->StartSampling(2045));
    // One code for each of the device's two port queues.
    QVector<int> expected(2, 0xFFFF);
    expected[0] = (2045 + 5) & 0x7FF;
    expected[1] = 2045;
    EXPECT_EQ(StartCodes(*mSimulated), expected);
    ASSERT_TRUE(mInterface->StopSampling());
    ASSERT_TRUE(mInterface->StartSampling(0xFFFE));
    expected[0] = expected[1] = 0xFFFE;
    EXPECT_EQ(StartCodes(*mSimulated), expected);
    mInterface->StopSampling();
}

TEST_F(SensorBusSampling, TheVantoKeepAliveIsSentAtMostEveryThreeSecondsSharedByBothModels)
{
    std::vector<std::shared_ptr<SimulatedSensorBusInterface>> devices;
    for (int type : { 25, 26 }) {
        Simulate(OrvikInterface::UsbProductCodeForType(type));
        devices.push_back(mSimulated);
        Connect(type);
    }
    const auto keepAlives = [&devices] {
        int count = 0;
        for (const auto& device : devices)
            count += device->RequestTexts().filter(QStringLiteral("IN 236 ")).size();
        return count;
    };
    QVector<int> counts;
    for (int step = 0; step <= 14; ++step) {
        for (TolvaneInterface* iface : qAsConst(mInterfaces))
            iface->PollForData();
        counts.append(keepAlives());
        mClock->AdvanceMs(500);
    }
    // Sent at 0 ms, then first when more than 3000 ms passed: at 3500 and 7000 ms.
    EXPECT_EQ(counts, (QVector<int> { 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3 }));
}

TEST_F(SensorBusSampling, ADeviceTriggerIsArmedFiredAndItsCaptureReadOut)
{
    OrvikTriggerState* trigger = ArmForceTrigger(OrvikTriggerState::RisingCondition, 0.1, 0.2, 30);
    ASSERT_NE(trigger, nullptr);
    trigger->mTriggerLevel = 10.0;
    OrvikSensor* force = SensorOn(1);
    QByteArray captured(300 * 2, '\0');
    for (int i = 0; i < 300; ++i)
        qToLittleEndian<qint16>(qint16(i * 10), captured.data() + 2 * i);
    mSimulated->SetCapture(1, 1000, captured);

    ASSERT_EQ(Start(), 0);
    EXPECT_TRUE(trigger->mDeviceTriggered);
    const QByteArray block = mSimulated->TriggerBlock(1);
    ASSERT_EQ(block.size(), 10);
    EXPECT_NEAR(qFromLittleEndian<qint16>(block.constData()), 6553, 1);
    EXPECT_EQ(qFromLittleEndian<quint16>(block.constData() + 2), 100);
    EXPECT_EQ(qFromLittleEndian<quint16>(block.constData() + 4), 200);
    EXPECT_EQ(qFromLittleEndian<quint16>(block.constData() + 6), 0xFFFF);
    EXPECT_EQ(qFromLittleEndian<quint16>(block.constData() + 8), 0x30);
    EXPECT_EQ(ChannelStarts(*mSimulated, 1).last(), QStringLiteral("1 1 1 1"));

    Run(50, 1, 1);
    EXPECT_TRUE(trigger->mTriggerFound);
    EXPECT_EQ(mListener->mTriggersFired, QVector<int> { 0 });
    EXPECT_EQ(mSimulated->CaptureAsked(1), 600);
    EXPECT_NEAR(trigger->mTriggerTime, 0.001 * (1000 - 200), 1e-9);
    EXPECT_FALSE(mSimulated->IsPortStreaming(1));
    EXPECT_TRUE(force->IsFrameDataReceived());
    ASSERT_EQ(mValues.size(), 300);
    EXPECT_NEAR(mValues[0], ForceOfRaw(0), 1e-9);
    EXPECT_NEAR(mValues[299], ForceOfRaw(2990), 1e-9);
    EXPECT_NEAR(mTimes[1] - mTimes[0], 0.001, 1e-9);
    EXPECT_TRUE(mListener->mErrors.isEmpty());
    mHub->StopSampling(true, false);
}

TEST_F(SensorBusSampling, ASecondTriggerSensorDoesNotDisarmTheFirst)
{
    ASSERT_TRUE(PlaceTwoForceSensors());
    SensorOn(0)->SetSamplePeriods(0.001);
    OrvikTriggerState* trigger = LiveTriggerState();
    trigger->mTriggerMeasurement = SensorOn(0)->FindMeasurementById(1);
    trigger->mTriggerCondition = 1;
    ASSERT_TRUE(mInterface->PrepareSampling());
    EXPECT_TRUE(trigger->mDeviceTriggered);
    EXPECT_EQ(quint8(mSimulated->TriggerBlock(0).at(8)) & 0x10, 0x10);
    EXPECT_EQ(mSimulated->TriggerBlock(1), QByteArray::fromHex("000000000000ffff0000"));
}

TEST_F(SensorBusSampling, ACaptureShorterThanAskedDecodesOnlyWhatCame)
{
    ASSERT_NE(ArmForceTrigger(1, 0.6, 0.1, 0), nullptr);
    // 50 whole samples and half of another.
    mSimulated->SetCapture(1, 2000, QByteArray(101, '\0'));
    ASSERT_EQ(Start(), 0);
    const QByteArray block = mSimulated->TriggerBlock(1);
    ASSERT_EQ(block.size(), 10);
    EXPECT_EQ(qFromLittleEndian<quint16>(block.constData() + 2), 512);
    EXPECT_EQ(qFromLittleEndian<quint16>(block.constData() + 4), 0);
    EXPECT_EQ(qFromLittleEndian<quint16>(block.constData() + 8), 0x90);
    Run(20, 1, 1);
    EXPECT_EQ(mSimulated->CaptureAsked(1), 512 * 2);
    EXPECT_EQ(mValues.size(), 50);
    mHub->StopSampling(true, false);
}

TEST_F(SensorBusSampling, AShortIndexReplyEndsThePollWithoutACapture)
{
    OrvikTriggerState* trigger = ArmForceTrigger(1, 0.0, 0.01, 0);
    ASSERT_NE(trigger, nullptr);
    trigger->mStopAfterCapture = true;
    mSimulated->PushAnswers(198, 1, { QByteArray(8, '\0') });
    LogCapture log;
    ASSERT_EQ(Start(), 0);
    Run(20, 1, 1);
    EXPECT_TRUE(log.Contains(QStringLiteral("sample index did not read")));
    EXPECT_EQ(mSimulated->CaptureAsked(1), -1);
    EXPECT_TRUE(mValues.isEmpty());
    mHub->StopSampling(true, false);
}

} // namespace
