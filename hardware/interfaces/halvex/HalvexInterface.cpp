/*
 * Turns the device's received bytes into sensor samples and digital edge events. DecodeReceived
 * marks a pending trigger as found and passes the bytes to DecodeStream, whose decoder calls
 * HandleRecord for each record. Frames and counter values go to the subclass, while digital
 * changes and overflows are dealt with here. Analog values collect in mRows, one list per scan
 * entry, and FlushRows delivers them at the end of the read or at an overflow. ResetStream must
 * run before a new run, or old input states and a partial record would carry over.
 */
#include "hardware/interfaces/halvex/HalvexInterface.h"

#include "hardware/interfaces/halvex/HalvexChannels.h"
#include "hardware/macros/OrvikTimerEvent.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikTriggerState.h"

#include <algorithm>

HalvexInterface::HalvexInterface(int firstDigital, int digitalInputs)
    : mFirstDigital(firstDigital)
    , mDigitalInputs(digitalInputs)
{
}

HalvexInterface::~HalvexInterface() = default;

bool HalvexInterface::IsInUse()
{
    return true;
}

double HalvexInterface::CoerceSampleRate(OrvikSensor* sensor, double period, bool)
{
    // The burst flag plays no part in the rounding.
    return RoundSamplePeriod(sensor, period);
}

OrvikSensor* HalvexInterface::SensorOnChannel(int channel) const
{
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    // A channel number out of range gives null, so callers can loop over fixed channel numbers
    // before the channels exist.
    return channel >= 0 && channel < channels.size() ? channels[channel]->GetOrvikSensor() : nullptr;
}

void HalvexInterface::ResetStream()
{
    // 15 sets all four state bits, so the first change record shows an edge for every input that
    // is then low.
    mDigitalState = 15;
    mDecoder.Reset();
}

void HalvexInterface::DecodeReceived(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    OrvikTriggerState* trigger = LiveTriggerState();
    // mTriggerFound makes this happen once per capture; later reads leave the trigger time alone.
    if (trigger && trigger->mTriggerMeasurement && trigger->mDeviceTriggered && !trigger->mTriggerFound) {
        trigger->mTriggerFound = true;
        trigger->mTriggerTime = 0.0;
    }
    DecodeStream(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
}

void HalvexInterface::DecodeStream(const quint8* data, int length)
{
    // The lists must match the scan before the first frame is handled, since FlushRows pairs them
    // with the scan entries by index.
    mRows.resize(mScan.size());
    mDecoder.Feed(
        data, length, [this](const HalvexStreamDecoder::Record& record) { return HandleRecord(record); });
    FlushRows();
}

void HalvexInterface::FlushRows()
{
    // A sensor decodes the rows of a whole read at once.
    for (int entry = 0; entry < mRows.size() && entry < mScan.size(); ++entry) {
        std::vector<double>& rows = mRows[entry];
        if (!rows.empty())
            HalvexChannels::DeliverDoubles(mScan[entry].mSensor, rows.data(), int(rows.size()), mSingleRead);
        // Without the clear, the next flush would deliver the same rows again. It also makes the
        // flush at the end of DecodeStream harmless after an overflow has already flushed.
        rows.clear();
    }
}

bool HalvexInterface::HandleRecord(const HalvexStreamDecoder::Record& record)
{
    switch (record.mKind) {
    case HalvexStreamDecoder::Kind::Frame:
        HandleFrame(record);
        return true;
    case HalvexStreamDecoder::Kind::DigitalChange:
        HandleDigitalChange(record);
        return true;
    case HalvexStreamDecoder::Kind::CounterValue:
        HandleCounterValue(record);
        return true;
    case HalvexStreamDecoder::Kind::Overflow:
        // Only an overflow can return false, which ends the feed and discards the bytes still
        // buffered.
        return HandleOverflow();
    }
    return true;
}

void HalvexInterface::DecodeCounters(const HalvexStreamDecoder::Record& record, int first, bool zeroStarts)
{
    for (int counter = 0; counter < mCounters.size() && first + counter < record.mCount; ++counter) {
        OrvikSensor* sensor = mCounters[counter];
        const qint16 word = record.mValues[first + counter];
        if (counter + 1 < mCounters.size() && mCounters[counter + 1] == sensor
            && first + counter + 1 < record.mCount) {
            // Both words are widened before the subtraction, so 32767 - (-32768) gives 65535
            // instead of wrapping. Words of 120 and 20 deliver 100, and a negative difference
            // keeps its two's complement bits. The extra step of the counter then skips the second
            // entry of the pair.
            const qint32 difference = qint32(word) - qint32(record.mValues[first + counter + 1]);
            HalvexChannels::DeliverWord(sensor, quint32(difference), 4, mSingleRead);
            ++counter;
        } else if (!zeroStarts || sensor->GetSampleCount() != 0) {
            HalvexChannels::DeliverWord(sensor, quint16(word), 2, mSingleRead);
        } else {
            // The first count of a run only sets the counter's start.
            sensor->SetSampleCount(1);
        }
    }
}

void HalvexInterface::HandleDigitalChange(const HalvexStreamDecoder::Record& record)
{
    const int states = record.mHead & 0x0F;
    const int changed = states ^ mDigitalState;
    // The new states are stored before the hub is checked, so a change that can't be reported
    // still counts as the base for the next one. With 15 stored and 13 received, the changed bits
    // are 2, so input 1 went low.
    mDigitalState = states;
    OrvikHardware* hub = LiveHardwareHub();
    if (!hub)
        return;
    for (int input = 0; input < mDigitalInputs; ++input) {
        if (!(changed & (1 << input)) || !ReportsEdges(input))
            continue;
        OrvikTimerEvent event;
        // The word counts 100 us steps, so 25000 becomes 2.5 seconds.
        event.mTime = record.mWord / 10000.0;
        event.mChannel = GetOrvikChannels().value(mFirstDigital + input);
        event.mKind = (states & (1 << input)) ? OrvikTimerEvent::Unblocked : OrvikTimerEvent::Blocked;
        hub->GetDigitalInterface()->DispatchDigitalEvent(event);
    }
}

bool HalvexInterface::HandleOverflow()
{
    // Rows gathered before the overflow are delivered first, so the sensors have them before the
    // capture is marked complete or the run is stopped.
    FlushRows();
    OrvikTriggerState* trigger = LiveTriggerState();
    if (trigger && trigger->mTriggerMeasurement) {
        // The device's buffer filled after the trigger: the capture is complete.
        for (const ScanEntry& entry : qAsConst(mScan))
            entry.mSensor->SetFrameDataReceived(true);
        // A triggered capture ends here without an error and without a call to StopSampling.
        return false;
    }
    HalvexChannels::RaiseOverflow(GetType(), OverflowText());
    StopSampling();
    return false;
}
