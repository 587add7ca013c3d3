/*
 * Turns the device's byte stream into sensor samples, digital events and trigger state while a run
 * is active. A poll hands the device queue, or a memory buffer, to one block loop, which reads a
 * four-byte header, waits for the padded payload and dispatches on the block type. A header whose
 * payload has not fully arrived stays pending across polls, and the previous voltages, the minute
 * count and the first-block flag likewise carry over from block to block. Analog decoding relies
 * on the scan list matching the order in which the device sends its channels. Stream errors stop
 * the run before the hub hears of them, and a handler that returns false ends the poll.
 */
#include "hardware/interfaces/universal/RQ940Interface.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/interfaces/sensorbus/SensorBusTrigger.h"
#include "hardware/macros/OrvikTimerEvent.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/DigitalEventArgs.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "hardware/transports/usb/RQ940Device.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr quint8 BlockSignature = 0xC3;
// The header's length field has 16 bits, so the largest payload is 65535 bytes, which pads to
// exactly this size; a smaller buffer could be overrun.
constexpr int BlockBufferBytes = 65536;
constexpr int HoldBacklogBytes = 513;
constexpr qint64 PollBudgetMs = 100;
constexpr int DataReadError = 2;
constexpr int DataOverflowError = 3;
constexpr int MinuteMark = 15;
constexpr double BlockCodeScale = 1.0 / 16384.0;

qint64 MonotonicMs()
{
    return ZTimeSource::NowNs() / 1000000;
}

// The index counts 32-bit words, not bytes, and nothing is checked here: the caller must know that
// the payload holds 4 * (index + 1) bytes.
quint32 WordAt(const quint8* payload, int index)
{
    return qFromLittleEndian<quint32>(payload + 4 * index);
}

bool IsTwoChannelTiming(int id)
{
    return id == 1131 || id == 21131 || id == 23013 || id == 2047;
}

void DecodeDouble(OrvikSensor* sensor, double value)
{
    sensor->DeliverRawSamples(reinterpret_cast<const uint8_t*>(&value), sizeof value, false);
}

// The value is laid out low byte first, so passing 2 as the byte count hands over its low 16 bits
// whatever the host's byte order; the count must not exceed 4.
void DecodeWord(OrvikSensor* sensor, quint32 value, int bytes)
{
    quint8 data[4];
    qToLittleEndian<quint32>(value, data);
    sensor->DeliverRawSamples(data, bytes, false);
}

// The first-channel time of the two-channel timing sensors; main thread only.
quint32 gTimingFirstChannelTime = 0;
} // namespace

// The code runs against the voltage: 0 is the positive end of the span and 8192 its middle. With a
// half span of 10 V and no zero offset, code 4096 gives 10 - 4096 * 20 / 16384 = 5 V. Masking with
// 1 lets callers pass a scan position: even positions use the first zero offset, odd ones the
// second.
double RQ940Interface::ConverterVolts(double code, int converter) const
{
    const double half = HalfSpan();
    return half - code * 2.0 * half * BlockCodeScale - mZeroOffset[converter & 1];
}

double RQ940Interface::ScaleChannelValue(double volts, int channel) const
{
    // Channels 37 apart share a rule and, for the four gain inputs, the same gain entry: 4 and 41
    // both use mGain[0]. With a gain of 1, 3 V on either becomes 6.
    if (mIsRQ940) {
        if (InRange(channel, 4, 7))
            return volts * 2.0 / mGain[channel - 4];
        if (InRange(channel, 41, 44))
            return volts * 2.0 / mGain[channel - 41];
        if (channel == 11 || channel == 48)
            return volts * 1.5;
        if (channel == 14 || channel == 51)
            return volts / 3.413;
        return volts;
    }
    // On this model the paired channel numbers are 8 apart, and just the first two gain entries
    // are used.
    if (channel == 2 || channel == 3)
        return volts / mGain[channel - 2];
    if (channel == 10 || channel == 11)
        return volts / mGain[channel - 10];
    if (channel == 5 || channel == 13)
        return volts / 25.0;
    return volts;
}

void RQ940Interface::FailRun(int code)
{
    // Stopping comes before the event, so its handlers find the run already ended. It also happens
    // on a repeated failure, where the event itself is suppressed.
    StopSampling();
    if (mErrorRaised)
        return;
    mErrorRaised = true;
    if (OrvikHardware* hub = LiveHardwareHub()) {
        Korvel::ErrorEventArgs arguments(code, GetType(), true);
        hub->OnError.Raise(*hub, arguments);
    }
}

