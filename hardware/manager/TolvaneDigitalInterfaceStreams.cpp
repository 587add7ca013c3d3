/*
 * Sets up the digital adapters for a run and turns their byte blocks into timer events and counts.
 * PrepareSampling clears each record's decoding state and lets PrepareRecord work out the packet
 * layout and send the adapter its mode. Blocks then arrive through TakeHostBlock, or through
 * ReadSingleSample for one reading, and both end in DecodeAdapterData. That hands the block, the
 * record and a short-lived AdapterPortSink to the stream decoder, and the sink passes edges to the
 * digital interface and counts and stamps to the sensors on the ports. The record carries the
 * state from one block to the next, so preparation has to come before decoding.
 */
#include "hardware/manager/TolvaneDigitalInterface.h"

#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/macros/OrvikTimerEvent.h"
#include "hardware/manager/AdapterStreamDecoder.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDebug>
#include <QThread>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

// The adapters' configuration before a run and the decoding of their streams.

namespace {

constexpr int EventAdapter = 266;
constexpr int StateAdapter = 2055;
constexpr int TimingAdapter = 1129;
constexpr int EventPacketBase = 16;
constexpr int EventsPerEventPacket = 5;
constexpr int TwoPortPacketBytes = 7;
// The flag word can be built with OR because its parts do not overlap: the base takes bits 0 and
// 2, the counting ports bits 4 to 7, and the next two flags bits 9 and 8.
constexpr int EventFlagsBase = 5;
constexpr int FourthPortFlag = 1 << 9;
constexpr int SecondPortFreeFlag = 1 << 8;
// The state adapter's modes add up to four distinct values: 1 or 3 for the second port, plus 4
// when the fourth port is occupied, so 1, 3, 5 or 7.
constexpr int StateModeBase = 1;
constexpr int StateSecondPortMode = 3;
constexpr int StateFourthPortMode = 4;
constexpr int AdapterOverflowError = 3;
constexpr int MostSingleSampleBytes = 32;
constexpr unsigned long SettleMs = 20;

// Timing sensors on the first port of the two-port adapter and the modes they ask of it.
bool IsMotionTimerId(int id)
{
    return id == 1130 || id == 21130 || id == 23012 || id == 2048;
}

bool IsRotaryTimerId(int id)
{
    return id == 1131 || id == 21131 || id == 23013 || id == 2047;
}

// The sensors that take the two-port adapter's time stamps as their own samples.
bool TakesAdapterStamps(int id)
{
    // Narrower than the two timer lists above: 1130, 2048, 1131 and 2047 select an adapter mode
    // but do not receive its stamps.
    return id == 21130 || id == 23012 || id == 21131 || id == 23013;
}

// The adapter packets that make one sample of the counting sensor: at least one, also for periods that
// are not positive or shorter than the adapter's.
int32_t PacketsPerSample(double sensorPeriod, double adapterPeriod)
{
    const double packets = sensorPeriod / adapterPeriod;
    // The negated comparisons also catch NaN, and the period tests reject a quotient made by
    // dividing by zero. A sensor period of 0.25 with an adapter period of 0.1 gives 2.5, cut to 2
    // packets.
    if (!(sensorPeriod > 0.0) || !(adapterPeriod > 0.0) || !(packets >= 1.0))
        return 1;
    // Converting a double beyond the int32_t range is undefined, so large quotients are capped
    // first.
    return packets >= double(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                  : int32_t(packets);
}

// What the ports of one adapter receive while its stream is decoded. The decoder's runs of edges go to
// the digital interface at once, each given its port's channel.
class AdapterPortSink : public AdapterStreamDecoder::Sink
{
public:
    // The record's ports must all lie in the channel list, because the channels are indexed
    // without a further test; DecodeAdapterData checks HasAllPorts before it builds a sink.
    AdapterPortSink(TolvaneDigitalInterface& adapters, AdapterRecord& record, bool singleReading)
        : mAdapters(adapters)
        , mRecord(record)
        , mSingleReading(singleReading)
    {
        // Without a hub the digital interface stays null: edges are then dropped, while counts and
        // stamps still reach their sensors.
        if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
            mDigital = hub->GetDigitalInterface();
        const QVector<OrvikInterfaceChannel*>& channels = mAdapters.GetOrvikChannels();
        // A two-port record fills the first two entries and leaves the other two null.
        const int ports = std::min(int(mChannels.size()), mRecord.mPorts.size());
        for (int port = 0; port < ports; ++port) {
            mChannels[port] = channels[mRecord.mFirst + port];
            mSources[port] = mChannels[port];
        }
    }
    AdapterPortSink(const AdapterPortSink&) = delete;
    AdapterPortSink& operator=(const AdapterPortSink&) = delete;

    // Wraps one edge as a run of one, so that it gets its channel in the same place as longer
    // runs.
    void Edge(int port, double time, int32_t detail, uint8_t type) override
    {
        OrvikTimerEvent edge;
        edge.mTime = time;
        edge.mCount = detail;
        edge.mKind = type;
        edge.mPort = uint8_t(port);
        Edges(&edge, 1);
    }
    void Edges(OrvikTimerEvent* edges, int count) override
    {
        if (!mDigital)
            return;
        // The channel is written into the caller's own events, looked up by the port number each
        // of them carries.
        for (int at = 0; at < count; ++at)
            edges[at].mChannel = Channel(edges[at].mPort);
        mDigital->DispatchDigitalEvents(edges, count, mSources.data(), int(mSources.size()));
    }
    bool PortHoldsSensor(int port) override { return Channel(port)->GetOrvikSensor() != nullptr; }
    void DeliverCount(int port, int32_t count) override
    {
        // The sensor gets the low 16 bits as two bytes, low byte first: a count of 300 (0x012C) is
        // sent as 0x2C, 0x01.
        const uint8_t sample[2] = { uint8_t(count & 0xFF), uint8_t((count >> 8) & 0xFF) };
        if (OrvikSensor* sensor = Channel(port)->GetOrvikSensor())
            sensor->DeliverRawSamples(sample, sizeof sample, mSingleReading);
    }
    void Overflow() override
    {
        // A stream failure is reported once per run.
        if (mRecord.mOverflowReported)
            return;
        // Set before sampling is stopped and the error raised, so an overflow met during either
        // returns early. PrepareSampling clears it for the next run.
        mRecord.mOverflowReported = true;
        qWarning("Kobri Gate hardware overflow error");
        mAdapters.StopSampling();
        RaiseHubEvent(&OrvikHardware::OnError, AdapterOverflowError, mAdapters.GetType(), true);
    }
    bool TakesStamps() override
    {
        OrvikSensor* first = Channel(0)->GetOrvikSensor();
        return first && TakesAdapterStamps(first->GetSensorID());
    }
    void Stamp(const uint8_t* stamp) override
    {
        // Needs TakesStamps to have returned true for this port, as the sensor is used here
        // without a null test.
        Channel(0)->GetOrvikSensor()->DeliverRawSamples(stamp, 4, mSingleReading);
    }

private:
    // The ports of an adapter, as the decoder numbers them; the record holds all of them.
    OrvikInterfaceChannel* Channel(int port) const { return mChannels[port]; }

    TolvaneDigitalInterface& mAdapters;
    // Refers to an element of the interface's record list, so that list must not be resized while
    // a sink exists.
    AdapterRecord& mRecord;
    const bool mSingleReading;
    OrvikDigitalInterface* mDigital = nullptr;
    std::array<OrvikInterfaceChannel*, 4> mChannels {};
    // The same, as the digital interface takes them.
    std::array<Korvel::IInterfaceChannel*, 4> mSources {};
};

} // namespace

bool TolvaneDigitalInterface::PrepareSampling()
{
    // One sensor can be held by several channels; the list makes sure it is reset once.
    QVector<OrvikSensor*> reset;
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        OrvikSensor* sensor = channel->GetOrvikSensor();
        if (sensor && !reset.contains(sensor)) {
            reset.append(sensor);
            sensor->ResetForSampling();
        }
    }
    for (AdapterRecord& record : mRecords) {
        // Everything the decoder keeps between blocks is cleared together, so a new run does not
        // go on from the previous run's last stamp, wrap count or time base.
        record.mPreviousState = -1;
        record.mTimeBase = 0.0;
        record.mHasStamp = false;
        record.mLastStamp = 0;
        record.mStampWraps = 0;
        record.mOverflowReported = false;
        if (!HasAllPorts(record))
            return true;
        PrepareRecord(record);
    }
    return true;
}

