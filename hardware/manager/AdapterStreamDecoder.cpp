#include "hardware/manager/AdapterStreamDecoder.h"

#include "hardware/manager/AdapterRecord.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace {

constexpr int EventPacketAdapter = 266;
constexpr int StateRecordAdapter = 2055;
constexpr int TwoPortAdapter = 1128;
constexpr int TwoPortTimingAdapter = 1129;
constexpr int EventPacketPorts = 4;
constexpr int StateRecordPorts = 4;
constexpr int TwoPortPorts = 2;
constexpr int EventRecordBytes = 3;

// Event packets: flags of an event record, and the tick of a time-base record.
constexpr uint8_t OverflowFlag = 0x20;
constexpr uint8_t TimeBaseFlag = 0x10;
constexpr uint8_t EdgeFlag = 0x02;
constexpr uint8_t RisingFlag = 0x01;
constexpr double TimeBaseTick = 0.065536;
constexpr double MicrosecondsPerSecond = 1000000.0;

// State records: a wrap of the 16-bit counter of 3 µs ticks.
constexpr uint8_t WrapFlag = 0x10;
constexpr double StateTick = 0.000003;
constexpr double StateWrap = 0.196608;
constexpr double CountReportInterval = 1.0;

// Two-port records: stamps of 2 µs in signed 32 bits.
constexpr double StampsPerSecond = 500000.0;
constexpr int64_t StampRange = int64_t(1) << 32;

// Edges gathered before they go to the sink at once.
constexpr int RunEdges = 256;

OrvikTimerEvent MakeEdge(int port, double time, int32_t detail, int type)
{
    OrvikTimerEvent edge;
    edge.mTime = time;
    edge.mCount = detail;
    edge.mKind = uint8_t(type);
    edge.mPort = uint8_t(port);
    return edge;
}

} // namespace

// The sink as the decoders see it: edges gather in runs that go over at once, and whatever else the
// sink is told first takes the run before it, so the sink meets the stream in its order.
class AdapterStreamDecoder::EdgeRun
{
public:
    explicit EdgeRun(Sink& sink)
        : mSink(sink)
    {
    }
    EdgeRun(const EdgeRun&) = delete;
    EdgeRun& operator=(const EdgeRun&) = delete;

    void Edge(int port, double time, int32_t detail, uint8_t type)
    {
        mEdges[mCount++] = MakeEdge(port, time, detail, type);
        if (mCount == int(mEdges.size()))
            HandOver();
    }
    void HandOver()
    {
        if (mCount > 0)
            mSink.Edges(mEdges.data(), mCount);
        mCount = 0;
    }
    // Edges a decoder gathered itself, after those gathered here.
    void HandOver(OrvikTimerEvent* edges, int count)
    {
        HandOver();
        if (count > 0)
            mSink.Edges(edges, count);
    }
    bool PortHoldsSensor(int port) { return mSink.PortHoldsSensor(port); }
    void DeliverCount(int port, int32_t count)
    {
        HandOver();
        mSink.DeliverCount(port, count);
    }
    void Overflow()
    {
        HandOver();
        mSink.Overflow();
    }
    bool TakesStamps() { return mSink.TakesStamps(); }
    void Stamp(const uint8_t* stamp)
    {
        HandOver();
        mSink.Stamp(stamp);
    }

private:
    Sink& mSink;
    std::array<OrvikTimerEvent, RunEdges> mEdges;
    int mCount = 0;
};

void AdapterStreamDecoder::Decode(
    int adapterId, AdapterRecord& record, const uint8_t* data, int length, Sink& sink)
{
    if (!data || length <= 0)
        return;
    EdgeRun run(sink);
    switch (adapterId) {
    case EventPacketAdapter:
        DecodeEventPackets(record, data, length, run);
        break;
    case StateRecordAdapter:
        DecodeStateRecords(record, data, length, run);
        break;
    case TwoPortAdapter:
    case TwoPortTimingAdapter:
        DecodeTwoPortRecords(record, data, length, run);
        break;
    default:
        break;
    }
    run.HandOver();
}

void AdapterStreamDecoder::AddPacketCount(
    AdapterRecord::PortState& state, int port, int32_t count, EdgeRun& sink)
{
    if (!sink.PortHoldsSensor(port))
        return;
    state.mCount += count;
    if (++state.mPacketsSoFar < state.mPacketsPerSample)
        return;
    sink.DeliverCount(port, state.mCount);
    state.mCount = 0;
    state.mPacketsSoFar = 0;
}