void RQ940Interface::PollForData()
{
    if (mSampling) {
        OrvikTriggerState* trigger = LiveTriggerState();
        QVector<OrvikSensor*> held;
        // With a large backlog the sensors are set to buffered for the whole drain, unless the
        // trigger state has its auxiliary flag set. The contains test matters because one sensor
        // can sit on several channels and should be listed once.
        if (mDevice->BytesQueued() >= HoldBacklogBytes && !(trigger && trigger->mAuxiliaryFlag)) {
            for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
                OrvikSensor* sensor = channel->GetOrvikSensor();
                if (sensor && !held.contains(sensor)) {
                    held.append(sensor);
                    sensor->SetBuffered(true);
                }
            }
        }
        RunBlockLoop([this] { return mDevice->BytesQueued(); },
            [this](quint8* buffer, int count) { return mDevice->ReadQueue(buffer, count); });
        // Released on every way out of the loop, errors too; a stop may have removed none of them.
        for (OrvikSensor* sensor : qAsConst(held))
            sensor->SetBuffered(false);
    }
    // Outside the sampling test, so the over-current state is also followed between runs, at the
    // limited rate.
    CheckOvercurrent(false);
}

void RQ940Interface::DecodeStream(const quint8* data, int length)
{
    // Decoded as during a run; an error still ends it.
    mSampling = true;
    // Both callbacks share this offset by reference: what one takes, the other no longer reports
    // as queued. Once the bytes run out, the loop still consults the real device's error flags.
    qint64 offset = 0;
    RunBlockLoop([&offset, length] { return qint64(length) - offset; },
        [&offset, data, length](quint8* buffer, int count) {
            const int taken = int(std::min<qint64>(count, length - offset));
            std::memcpy(buffer, data + offset, size_t(taken));
            offset += taken;
            return taken;
        });
}

void RQ940Interface::RunBlockLoop(
    const std::function<qint64()>& queued, const std::function<int(quint8*, int)>& take)
{
    if (mBlock.size() != size_t(BlockBufferBytes))
        mBlock.assign(BlockBufferBytes, 0);
    const qint64 start = MonotonicMs();
    while (mSampling) {
        // Zero can stand for "no header pending" because a valid header has the nonzero signature
        // in its low byte. A partly received header is left in the queue until all four bytes are
        // there.
        if (mPendingHeader == 0 && queued() > 3) {
            quint8 bytes[4];
            take(bytes, 4);
            const quint32 header = qFromLittleEndian<quint32>(bytes);
            // Block boundaries are known just from the lengths of earlier blocks, so after a wrong
            // signature there is no way to find the next header and the run ends.
            if (bytes[0] != BlockSignature) {
                qWarning("Invalid RQ940 block header %08x\n", header);
                mPendingHeader = 0;
                FailRun(DataOverflowError);
                return;
            }
            mPendingHeader = header;
        }
        // The payload is padded to whole words; waiting for the bare length would cut the padding off.
        const int padded = int(((mPendingHeader >> 16) + 3) & ~3u);
        // Device errors are looked at when no complete block is left, so data that arrived before
        // the error is decoded first. Without an error the pending header waits for the next poll.
        // As an example, a length of 5 needs 8 queued bytes.
        if (mPendingHeader == 0 || queued() < padded) {
            if (mDevice->HasHardwareOverflow()) {
                FailRun(DataOverflowError);
            } else if (mDevice->HasReadError()) {
                qWarning("RQ940 driver read error");
                FailRun(DataReadError);
            }
            return;
        }
        // The pending header is cleared before the block is handled, so the next pass reads a new
        // header instead of taking this payload's successor for its data.
        const quint32 header = std::exchange(mPendingHeader, 0);
        const int taken = padded > 0 ? take(mBlock.data(), padded) : 0;
        // Handlers see the unpadded length, so padding bytes never count as samples.
        const int length = std::min(int(header >> 16), taken);
        if (!HandleBlock(header, mBlock.data(), length))
            return;
        // The time is tested after a block is handled, so a call makes progress even when a single
        // block uses up the budget.
        if (MonotonicMs() - start > PollBudgetMs)
            return;
    }
}

