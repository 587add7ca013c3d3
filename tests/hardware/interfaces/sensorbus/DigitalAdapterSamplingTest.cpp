// A digital adapter on a simulated sensor-bus interface streams its state records through a run: the
// custom timers and the counting sensors on its ports record what the records encode.
#include "hardware/macros/OrvikTimerEvent.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/measurements/ICustomTimer.h"
#include "tests/hardware/interfaces/sensorbus/SensorBusInterfaceFixture.h"
#include "tests/support/hardware/RunListener.h"

#include <cmath>

namespace {

constexpr int StateAdapterId = 2055;
constexpr int PhotogateProbe = 22128;
constexpr int CounterId = 22136;
constexpr int StateRecordBytes = 3;
constexpr double Tick = 0.000003;
constexpr double Wrap = 0.196608;

// State records: the inputs (bit 4 a wrap of the tick counter before this record), then the ticks.
class StateStream
{
public:
    // The record nearest the adapter time, which must lie within one wrap of the last record's; the
    // time it encodes.
    double At(double time, int inputs)
    {
        int flags = inputs;
        if (time - mBase >= Wrap) {
            mBase += Wrap;
            flags |= 0x10;
        }
        const int ticks = int(std::lround((time - mBase) / Tick));
        mBytes.append(char(flags)).append(char(ticks & 0xFF)).append(char((ticks >> 8) & 0xFF));
        return mBase + ticks * Tick;
    }
    const QByteArray& Bytes() const { return mBytes; }

private:
    QByteArray mBytes;
    double mBase = 0.0;
};

class DigitalAdapterSampling : public SensorBusInterface
{
protected:
    // A 2055 adapter on port 0 of a type-3 interface, streaming the bytes; its port channels listed.
    OrvikSensor* PlaceAdapter(const QByteArray& bytes)
    {
        Simulate();
        mSimulated->SetSensor(0, SimulatedSensor { StateAdapterId, QByteArray(), QByteArray() });
        mSimulated->SetPortBytes(0, bytes);
        Connect();
        mInterface->PollForConnections();
        mAdapters = mHub->FindTolvaneDigitalInterface();
        if (!mAdapters)
            return nullptr;
        mAdapters->PollForConnections();
        return SensorOn(0);
    }
    OrvikInterfaceChannel* Port(int position) const { return mAdapters->GetOrvikChannels().value(position); }
    // Runs until the adapter's stream has sent all its records.
    void RunThrough(const QByteArray& bytes, double period)
    {
        const int records = bytes.size() / StateRecordBytes;
        Run(int(std::ceil(records * period * 100.0)) * 10 + 10, 0, StateRecordBytes);
        EXPECT_EQ(mSimulated->DeliveredSamples(0), records);
    }