void TolvaneDigitalInterface::PrepareRecord(AdapterRecord& record)
{
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    // A free record has no adapter and gets period 0.0, which PacketsPerSample turns into one
    // packet per sample.
    const double adapterPeriod = record.mAdapter ? record.mAdapter->GetSamplePeriod(true) : 0.0;
    int countingFlags = 0;
    int counting = 0;
    for (int port = 0; port < record.mPorts.size(); ++port) {
        OrvikSensor* sensor = channels[record.mFirst + port]->GetOrvikSensor();
        AdapterRecord::PortState& state = record.mPorts[port];
        state.mCounting = sensor && sensor->IsDigitalCounter();
        // A counting sensor with a period of 1.0 on an adapter with 0.25 makes one sample from 4
        // packets. Other ports pass 0.0 and get 1.
        state.mPacketsPerSample
            = PacketsPerSample(state.mCounting ? sensor->GetSamplePeriod(true) : 0.0, adapterPeriod);
        state.mCount = 0;
        state.mPacketsSoFar = 0;
        state.mLastCountReport = 0.0;
        if (state.mCounting) {
            // Port 0 sets bit 4 and port 3 sets bit 7; counting sensors on ports 0 and 2 give
            // 0x50.
            countingFlags |= 1 << (4 + port);
            ++counting;
        }
    }
    OrvikSensor* adapter = record.mAdapter;
    // The port states of a free record are now reset, and there is no adapter to send a command
    // to.
    if (!adapter)
        return;
    OrvikInterface* host = adapter->GetOrvikInterface();
    OrvikDigitalInterface* digital = OrvikHardware::AvailableInstance()
        ? OrvikHardware::AvailableInstance()->GetDigitalInterface()
        : nullptr;
    // Gives null for a port the record does not have, so the cases below can ask for the fourth
    // port of any adapter.
    const auto port
        = [&](int index) { return index < record.mPorts.size() ? channels[record.mFirst + index] : nullptr; };
    const auto holdsSensorOrProbe = [](OrvikInterfaceChannel* channel) {
        return channel && (channel->GetOrvikSensor() || channel->GetProbeType());
    };
    // A custom timer can use a port that holds no sensor, so the channel alone does not tell
    // whether the port is needed.
    const auto usedByTimer = [digital](OrvikInterfaceChannel* channel) {
        return channel && digital && digital->IsChannelUsedByCustomTimer(channel);
    };
    switch (adapter->GetSensorID()) {
    case TimingAdapter: {
        record.mEventsPerPacket = 1;
        record.mPacketSize = TwoPortPacketBytes;
        OrvikSensor* first = port(0) ? port(0)->GetOrvikSensor() : nullptr;
        const int id = first ? first->GetSensorID() : 0;
        // An empty first port or any other sensor keeps mode 1. A motion timer asks for 2, a
        // rotary timer for 3 up to a resolution of 360 and for 4 above it. The id is 0 without a
        // sensor, so the resolution is read only when there is one.
        int mode = 1;
        if (IsMotionTimerId(id))
            mode = 2;
        else if (IsRotaryTimerId(id))
            mode = first->GetResolution() <= 360 ? 3 : 4;
        if (host)
            host->SendSensorCommand(adapter, mode, 1);
        break;
    }
    case EventAdapter: {
        record.mEventsPerPacket = EventsPerEventPacket;
        // Each counting port adds one byte: two of them make a packet of 18 bytes.
        record.mPacketSize = EventPacketBase + counting;
        // With one counting sensor on port 0 and the other ports unused, the word becomes 5 + 16 +
        // 256 = 277.
        int flags = EventFlagsBase | countingFlags;
        if (holdsSensorOrProbe(port(3)))
            flags |= FourthPortFlag;
        if (port(1) && !port(1)->GetOrvikSensor() && !usedByTimer(port(1)))
            flags |= SecondPortFreeFlag;
        if (host)
            host->SendSensorCommand(adapter, flags, 2);
        // The packet length depends on the counting ports found above, so the adapter's frame size
        // has to be renewed at each preparation.
        adapter->SetFrameSize(record.mPacketSize);
        break;
    }
    case StateAdapter: {
        // A sensor or a custom timer on the second port gives 3, otherwise 1; an occupied fourth
        // port then raises these to 7 or 5.
        int mode = (port(1) && (port(1)->GetOrvikSensor() || usedByTimer(port(1)))) ? StateSecondPortMode
                                                                                    : StateModeBase;
        if (holdsSensorOrProbe(port(3)))
            mode += StateFourthPortMode;
        if (host)
            host->SendSensorCommand(adapter, mode, 2);
        break;
    }
    default:
        break;
    }
}