bool RQ940Interface::HandleBlock(quint32 header, const quint8* payload, int length)
{
    // The header holds the signature in bits 0-7, the type in bits 8-15 and the payload length in
    // bytes above that: 0x000604C3 is a type 4 block with 6 bytes.
    const int type = int((header >> 8) & 0xFF);
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 3:
        return HandlePortBlock(type, payload, length);
    case 4:
        HandleAnalogBlock(payload, length, false);
        return true;
    case 5:
        HandleDigitalEvents(payload, length);
        return true;
    case 6:
        HandleTriggerIndex(payload, length);
        return true;
    case 7:
        HandleTriggerFired();
        return true;
    case 8:
        FailRun(DataOverflowError);
        return false;
    case 9:
        HandleAnalogBlock(payload, length, true);
        return true;
    case 10:
        HandleChannelValues(payload, length);
        return true;
    case 11:
        HandleChannelDifferences(payload, length);
        return true;
    case 12:
        qWarning("RQ940 sensor disconnect error: src=%d", length >= 4 ? int(WordAt(payload, 0)) : -1);
        FailRun(DataReadError);
        return false;
    default:
        // An unknown type can be skipped because its payload has already been taken from the
        // queue, which leaves the stream in step.
        qWarning("Unsupported data request: %08x", header);
        return true;
    }
}

// The readout's requests on one port: a command byte, then its data; replies by the sensor read.
class RQ940Interface::PortLink : public SensorBusTrigger::Link
{
public:
    PortLink(RQ940Interface& universal, int channel)
        : mUniversal(universal)
        , mChannel(channel)
    {
    }
    bool StopStreams() override { return mUniversal.mDevice->StopStreams(); }
    bool SendCommand(int command, const quint8* data, int length) override
    {
        return mUniversal.WriteSensorCommand(mChannel, quint8(command), data, length);
    }
    bool ReadReply(int command, quint8* buffer, int length, int& received) override
    {
        // The read is attempted only if the command was written; otherwise received is left
        // untouched.
        return mUniversal.WriteSensorCommand(mChannel, quint8(command))
            && mUniversal.mDevice->ReadSpiData(mChannel, buffer, length, &received);
    }
    bool ReadCapture(quint8* buffer, int length, int& received) override
    {
        // Unlike a reply, the capture is read without sending a command first.
        return mUniversal.mDevice->ReadSpiData(mChannel, buffer, length, &received);
    }

private:
    RQ940Interface& mUniversal;
    const int mChannel;
};

bool RQ940Interface::HandlePortBlock(int port, const quint8* payload, int length)
{
    OrvikSensor* sensor = SensorOnChannel(mMap.firstPort + port);
    // The smaller model may have fewer ports than the four block types, so a block for a port
    // beyond its range is dropped and the poll goes on.
    if (!sensor || port > mMap.lastPort - mMap.firstPort)
        return true;
    OrvikTriggerState* trigger = LiveTriggerState();
    // While the device trigger is set on this sensor, its blocks announce the trigger rather than
    // carry samples. They are swallowed until one reports firing; then the capture is fetched over
    // the port, and a failure there ends the poll.
    if (trigger && trigger->mDeviceTriggered && trigger->mTriggerMeasurement
        && trigger->mTriggerMeasurement->GetOrvikSensor() == sensor) {
        if (!SensorBusTrigger::HasFired(payload, length))
            return true;
        PortLink link(*this, mMap.firstPort + port);
        return SensorBusTrigger::ReadCapture(link, *trigger, *sensor);
    }
    // The digital interface gets the block first; the sensor decodes it as raw samples only if it
    // was not taken there.
    if (!TolvaneDigitalInterface::TakeHostBlock(sensor, payload, length))
        sensor->DeliverRawSamples(payload, length, false);
    return true;
}

