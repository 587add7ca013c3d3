// The digital adapters' three stream formats, the set-up each adapter gets before a run, and the
// blocks that reach the port sensors and the hub through the adapter interface.
#include "hardware/manager/AdapterRecord.h"
#include "hardware/manager/AdapterStreamDecoder.h"
#include "tests/hardware/manager/DigitalTimingFixture.h"

#include <QByteArray>
#include <QSet>

#include <cmath>
#include <limits>

namespace {

// What the ports of one adapter receive, as lines: "edge <port> <time> <detail> <type>",
// "count <port> <count>", "overflow", "stamp <hex>".
class RecordingSink : public AdapterStreamDecoder::Sink
{
public:
    // Six decimals resolve one microsecond, finer than the 2 µs and 3 µs units of the stamps and
    // ticks, so neighbouring times stay distinct in the text.
    void Edge(int port, double time, int32_t detail, uint8_t type) override
    {
        mLines << QStringLiteral("edge %1 %2 %3 %4").arg(port).arg(time, 0, 'f', 6).arg(detail).arg(type);
    }
    // The decoder asks before it delivers a count, so a case has to fill mSensors for counts to
    // appear.
    bool PortHoldsSensor(int port) override { return mSensors.contains(port); }
    void DeliverCount(int port, int32_t count) override
    {
        mLines << QStringLiteral("count %1 %2").arg(port).arg(count);
    }
    void Overflow() override { mLines << QStringLiteral("overflow"); }
    bool TakesStamps() override { return mStamps; }
    void Stamp(const uint8_t* stamp) override
    {
        // The four bytes are shown in stream order, low byte first: the stamp 0x01020304 reads
        // "04030201".
        mLines << QStringLiteral("stamp ") + QByteArray(reinterpret_cast<const char*>(stamp), 4).toHex();
    }

    QStringList mLines;
    QSet<int> mSensors;
    bool mStamps = false;
};

// Ports not listed in counting report edges. The packet size and events per packet stay at their
// defaults here; cases that use event packets set them afterwards.
AdapterRecord Record(int ports, const QVector<int>& counting = {}, int packetsPerSample = 1)
{
    AdapterRecord record;
    record.mPorts.resize(ports);
    for (int port : counting) {
        record.mPorts[port].mCounting = true;
        record.mPorts[port].mPacketsPerSample = packetsPerSample;
    }
    return record;
}

// Taking int values spares the callers a cast per byte; the mask keeps the low eight bits of each.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value & 0xFF));
    return bytes;
}

// A state record: flags, then the 16-bit tick count.
QByteArray State(int flags, int ticks)
{
    // A tick is 3 µs, so 1000 ticks make 0.003 s and the 16-bit count wraps after 65536 ticks, or
    // 0.196608 s. The flag 0x10 tells the decoder to add one such span before it applies the
    // record's own ticks.
    return Bytes({ flags, ticks & 0xFF, (ticks >> 8) & 0xFF });
}

// A two-port record: the 32-bit stamp of 2 µs, the inputs, the second and the first port's detail.
QByteArray TwoPort(qint64 stamp, int inputs, int secondDetail = 0, int firstDetail = 0)
{
    // The parameter is 64 bits wide so that stamps above the signed 32-bit range, such as
    // 0x80000080, can be written as they are. Note the order at the end: the second port's detail
    // byte comes before the first port's.
    return Bytes({ int(stamp & 0xFF), int((stamp >> 8) & 0xFF), int((stamp >> 16) & 0xFF),
        int((stamp >> 24) & 0xFF), inputs, secondDetail, firstDetail });
}

// An event packet of the gate adapter: header, one count per counting port, five event records.
QByteArray EventPacket(const QByteArray& counts, const QVector<QPair<int, int>>& events)
{
    // The length is 1 + the number of counting ports + 5 * 3 bytes: 16 with none, 17 with one and
    // 18 with two. The record's mPacketSize has to agree with it.
    QByteArray packet = Bytes({ 0xA0 }) + counts;
    for (int event = 0; event < 5; ++event) {
        // Events not given are filled with zeros, which the decoder passes over without a line.
        const QPair<int, int> record = events.value(event, { 0, 0 });
        packet += Bytes({ record.first, record.second & 0xFF, (record.second >> 8) & 0xFF });
    }
    return packet;
}