    TolvaneDigitalInterface* mAdapters = nullptr;
};

TEST_F(DigitalAdapterSampling, ACustomTimerBetweenTwoProbesRecordsTheIntervalsAcrossWraps)
{
    StateStream stream;
    stream.At(0.0, 0x00);
    // Blocked on the second port, then on the third.
    const double firstStart = stream.At(0.03, 0x02);
    stream.At(0.06, 0x00);
    const double firstEnd = stream.At(0.18, 0x04);
    stream.At(0.1996, 0x00);
    // Across two wraps of the tick counter, the first gate still blocked at the second.
    const double secondStart = stream.At(0.2866, 0x02);
    stream.At(0.3935, 0x02);
    const double secondEnd = stream.At(0.4082, 0x06);
    stream.At(0.42, 0x00);
    // The third port alone starts no interval.
    stream.At(0.5, 0x04);
    stream.At(0.51, 0x00);

    OrvikSensor* adapter = PlaceAdapter(stream.Bytes());
    ASSERT_NE(adapter, nullptr);
    ASSERT_EQ(mAdapters->GetOrvikChannels().size(), 4);
    Port(1)->SetProbeType(PhotogateProbe);
    Port(2)->SetProbeType(PhotogateProbe);
    OrvikDigitalInterface* digital = mHub->GetDigitalInterface();
    Korvel::ICustomTimer* timer = digital->CreateCustomTimer(QStringLiteral("Gates"));
    ASSERT_NE(timer, nullptr);
    timer->AddChannelTest(Port(1), OrvikTimerEvent::Blocked);
    timer->AddChannelTest(Port(2), OrvikTimerEvent::Blocked);
    auto* measurement = static_cast<OrvikMeasurement*>(timer->GetMeasurement());
    ASSERT_TRUE(measurement->IsActive());

    RunListener listener(*mHub);
    QVector<double> times, values;
    listener.Follow(measurement, &times, &values);
    ASSERT_EQ(Start(0), 0);
    RunThrough(stream.Bytes(), adapter->GetSamplePeriod(true));
    mHub->StopSampling(true, false);
    EXPECT_TRUE(listener.mErrors.isEmpty());
    ASSERT_EQ(values.size(), 2);
    EXPECT_NEAR(values[0], firstEnd - firstStart, 1e-9);
    EXPECT_NEAR(values[1], secondEnd - secondStart, 1e-9);
    EXPECT_NEAR(values[1], 0.1216, 3e-6);
    EXPECT_NEAR(times[1] - times[0], secondEnd - firstEnd, 1e-9);
}

TEST_F(DigitalAdapterSampling, TwoCountingPortsEachDeliverTheirCountsOncePerSecond)
{
    // Every 0.1 s a pulse on the second port, every 0.2 s one on the third, for 2.5 s.
    StateStream stream;
    stream.At(0.0, 0x00);
    for (int tenth = 1; tenth <= 25; ++tenth) {
        stream.At(tenth * 0.1, 0x02 | (tenth % 2 == 0 ? 0x04 : 0));
        stream.At(tenth * 0.1 + 0.05, 0x00);
    }
    OrvikSensor* adapter = PlaceAdapter(stream.Bytes());
    ASSERT_NE(adapter, nullptr);
    OrvikSensor* first = mAdapters->AddSensorToChannel(Port(1), CounterId, false);
    OrvikSensor* second = mAdapters->AddSensorToChannel(Port(2), CounterId, false);
    ASSERT_TRUE(first && second);

    RunListener listener(*mHub);
    QVector<double> firstTimes, firstCounts, secondTimes, secondCounts;
    listener.Follow(first->FindMeasurementById(0), &firstTimes, &firstCounts);
    listener.Follow(second->FindMeasurementById(0), &secondTimes, &secondCounts);
    ASSERT_EQ(Start(0), 0);
    RunThrough(stream.Bytes(), adapter->GetSamplePeriod(true));
    mHub->StopSampling(true, false);
    EXPECT_TRUE(listener.mErrors.isEmpty());
    EXPECT_EQ(firstCounts, (QVector<double> { 10, 10 }));
    EXPECT_EQ(secondCounts, (QVector<double> { 5, 5 }));
}

TEST_F(DigitalAdapterSampling, TheHostReadsWhichInputsOfATwoPortAdapterArePlugged)
{
    const struct
    {
        int adapter;
        int plugs;
        QVector<bool> plugged;
    } cases[] = {
        // The 1128 reports them in its channel data, the 1129 in its status register.
        { 1128, 0b01, { true, false } },
        { 1128, 0b10, { false, true } },
        { 1129, 0b11, { true, true } },
        { 1129, 0b00, { false, false } },
        // The host cannot tell for a four-port adapter: every input counts as plugged.
        { StateAdapterId, 0b00, { true, true, true, true } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adapter);
        Simulate();
        mSimulated->SetSensor(0, SimulatedSensor { c.adapter, QByteArray(), QByteArray() });
        mSimulated->SetAdapterPlugs(0, c.plugs);
        Connect();
        mInterface->PollForConnections();
        OrvikSensor* adapter = SensorOn(0);
        ASSERT_NE(adapter, nullptr);
        mAdapters = mHub->FindTolvaneDigitalInterface();
        ASSERT_NE(mAdapters, nullptr);
        mAdapters->PollForConnections();
        QVector<bool> plugged;
        for (int port = 0; port < c.plugged.size(); ++port)
            plugged.append(mAdapters->GetPortChannel(adapter, port)->IsPlugged());
        EXPECT_EQ(plugged, c.plugged);
        mSimulated->RemoveSensor(0);
        mInterface->PollForConnections();
    }
}

TEST_F(DigitalAdapterSampling, TimersOutliveTheInterfaceThatCarriedTheirAdapterAndItsPorts)
{
    StateStream stream;
    stream.At(0.0, 0x00);
    ASSERT_NE(PlaceAdapter(stream.Bytes()), nullptr);
    OrvikDigitalInterface* digital = mHub->GetDigitalInterface();
    Korvel::ICustomTimer* timer = digital->CreateCustomTimer(QString());
    ASSERT_NE(timer, nullptr);
    timer->AddChannelTest(Port(1), OrvikTimerEvent::Blocked);
    timer->AddChannelTest(Port(2), OrvikTimerEvent::Blocked);

    // The device goes: the hub deletes its interface with the adapter, then the adapter ports go.
    mInterfaces.removeOne(mInterface);
    EXPECT_TRUE(mHub->OnUsbDeviceRemoved(mDrivers.back().get()));
    mInterface = nullptr;
    mAdapters->ResetInterface();
    EXPECT_TRUE(mAdapters->GetOrvikChannels().isEmpty());
    for (int test = 0; test < timer->GetTestCount(); ++test) {
        Korvel::IInterfaceChannel* channel = nullptr;
        int kind = 0;
        ASSERT_TRUE(timer->GetTest(test, &channel, &kind));
        EXPECT_EQ(channel, nullptr) << test;
    }
    digital->RefreshMeasurements();
    EXPECT_FALSE(timer->IsActive());

    // A new adapter's ports take the tests back by their numbers.
    ASSERT_NE(PlaceAdapter(stream.Bytes()), nullptr);
    timer->SetChannelByIndex(1, Port(1));
    timer->SetChannelByIndex(2, Port(2));
    Korvel::IInterfaceChannel* channel = nullptr;
    int kind = 0;
    ASSERT_TRUE(timer->GetTest(1, &channel, &kind));
    EXPECT_EQ(channel, Port(2));
    EXPECT_EQ(kind, OrvikTimerEvent::Blocked);
    digital->RefreshMeasurements();
    EXPECT_TRUE(timer->IsActive());

    // A reset deletes the adapter ports before the timers.
    mInterfaces.removeOne(mInterface);
    mHub->ResetHardware();
    mInterface = nullptr;
}

} // namespace