void RQ940Interface::HandleAnalogBlock(const quint8* payload, int length, bool sums)
{
    const int channels = mScanList.size();
    // Plain blocks hold unsigned 16-bit codes. Sum blocks start with a divisor word followed by
    // signed 32-bit sums, so a sum of 32768 with divisor 4 is code 8192.
    const int wordBytes = sums ? 4 : 2;
    const int header = sums ? 4 : 0;
    if (channels == 0 || length < header + wordBytes)
        return;
    const double divisor = sums ? double(WordAt(payload, 0)) : 1.0;
    if (divisor == 0.0)
        return;
    // Integer division drops an incomplete last frame: 14 bytes of plain codes for 3 channels make
    // 2 frames, and the last 2 bytes are ignored.
    const int frames = (length - header) / channels / wordBytes;
    const quint8* words = payload + header;
    const int frameBytes = channels * wordBytes;
    // The vector is grown but not cleared, since the last voltage of one block is the starting
    // point for aligning the first frame of the next.
    if (mPrevious.size() < size_t(channels) + 1)
        mPrevious.resize(size_t(channels) + 1, 0.0);
    auto code = [&](int frame, int position) {
        const quint8* at = words + frame * frameBytes + position * wordBytes;
        return sums ? double(qFromLittleEndian<qint32>(at)) / divisor
                    : double(qFromLittleEndian<quint16>(at));
    };
    // The converters sample the positions of a pair one conversion apart; each value moves back to
    // the start of its frame.
    auto aligned = [&](double volts, int position) {
        double& previous = mPrevious[size_t(position)];
        // In the first block the previous value is set to the current one, which makes the
        // interpolation below return the voltage unchanged.
        if (mFirstBlock)
            previous = volts;
        double value = volts;
        // Positions 0 and 1 open the frame and need no shift; later pairs lag by one conversion
        // per pair. At position 4, with a conversion of a tenth of the period, the weight is 1 - 2
        // * 0.1 = 0.8, so a step from 1 V to 2 V yields 1.8 V.
        if (position > 1 && mAnalogPeriod > 0) {
            const double weight = 1.0 - (position / 2) * mConversionTime / mAnalogPeriod;
            value = previous + (volts - previous) * weight;
        }
        // The unshifted voltage is kept, because the next frame must interpolate between two
        // measured values, not from an already shifted one.
        previous = volts;
        return value;
    };
    for (int position = 0; position < channels; ++position) {
        const int channel = quint8(mScanList[position]);
        // Channel 11 and the scan position after it feed one sensor: their values are interleaved
        // frame by frame and delivered together. The outer loop then skips the second position so
        // that it is not decoded again.
        const bool paired = mIsRQ940 && channel == 11 && position + 1 < channels;
        mValues.clear();
        for (int frame = 0; frame < frames; ++frame) {
            double volts = ConverterVolts(code(frame, position), position);
            // The offset is a converter voltage, so it has to be added before the channel's
            // scaling divides by 25.
            if (!mIsRQ940 && channel == 5)
                volts += mOutputCurrentOffset;
            mValues.push_back(ScaleChannelValue(aligned(volts, position), channel));
            if (paired) {
                const double second = ConverterVolts(code(frame, position + 1), position);
                mValues.push_back(aligned(second, position + 1) / 3.413);
            }
        }
        if (OrvikSensor* sensor = SensorOnChannel(channel); sensor && !mValues.empty()) {
            sensor->DeliverRawSamples(reinterpret_cast<const uint8_t*>(mValues.data()),
                int(mValues.size() * sizeof(double)), false);
        }
        if (paired)
            ++position;
    }
    mFirstBlock = false;
}

void RQ940Interface::HandleDigitalEvents(const quint8* payload, int length)
{
    OrvikHardware* hub = LiveHardwareHub();
    for (int index = 0; index < length / 4; ++index) {
        // Bits 30-31 give the kind of event, bits 26-29 the digital input and the low 26 bits the
        // time in microseconds.
        const quint32 word = WordAt(payload, index);
        const int number = int((word >> 26) & 0xF);
        const quint32 time = word & 0x3FFFFFF;
        // The time field overflows after about 67 seconds, so the device marks minutes with their
        // own word. With a minute count of 2, a time of 5500000 stands for 125.5 s. The mark must
        // be handled before the number is mapped to a channel.
        if (number == MinuteMark) {
            ++mMinuteCount;
            continue;
        }
        const int channel = mMap.firstDigital + number;
        if (channel > mMap.lastDigital)
            continue;
        OrvikSensor* sensor = SensorOnChannel(channel);
        switch (word >> 30) {
        case 0:
        case 1:
            // These two kinds need no sensor on the channel. The digital interface processes the
            // event before the hub's listeners are told.
            if (hub) {
                OrvikTimerEvent event;
                event.mTime = mMinuteCount * 60.0 + time / 1000000.0;
                event.mChannel = ChannelAt(channel);
                event.mKind = (word >> 30) == 0 ? OrvikTimerEvent::Unblocked : OrvikTimerEvent::Blocked;
                hub->GetDigitalInterface()->DispatchDigitalEvent(event);
                Korvel::DigitalEventArgs arguments(this, channel, 0);
                hub->OnDigitalEvent.Raise(*hub, arguments);
            }
            break;
        case 2:
            if (!sensor)
                break;
            if (IsTwoChannelTiming(sensor->GetSensorID())) {
                // Finding the same sensor one channel lower identifies this as its second channel.
                // The first channel's time must therefore have arrived earlier; it is only stored,
                // and the sample is delivered with the second.
                if (SensorOnChannel(channel - 1) != sensor)
                    gTimingFirstChannelTime = time;
                else
                    DecodeWord(sensor, gTimingFirstChannelTime - time, 4);
            } else {
                DecodeWord(sensor, time & 0xFFFF, 2);
            }
            break;
        default:
            if (sensor) {
                // The sensor's start offset is converted to microseconds, and the added 0.5 makes
                // the cast round. An offset of 0.001 s gives 1329, so a time of 5000 is delivered
                // as 3671; times before the offset become 0 instead of wrapping to a huge unsigned
                // value.
                const qint64 offset = qint64(sensor->GetStartTimeOffset() * 1000000.0 + 329 + 0.5);
                const qint64 value = qint64(time) - offset;
                DecodeWord(sensor, value > 0 ? quint32(value) : 0, 4);
            }
            break;
        }
    }
}