OrvikSensor* TolvaneDigitalInterface::FindTimingPartner(OrvikSensor* adapter) const
{
    if (!adapter || adapter->GetSensorID() != TimingAdapter)
        return nullptr;
    OrvikInterfaceChannel* first = GetPortChannel(adapter, 0);
    OrvikSensor* timer = first ? first->GetOrvikSensor() : nullptr;
    if (!timer || !(IsMotionTimerId(timer->GetSensorID()) || IsRotaryTimerId(timer->GetSensorID())))
        return nullptr;
    return timer;
}

bool TolvaneDigitalInterface::DecodeAdapterData(
    OrvikSensor* adapter, const uint8_t* data, int length, bool singleReading)
{
    const int index = IndexOfAdapter(adapter);
    // Guards the sink's unchecked channel lookups as well as the record index.
    if (index < 0 || !HasAllPorts(mRecords[index]))
        return false;
    // Taken by reference, because the decoder's progress has to persist until the adapter's next
    // block.
    AdapterRecord& record = mRecords[index];
    AdapterPortSink sink(*this, record, singleReading);
    AdapterStreamDecoder::Decode(adapter->GetSensorID(), record, data, length, sink);
    return true;
}

bool TolvaneDigitalInterface::TakeHostBlock(OrvikSensor* sensor, const uint8_t* data, int length)
{
    if (!sensor || !sensor->IsDigitalAdapter())
        return false;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // Without a hub or an adapter interface the block is dropped but still reported as taken, so
    // the host does not treat adapter packets as ordinary samples.
    if (TolvaneDigitalInterface* adapters = hub ? hub->FindTolvaneDigitalInterface() : nullptr)
        adapters->DecodeAdapterData(sensor, data, length, false);
    return true;
}