void AdapterStreamDecoder::DecodeEventPackets(
    AdapterRecord& record, const uint8_t* data, int length, EdgeRun& sink)
{
    const int packetBytes = record.mPacketSize;
    if (record.mPorts.size() != EventPacketPorts || packetBytes <= 0 || length < packetBytes)
        return;
    if (record.mPreviousState == -1)
        record.mPreviousState = data[0] & 0x0F;
    // The port states are taken once: nothing the sink does changes the list.
    AdapterRecord::PortState* states = record.mPorts.data();
    int counting = 0;
    // Bit n: port n counts, its edges are not passed on.
    uint32_t countingPorts = 0;
    for (int port = 0; port < EventPacketPorts; ++port) {
        counting += states[port].mCounting ? 1 : 0;
        countingPorts |= states[port].mCounting ? 1u << port : 0u;
    }
    // A set-up whose records would not fit the packet reads only those that do.
    const int events
        = std::max(0, std::min(record.mEventsPerPacket, (packetBytes - 1 - counting) / EventRecordBytes));
    if (1 + counting > packetBytes)
        return;
    // The time base and the edges in locals, which the sink's writes cannot reach.
    double timeBase = record.mTimeBase;
    std::array<OrvikTimerEvent, RunEdges> run;
    int gathered = 0;
    for (const uint8_t* packet = data; packet + packetBytes <= data + length; packet += packetBytes) {
        const uint8_t* at = packet + 1;
        if (counting > 0) {
            sink.HandOver(run.data(), gathered);
            gathered = 0;
        }
        for (int port = 0; counting > 0 && port < EventPacketPorts; ++port) {
            if (states[port].mCounting)
                AddPacketCount(states[port], port, *at++, sink);
        }
        for (int event = 0; event < events; ++event, at += EventRecordBytes) {
            const uint8_t flags = at[0];
            const uint16_t value = qFromLittleEndian<quint16>(at + 1);
            if (flags & OverflowFlag) {
                sink.HandOver(run.data(), gathered);
                gathered = 0;
                sink.Overflow();
            }
            if (flags & TimeBaseFlag) {
                timeBase = value * TimeBaseTick;
            } else if (flags & EdgeFlag) {
                const int port = (flags >> 2) & 3;
                if (!((countingPorts >> port) & 1))
                    run[gathered++] = MakeEdge(
                        port, value / MicrosecondsPerSecond + timeBase, 0, (flags & RisingFlag) ? 1 : 2);
                if (gathered == int(run.size())) {
                    sink.HandOver(run.data(), gathered);
                    gathered = 0;
                }
            }
        }
    }
    sink.HandOver(run.data(), gathered);
    record.mTimeBase = timeBase;
}

void AdapterStreamDecoder::DecodeStateRecords(
    AdapterRecord& record, const uint8_t* data, int length, EdgeRun& sink)
{
    if (length < StateRecordBytes)
        return;
    if (record.mPreviousState == -1)
        record.mPreviousState = qFromLittleEndian<quint16>(data);
    const int ports = std::min(StateRecordPorts, record.mPorts.size());
    AdapterRecord::PortState* states = record.mPorts.data();
    bool counting = false;
    for (int port = 0; port < ports; ++port)
        counting = counting || states[port].mCounting;
    // The decoding state and the edges in locals, which the sink's writes cannot reach; back in the
    // record at the end.
    double timeBase = record.mTimeBase;
    int32_t previous = record.mPreviousState;
    std::array<OrvikTimerEvent, RunEdges> run;
    int gathered = 0;
    for (const uint8_t* unit = data; unit + StateRecordBytes <= data + length; unit += StateRecordBytes) {
        const uint8_t flags = unit[0];
        if (flags & WrapFlag)
            timeBase += StateWrap;
        const int32_t state = flags & 0x0F;
        const int32_t changed = state ^ previous;
        previous = state;
        const double time = qFromLittleEndian<quint16>(unit + 1) * StateTick + timeBase;
        // The changed ports in order, lowest first.
        for (int32_t bits = changed & ((1 << ports) - 1); bits != 0; bits &= bits - 1) {
            const int port = __builtin_ctz(uint32_t(bits));
            const int32_t bit = 1 << port;
            if (!states[port].mCounting)
                run[gathered++] = MakeEdge(port, time, 0, (state & bit) ? 1 : 2);
            else if (state & bit)
                ++states[port].mCount;
        }
        for (int port = 0; counting && port < ports; ++port) {
            AdapterRecord::PortState& counter = states[port];
            if (!counter.mCounting || !sink.PortHoldsSensor(port)
                || time - counter.mLastCountReport < CountReportInterval)
                continue;
            sink.HandOver(run.data(), gathered);
            gathered = 0;
            sink.DeliverCount(port, counter.mCount);
            counter.mCount = 0;
            counter.mLastCountReport += CountReportInterval;
        }
        if (gathered + StateRecordPorts > int(run.size())) {
            sink.HandOver(run.data(), gathered);
            gathered = 0;
        }
    }
    sink.HandOver(run.data(), gathered);
    record.mTimeBase = timeBase;
    record.mPreviousState = previous;
}