void RQ940Interface::HandleTriggerIndex(const quint8* payload, int length)
{
    OrvikTriggerState* trigger = LiveTriggerState();
    if (!trigger || length < 4)
        return;
    OrvikSensor* triggerSensor
        = trigger->mTriggerMeasurement ? trigger->mTriggerMeasurement->GetOrvikSensor() : nullptr;
    // This pass must finish before the next, which uses the trigger time for all analog sensors.
    // If the trigger sensor is on no analog channel, the time already stored stays in force.
    for (int channel = mMap.firstAnalog; channel <= mMap.lastAnalog; ++channel) {
        if (OrvikSensor* sensor = SensorOnChannel(channel); sensor && sensor == triggerSensor)
            trigger->mTriggerTime = sensor->GetSamplePeriod(true) * WordAt(payload, 0);
    }
    for (int channel = mMap.firstAnalog; channel <= mMap.lastAnalog; ++channel) {
        OrvikSensor* sensor = SensorOnChannel(channel);
        const double period = sensor ? sensor->GetSamplePeriod(true) : 0.0;
        if (!sensor || period <= 0)
            continue;
        // The count places the sensor at the start of the pre-trigger data. Index 500 at a period
        // of 0.001 s means a trigger at 0.5 s; with 0.1 s of pre-trigger, a sensor sampling every
        // 0.002 s starts at count 200.
        const double count = (trigger->mTriggerTime - trigger->mPreTriggerTime) / period;
        // Device words are outside input: a count beyond the counter's range is not taken.
        if (std::isfinite(count) && std::abs(count) < 2.0e9)
            sensor->SetSampleCount(int(count));
    }
}

void RQ940Interface::HandleTriggerFired()
{
    if (OrvikTriggerState* trigger = LiveTriggerState())
        trigger->mTriggerFound = true;
    for (int channel = mMap.firstAnalog; channel <= mMap.lastAnalog; ++channel) {
        // Analog sensors are all flagged, not just the one that triggered.
        if (OrvikSensor* sensor = SensorOnChannel(channel))
            sensor->SetFrameDataReceived(true);
    }
}

void RQ940Interface::HandleChannelValues(const quint8* payload, int length)
{
    const int count = GetOrvikChannels().size();
    // Records are a channel index and a signed value in thousandths, so 2500 is delivered as 2.5
    // without channel scaling. An incomplete record at the end is ignored.
    for (int offset = 0; offset + 8 <= length; offset += 8) {
        const qint32 channel = qFromLittleEndian<qint32>(payload + offset);
        // The index comes from the device, so it is checked before it is used to look up a
        // channel.
        if (channel < 0 || channel >= count)
            continue;
        if (OrvikSensor* sensor = SensorOnChannel(channel))
            DecodeDouble(sensor, qFromLittleEndian<qint32>(payload + offset + 4) / 1000.0);
    }
}

void RQ940Interface::HandleChannelDifferences(const quint8* payload, int length)
{
    if (length < 4)
        return;
    const qint64 divisor = qFromLittleEndian<qint32>(payload);
    if (divisor == 0)
        return;
    const int count = GetOrvikChannels().size();
    for (int offset = 4; offset + 12 <= length; offset += 12) {
        const qint32 channel = qFromLittleEndian<qint32>(payload + offset);
        if (channel < 0 || channel >= count)
            continue;
        OrvikSensor* sensor = SensorOnChannel(channel);
        if (!sensor)
            continue;
        // Both readings are widened to 64 bits because the difference of two 32-bit values can
        // exceed the 32-bit range.
        const qint64 a = qFromLittleEndian<qint32>(payload + offset + 4);
        const qint64 b = qFromLittleEndian<qint32>(payload + offset + 8);
        const double volts = double((b - a) / divisor) * BlockCodeScale * HalfSpan();
        DecodeDouble(sensor, ScaleChannelValue(volts, channel));
    }
}