// The rows cover the gate adapter's event packets, the state records of three bytes and the
// two-port records of seven. In the state and two-port rows the first record yields no edge: it
// sets the state that the following ones are compared with.
TEST(AdapterStreamDecoder, DecodesEachFormatInWholeUnits)
{
    const struct
    {
        const char* what;
        int adapter;
        AdapterRecord record;
        // Ports that hold a sensor. Counts go to these alone, even where the record marks a port
        // as counting.
        QSet<int> sensors;
        bool stamps;
        // Each entry is handed over in a separate call, so a unit split between two entries is
        // lost rather than joined, while the port state carries over to the next call.
        QVector<QByteArray> blocks;
        // Expected lines in the order of delivery. Within an event packet the counts come before
        // the edges. With three packets a sample, details 1 to 6 add up to 1+2+3 = 6 and 4+5+6 =
        // 15.
        QStringList lines;
    } cases[] = {
        { "counting ports 0 and 2, an edge on port 1 and one on counting port 0; the 19th byte is dropped",
            266,
            [] {
                // Two counting ports give 1 + 2 + 15 = 18 bytes. The event on port 0 yields no
                // edge because that port counts.
                AdapterRecord r = Record(4, { 0, 2 });
                r.mPacketSize = 18;
                r.mEventsPerPacket = 5;
                return r;
            }(),
            { 0, 2 }, false,
            { EventPacket(Bytes({ 3, 4 }), { { 0x07, 1000 }, { 0x02, 50 } }) + Bytes({ 0x07 }) },
            { "count 0 3", "count 2 4", "edge 1 0.001000 0 1" } },
        { "an overflow record with no edge", 266,
            [] {
                AdapterRecord r = Record(4);
                r.mPacketSize = 16;
                r.mEventsPerPacket = 5;
                return r;
            }(),
            {}, false, { EventPacket({}, { { 0x21, 0 } }) }, { "overflow" } },
        { "a time base of 2 ticks, then an edge at 1000 µs", 266,
            [] {
                // The time base counts spans of 65536 µs: 2 * 65536 + 1000 = 132072 µs, hence the
                // edge at 0.132072.
                AdapterRecord r = Record(4);
                r.mPacketSize = 16;
                r.mEventsPerPacket = 5;
                return r;
            }(),
            {}, false, { EventPacket({}, { { 0x10, 2 }, { 0x02, 1000 } }) }, { "edge 0 0.132072 0 2" } },
        { "a first state equal to the stored one, then a wrap before the record's own time", 2055, Record(4),
            {}, false, { State(0x05, 0) + State(0x17, 10) }, { "edge 1 0.196638 0 1" } },
        { "the state records' set input bit is type 1", 2055, Record(4), {}, false,
            { State(0x00, 0) + State(0x01, 1000) }, { "edge 0 0.003000 0 1" } },
        { "the two-port records' set input bit is type 2, with its detail byte", 1129, Record(2), {}, false,
            { TwoPort(0, 0) + TwoPort(500000, 1, 9, 7) + TwoPort(750000, 0, 9, 8) },
            { "edge 0 1.000000 7 2", "edge 0 1.500000 8 1" } },
        { "a sensor that takes the stamps gets every record's first four bytes, and no edges", 1129,
            Record(2), {}, true, { TwoPort(0x01020304, 0) + TwoPort(0x05060708, 3) },
            { "stamp 04030201", "stamp 08070605" } },
        { "a counting port that makes a sample of three packets", 1128, Record(2, { 0 }, 3), { 0 }, false,
            { TwoPort(0, 1, 0, 1) + TwoPort(1, 0, 0, 2) + TwoPort(2, 1, 0, 3) + TwoPort(3, 0, 0, 4)
                + TwoPort(4, 1, 0, 5) + TwoPort(5, 0, 0, 6) },
            { "count 0 6", "count 0 15" } },
        { "a counting port without a sensor counts nothing", 1128, Record(2, { 0 }), {}, false,
            { TwoPort(0, 1, 0, 1) + TwoPort(1, 0, 0, 2) }, {} },
        { "units cut across blocks are dropped", 2055, Record(4), {}, false,
            { State(0x00, 0) + Bytes({ 0x01 }), State(0x02, 5) }, { "edge 1 0.000015 0 1" } },
        { "short blocks", 1128, Record(2), {}, false, { Bytes({ 1, 2, 3, 4, 5, 6 }) }, {} },
        // The stamp passes the signed range after 71.6 minutes and goes on.
        { "a stamp that falls by more than half its range wraps", 1128, Record(2), {}, false,
            { TwoPort(0x7FFFFF00, 0) + TwoPort(0x7FFFFF80, 1) + TwoPort(0x80000080, 0)
                + TwoPort(0x80000100, 1) },
            { "edge 0 4294.967040 0 2", "edge 0 4294.967552 0 1", "edge 0 4294.967808 0 2" } },
        { "a stamp that falls by less goes back", 1128, Record(2), {}, false,
            { TwoPort(1000, 0) + TwoPort(500, 1) }, { "edge 0 0.001000 0 2" } },
        { "an adapter without a format", 221, Record(2), {}, false, { State(0x01, 1) }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is const, so each case decodes with its own copy. All blocks of a case share
        // that copy, because what one block leaves behind affects the next.
        AdapterRecord record = c.record;
        RecordingSink sink;
        sink.mSensors = c.sensors;
        sink.mStamps = c.stamps;
        for (const QByteArray& block : c.blocks)
            AdapterStreamDecoder::Decode(
                c.adapter, record, reinterpret_cast<const uint8_t*>(block.constData()), block.size(), sink);
        EXPECT_EQ(sink.mLines, c.lines);
    }
}

TEST(AdapterStreamDecoder, EachCountingPortOfAStateAdapterDeliversOncePerSecond)
{
    AdapterRecord record = Record(4, { 1, 2 });
    RecordingSink sink;
    sink.mSensors = { 1, 2 };
    // Every 0.1 s a pulse of 0.05 s on port 1, every 0.2 s one on port 2, for 2.5 s of adapter time; a
    // record whose time passed the next wrap of the tick counter carries the wrap.
    QByteArray stream = State(0x00, 0);
    // Adapter time at the last wrap of the tick counter; ticks are counted from here.
    double base = 0.0;
    for (int tenth = 1; tenth <= 25; ++tenth) {
        for (int half = 0; half < 2; ++half) {
            const double at = tenth * 0.1 + half * 0.05;
            // 0.196608 s is the counter's full span. Steps of 0.05 s are shorter than that, so one
            // wrap per record is enough.
            const bool wraps = at - base >= 0.196608;
            if (wraps)
                base += 0.196608;
            // The first half of a step raises port 1's bit, and port 2's as well on even steps;
            // the second half clears both. A pulse is therefore two records but one count.
            const int inputs = half == 0 ? (0x02 | (tenth % 2 == 0 ? 0x04 : 0)) : 0;
            // At the second step the time 0.2 passes the span: the base becomes 0.196608, and the
            // remaining 0.003392 s round to 1131 ticks in a record that carries the wrap flag.
            stream += State((wraps ? 0x10 : 0) | inputs, int(std::lround((at - base) / 0.000003)));
        }
    }
    AdapterStreamDecoder::Decode(
        2055, record, reinterpret_cast<const uint8_t*>(stream.constData()), stream.size(), sink);
    // Of 25 and 12 pulses, 20 and 10 are delivered. The rest belong to a third second that the
    // stream does not complete.
    EXPECT_EQ(sink.mLines, (QStringList { "count 1 10", "count 2 5", "count 1 10", "count 2 5" }));
}

class AdapterSetUp : public DigitalTiming
{
protected:
    // The sensor commands the host was sent from here on, as "value/width".
    QStringList Commands()
    {
        // Reading uses the commands up: the mark moves to the end, so the next call returns those
        // sent since. A call with its result ignored discards the traffic of the set-up.
        const QStringList commands = mBus->SensorCommands().mid(mCommandsSeen);
        mCommandsSeen = mBus->SensorCommands().size();
        return commands;
    }
    QString LastCommand()
    {
        // This goes through Commands(), so the commands before the last are used up too.
        const QStringList commands = Commands();
        return commands.isEmpty() ? QString() : commands.last();
    }

    int mCommandsSeen = 0;
};

TEST_F(AdapterSetUp, EachAdapterIsToldWhichPortsCountAndWhichReportEdges)
{
    OrvikSensor* gate = PlugAdapter(0, GateAdapter);
    ASSERT_NE(gate, nullptr);
    PlaceOnPort(0, Counter);
    PlaceOnPort(2, Counter);
    Commands();
    ASSERT_TRUE(Adapters()->PrepareSampling());
    // 5 + the counting ports 0 and 2 (0x10, 0x40) + port 2 free of sensors and timers (0x100).
    EXPECT_EQ(LastCommand(), QStringLiteral("341/2"));
    // The two counting ports add a byte each to the 16 of a packet without counts, and the
    // sensor's frame size has to follow.
    EXPECT_EQ(Adapters()->GetRecords()[0].mPacketSize, 18);
    EXPECT_EQ(gate->GetFrameSize(), 18);
    Port(3)->SetProbeType(Photogate);
    Korvel::ICustomTimer* timer = Digital()->CreateCustomTimer(QString());
    // The timer makes Port(1) an edge port, which takes the 0x100 of the first command away again;
    // 0x55 + 0x200 is 597.
    timer->AddChannelTest(Port(1), OrvikTimerEvent::Blocked);
    Adapters()->PrepareSampling();
    EXPECT_EQ(LastCommand(), QStringLiteral("597/2")) << "0x55 + a probe on the fourth port (0x200)";

    OrvikSensor* state = PlugAdapter(1, StateAdapter);
    ASSERT_NE(state, nullptr);
    Adapters()->PrepareSampling();
    EXPECT_EQ(Commands().last(), QStringLiteral("1/2"));
    // Port numbers run on across the adapters: 5 and 7 belong to the one in the second place.
    // Their counter and probe raise its command from 1 to 7.
    PlaceOnPort(5, Counter);
    Port(7)->SetProbeType(Photogate);
    Adapters()->PrepareSampling();
    EXPECT_EQ(LastCommand(), QStringLiteral("7/2"));
}

TEST_F(AdapterSetUp, TheTwoPortAdaptersModesComeFromTheSensorOnTheFirstPort)
{
    PlugAdapter(0, TimingAdapter);
    PlugAdapter(1, TwoPortAdapter);
    Commands();
    Adapters()->PrepareSampling();
    // Two adapters are plugged in, but the list holds a single command.
    EXPECT_EQ(Commands(), QStringList { "1/1" }) << "the 1128 is sent nothing";
    EXPECT_EQ(Adapters()->GetRecords()[0].mPacketSize, 7);
    PlaceOnPort(0, 1130);
    Adapters()->PrepareSampling();
    EXPECT_EQ(LastCommand(), QStringLiteral("2/1"));
    // The port has to be emptied before another sensor can take it.
    Adapters()->RemoveSensor(Port(0), false, false, nullptr);
    OrvikSensor* encoder = PlaceOnPort(0, 21131);
    ASSERT_NE(encoder, nullptr);
    Adapters()->PrepareSampling();
    EXPECT_EQ(LastCommand(), QStringLiteral("3/1"));
    // The same encoder at another resolution needs another mode, and the next PrepareSampling
    // picks up the change.
    encoder->SetResolution(1440);
    Adapters()->PrepareSampling();
    EXPECT_EQ(LastCommand(), QStringLiteral("4/1"));
}

TEST_F(AdapterSetUp, EveryCountingPortMakesASampleOfAtLeastOnePacket)
{
    OrvikSensor* adapter = PlugAdapter(0, TwoPortAdapter);
    OrvikSensor* counter = PlaceOnPort(0, Counter);
    ASSERT_TRUE(adapter && counter);
    // An adapter on a host without a USB or Bluetooth LE link keeps 2 ms, whatever is asked.
    adapter->SetSamplePeriod(0.5);
    EXPECT_DOUBLE_EQ(adapter->GetSamplePeriod(true), 0.002);
    // Every ordered comparison with NaN is false, so a limit written as a plain comparison can let
    // it through; this case pins the result to 1.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The count is the sensor's period divided by the packet period of 0.002 s: 0.01 gives 5, and
    // 0.001 would give a half and is raised to 1. Huge and infinite periods stop at the largest
    // int32_t, since converting a double beyond that range is undefined in C++.
    const struct
    {
        double period;
        int packets;
    } cases[] = {
        { 1.0, 500 },
        { 0.01, 5 },
        { 0.002, 1 },
        { 0.001, 1 },
        { 0.0, 1 },
        { -1.0, 1 },
        { nan, 1 },
        { std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max() },
        { 1e300, std::numeric_limits<int32_t>::max() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        counter->SetSamplePeriods(c.period);
        Adapters()->PrepareSampling();
        EXPECT_EQ(Adapters()->GetRecords()[0].mPorts[0].mPacketsPerSample, c.packets);
    }
}

TEST_F(AdapterSetUp, BlocksReachTheCountersAndTheTimersAndAnOverflowStopsOnce)
{
    OrvikSensor* adapter = PlugAdapter(0, TwoPortAdapter);
    OrvikSensor* counter = PlaceOnPort(0, Counter);
    ASSERT_TRUE(adapter && counter);
    // This equals the packet period, so each packet makes a sample and the counter ends on the
    // last count, 5, not on a sum.
    counter->SetSamplePeriods(0.002);
    Korvel::ICustomTimer* timer = Digital()->CreateCustomTimer(QString());
    timer->AddChannelTest(Port(1), OrvikTimerEvent::Blocked);
    timer->AddChannelTest(Port(1), OrvikTimerEvent::Unblocked);
    Adapters()->PrepareSampling();
    // The timers belong to a sensor of their own, which is reset separately from the adapters'
    // preparation.
    Digital()->GetCustomTimerSensor()->ResetForSampling();
    // Port 1's bit clears (blocked) at 2 ms and sets again at 3 ms; port 0 counts 0, 4 and 5.
    const QByteArray block = TwoPort(0, 2) + TwoPort(1000, 0, 0, 4) + TwoPort(1500, 2, 0, 5);
    EXPECT_TRUE(TolvaneDigitalInterface::TakeHostBlock(
        adapter, reinterpret_cast<const uint8_t*>(block.constData()), block.size()));
    EXPECT_DOUBLE_EQ(counter->FindMeasurementById(0)->GetMacro()->GetValue(), 5.0);
    // Stamps 1000 and 1500 in units of 2 µs are 2 ms and 3 ms, so blocked to unblocked takes 0.001
    // s.
    EXPECT_NEAR(MeasurementOf(timer)->GetMacro()->GetValue(), 0.001, 1e-12);
    EXPECT_FALSE(TolvaneDigitalInterface::TakeHostBlock(counter, nullptr, 0)) << "no adapter";
    // The sensor has the right type but was not plugged in: an adapter is known by the object, not
    // by its number. An empty block for a known adapter is still accepted.
    auto stranger = std::unique_ptr<OrvikSensor>(mHub->CreateSensor(TwoPortAdapter));
    EXPECT_FALSE(Adapters()->DecodeAdapterData(stranger.get(), nullptr, 0, false));
    EXPECT_TRUE(Adapters()->DecodeAdapterData(adapter, nullptr, 0, false));

    OrvikSensor* gate = PlugAdapter(1, GateAdapter);
    ASSERT_NE(gate, nullptr);
    Adapters()->PrepareSampling();
    // Drop what the log holds so far, so that the filter below sees the errors of this run.
    mLog->Take();
    // Overflows repeat within one packet and again in the next, yet the run reports one error.
    // PrepareSampling arms the report again for the following run.
    const QByteArray overflows
        = EventPacket({}, { { 0x20, 0 }, { 0x21, 0 } }) + EventPacket({}, { { 0x20, 0 } });
    Adapters()->DecodeAdapterData(
        gate, reinterpret_cast<const uint8_t*>(overflows.constData()), overflows.size(), false);
    EXPECT_EQ(mLog->Take().filter(QStringLiteral("Error")), QStringList { "Error 3" });
    Adapters()->PrepareSampling();
    Adapters()->DecodeAdapterData(
        gate, reinterpret_cast<const uint8_t*>(overflows.constData()), overflows.size(), false);
    EXPECT_EQ(mLog->Take().filter(QStringLiteral("Error")), QStringList { "Error 3" }) << "once per run";
}

TEST_F(AdapterSetUp, ASingleReadingOfAPortSensorReadsItsAdaptersPacket)
{
    OrvikSensor* gate = PlugAdapter(0, GateAdapter);
    OrvikSensor* counter = PlaceOnPort(1, Counter);
    ASSERT_TRUE(gate && counter);
    counter->SetSamplePeriods(0.002);
    Adapters()->PrepareSampling();
    // One counting port makes 16 + 1 bytes, the size that the served memory has to have for the
    // reading to succeed.
    ASSERT_EQ(Adapters()->GetRecords()[0].mPacketSize, 17);
    mBus->ServeSensorMemory(0, EventPacket(Bytes({ 12 }), {}));
    EXPECT_DOUBLE_EQ(Adapters()->ReadSingleSample(counter->FindMeasurementById(0)), 12.0);
    EXPECT_EQ(mBus->MemoryReads(), 1);
    // Three bytes are too few for a packet of 17. The failure comes back as 0.0, which a caller
    // cannot tell from a count of zero.
    mBus->ServeSensorMemory(0, QByteArray(3, '\0'));
    EXPECT_DOUBLE_EQ(Adapters()->ReadSingleSample(counter->FindMeasurementById(0)), 0.0) << "the read failed";
    EXPECT_DOUBLE_EQ(Adapters()->ReadSingleSample(gate->FindMeasurementById(1)), 0.0) << "not on a port";
}

} // namespace

// Every pair the measurements publish, as "value@time".
class AdapterRunPairs : public ZEventHandlerHost
{
public:
    // The measurement publishes, as one whose sensor is connected does.
    void Listen(OrvikMeasurement* measurement)
    {
        measurement->SetActive(true);
        // The lookup creates an empty list, so a measurement that publishes nothing is still in
        // the map and takes part in the comparison.
        mPairs[measurement];
        measurement->NewDataEvent.AddHandler(ZTwoArgDelegate(this, &AdapterRunPairs::OnNewData));
    }
    void OnNewData(Korvel::IDataStreamProvider&, Korvel::ZNewDataEventArgs& arguments)
    {
        QStringList& pairs = mPairs[arguments.mMeasurement];
        // Seventeen significant digits are enough to tell any two doubles apart, so equal text
        // means equal values and not merely close ones.
        for (int32_t i = 0; i < arguments.mCount; ++i)
            pairs.append(QStringLiteral("%1@%2")
                             .arg(arguments.ValueAt(i), 0, 'g', 17)
                             .arg(arguments.TimeAt(i), 0, 'g', 17));
    }
    QMap<Korvel::IMeasurement*, QStringList> Take()
    {
        QMap<Korvel::IMeasurement*, QStringList> pairs = mPairs;
        // The lists are emptied but their keys stay, so each run returns the same set of
        // measurements.
        for (QStringList& list : mPairs)
            list.clear();
        return pairs;
    }
    QMap<Korvel::IMeasurement*, QStringList> mPairs;
};

// The edges of a stream go to the port sensors and the timers in blocks; a stream handed over at once
// gives them exactly what it gives unit by unit, also where a block ends between the edges of one
// record (three edges a record: the blocks of 64 and 256 edges end inside one) and where a count
// comes between edges.
TEST_F(AdapterSetUp, AStreamAtOnceGivesThePortSensorsAndTimersWhatItGivesUnitByUnit)
{
    OrvikSensor* adapter = PlugAdapter(0, StateAdapter);
    ASSERT_NE(adapter, nullptr);
    OrvikSensor* gate = PlaceOnPort(0, 21001);
    OrvikSensor* pendulum = PlaceOnPort(1, 21002);
    // A counting port reports no edges. With ports 0 to 2 left, a record that switches all four
    // gives three edges.
    OrvikSensor* counter = PlaceOnPort(3, Counter);
    ASSERT_TRUE(gate && pendulum && counter);
    Korvel::ICustomTimer* across = Digital()->CreateCustomTimer(QString());
    across->AddChannelTest(Port(0), OrvikTimerEvent::Blocked);
    across->AddChannelTest(Port(2), OrvikTimerEvent::Unblocked);
    Korvel::ICustomTimer* second = Digital()->CreateCustomTimer(QString());
    second->AddChannelTest(Port(1), OrvikTimerEvent::Unblocked);
    second->AddChannelTest(Port(1), OrvikTimerEvent::Blocked);
    AdapterRunPairs pairs;
    for (OrvikSensor* sensor : { gate, pendulum, counter, Digital()->GetCustomTimerSensor() }) {
        for (OrvikMeasurement* measurement : sensor->GetMeasurements(true))
            pairs.Listen(measurement);
    }
    // 400 records that switch ports 0 to 3 together, then a mixed run; a wrap every 50 records.
    QByteArray stream;
    for (int unit = 0; unit < 1200; ++unit) {
        const int inputs = unit < 400 ? (unit % 2 ? 0x0F : 0) : (unit * 7 + unit / 3) % 16;
        // The inputs stay below 16 and so cannot touch the wrap flag 0x10. The ticks reach 49 *
        // 1300 + 6 = 63706 at most, which fits the 16-bit field. Unit 400, for example, has inputs
        // 2933 % 16 = 5 and 1 tick.
        stream += State((unit % 50 == 49 ? 0x10 : 0) | inputs, (unit % 50) * 1300 + unit % 7);
    }
    // Not sampling, the hub holds back what measurements publish; the test wants it.
    const bool suppressed = OrvikMeasurement::IsDataSuppressed();
    // Each run has to start from the same state, or the results could differ for reasons other
    // than the block size. The pairs are emptied last, which drops anything published during the
    // preparation.
    const auto run = [&](int unitsAtOnce) {
        Adapters()->PrepareSampling();
        Digital()->GetCustomTimerSensor()->ResetForSampling();
        OrvikMeasurement::SetDataSuppressed(false);
        pairs.Take();
        const int bytes = unitsAtOnce * AdapterStreamDecoder::StateRecordBytes;
        // The block size is a multiple of the record size, so no record is cut; mid() shortens the
        // last block where the stream does not divide evenly.
        for (int at = 0; at < stream.size(); at += bytes) {
            const QByteArray block = stream.mid(at, bytes);
            EXPECT_TRUE(Adapters()->DecodeAdapterData(
                adapter, reinterpret_cast<const uint8_t*>(block.constData()), block.size(), false));
        }
        return pairs.Take();
    };
    const QMap<Korvel::IMeasurement*, QStringList> unitByUnit = run(1);
    const auto published
        = [&](Korvel::IMeasurement* measurement) { return unitByUnit.value(measurement).size(); };
    // These minimums make sure that the comparison below does not pass on empty lists.
    EXPECT_GT(published(across->GetMeasurement()), 100);
    EXPECT_GT(published(second->GetMeasurement()), 100);
    EXPECT_GT(published(gate->FindMeasurementById(0)), 100);
    EXPECT_GT(published(counter->FindMeasurementById(0)), 2);
    // The stream's size in bytes, taken as a number of units, exceeds the 1200 records and so
    // gives one single block. In the first part 85 records hold up to 255 edges and 86 up to 258,
    // just below and just above a block of 256.
    for (int unitsAtOnce : { int(stream.size()), 85, 86, 333 }) {
        SCOPED_TRACE(unitsAtOnce);
        const QMap<Korvel::IMeasurement*, QStringList> atOnce = run(unitsAtOnce);
        for (auto it = unitByUnit.cbegin(); it != unitByUnit.cend(); ++it)
            EXPECT_EQ(atOnce.value(it.key()), it.value()) << it.key()->GetName().toStdString();
    }
    OrvikMeasurement::SetDataSuppressed(suppressed);
}