// Goes from the measurement's sensor to the adapter whose port it is on and to that adapter's
// host, reads one packet from the host and decodes it. The value then comes from the measurement's
// macro. A result of 0.0 also stands for a failed step.
double TolvaneDigitalInterface::ReadSingleSample(OrvikMeasurement* measurement)
{
    OrvikSensor* sensor = measurement ? measurement->GetOrvikSensor() : nullptr;
    OrvikSensor* adapter = FindPortAssignment(FindChannelOfSensor(sensor));
    OrvikInterface* host = adapter ? adapter->GetOrvikInterface() : nullptr;
    const int index = IndexOfAdapter(adapter);
    if (!host || index < 0)
        return 0.0;
    // The size must fit the fixed buffer. The sizes set in PrepareRecord do: 7 for the two-port
    // adapter, and at most 20 for the event adapter with four counting ports.
    const int bytes = mRecords[index].mPacketSize;
    if (bytes <= 0 || bytes > MostSingleSampleBytes)
        return 0.0;
    std::array<uint8_t, MostSingleSampleBytes> buffer {};
    if (!host->ReadSensorMemory(EffectiveHostChannel(mRecords[index]), bytes, buffer.data()))
        return 0.0;
    // Blocks the calling thread for 20 ms between the read and the decoding, for these two motion
    // timers alone.
    if (sensor->GetSensorID() == 21130 || sensor->GetSensorID() == 23012)
        QThread::msleep(SettleMs);
    DecodeAdapterData(adapter, buffer.data(), bytes, true);
    OrvikMeasurementMacro* macro = measurement->GetMacro();
    return macro ? macro->GetValue() : 0.0;
}