void AdapterStreamDecoder::DecodeTwoPortRecords(
    AdapterRecord& record, const uint8_t* data, int length, EdgeRun& sink)
{
    if (length < TwoPortRecordBytes)
        return;
    if (record.mPreviousState == -1)
        record.mPreviousState = data[4] & 3;
    const bool stamps = sink.TakesStamps();
    const int ports = std::min(TwoPortPorts, record.mPorts.size());
    AdapterRecord::PortState* states = record.mPorts.data();
    int32_t counting = 0;
    for (int port = 0; port < ports; ++port)
        counting |= states[port].mCounting ? 1 << port : 0;
    const int32_t portBits = (1 << ports) - 1;
    // The stamp state in locals, which the sink's writes cannot reach; back in the record at the end.
    bool hasStamp = record.mHasStamp;
    int64_t lastStamp = record.mLastStamp;
    int64_t wraps = record.mStampWraps;
    int32_t previous = record.mPreviousState;
    const uint8_t* unit = data;
    // The signed stamp turns negative after 71.6 minutes: a fall of more than half its range carries
    // the time on.
    const auto timeOf = [&hasStamp, &lastStamp, &wraps](const uint8_t* record) {
        const int64_t stamp = qFromLittleEndian<qint32>(record);
        if (hasStamp && stamp < lastStamp - StampRange / 2)
            ++wraps;
        hasStamp = true;
        lastStamp = stamp;
        return double(stamp + wraps * StampRange) / StampsPerSecond;
    };
    if (!stamps && counting == 0) {
        // Edges only: gathered here in runs, the loop's state in registers.
        std::array<OrvikTimerEvent, RunEdges> run;
        int gathered = 0;
        for (; unit + TwoPortRecordBytes <= data + length; unit += TwoPortRecordBytes) {
            const double time = timeOf(unit);
            const int32_t state = unit[4];
            const int32_t edges = (state ^ previous) & portBits;
            if (edges & 1)
                run[gathered++] = MakeEdge(0, time, unit[6], (state & 1) ? 2 : 1);
            if (edges & 2)
                run[gathered++] = MakeEdge(1, time, unit[5], (state & 2) ? 2 : 1);
            previous = state;
            if (gathered + TwoPortPorts > int(run.size())) {
                sink.HandOver(run.data(), gathered);
                gathered = 0;
            }
        }
        sink.HandOver(run.data(), gathered);
    }
    for (; unit + TwoPortRecordBytes <= data + length; unit += TwoPortRecordBytes) {
        if (stamps) {
            sink.Stamp(unit);
            continue;
        }
        const double time = timeOf(unit);
        const int32_t state = unit[4];
        const int32_t edges = (state ^ previous) & portBits & ~counting;
        for (int port = 0; (edges | counting) >> port; ++port) {
            const int32_t bit = 1 << port;
            const int32_t detail = unit[6 - port];
            if (edges & bit)
                sink.Edge(port, time, detail, (state & bit) ? 2 : 1);
            if (counting & bit)
                AddPacketCount(states[port], port, detail, sink);
        }
        previous = state;
    }
    record.mHasStamp = hasStamp;
    record.mLastStamp = lastStamp;
    record.mStampWraps = wraps;
    record.mPreviousState = previous;
}
