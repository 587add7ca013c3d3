/*
 * Prepares a sensor's hardware trigger and fetches the samples captured around it. A trigger level
 * set on a derived measurement is first traced back to the raw field it comes from; the slope and
 * offset found there let the arming block express level and direction in raw units. Once the
 * status flags show a firing, the capture is read over the link in a fixed order: stop the
 * streams, read the sample index, request the bytes, read them, deliver them to the sensor.
 */
#include "hardware/interfaces/sensorbus/SensorBusTrigger.h"

#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {
constexpr quint16 BusFixedWord = 0xFFFF;
constexpr quint16 BusArmedFlag = 0x10;
constexpr quint16 BusAnyChangeFlag = 0x80;
constexpr quint16 BusRisingFlag = 0x20;
constexpr int BusIndexOffset = 6;
// Command 12 carries the byte count as a signed 16-bit number.
constexpr int BusMostCaptureBytes = std::numeric_limits<qint16>::max();
// Counts of samples beyond this are no window a sensor keeps.
constexpr double BusMostCountedSamples = 1.0e9;

// Whole samples of the period in the time; 0 for what is not a positive number.
qint64 BusSamplesIn(double seconds, double period)
{
    // The comparison below is false for NaN as well as for zero and negatives. Fractions are
    // dropped: 1 s at a period of 0.3 s counts 3 samples.
    const double count = seconds / period;
    if (!(count > 0.0))
        return 0;
    // The cap comes before the conversion, because a double too large for qint64 has no defined
    // result.
    return count >= BusMostCountedSamples ? qint64(BusMostCountedSamples) : qint64(count);
}

qint32 BusClampToInt32(qint64 value)
{
    return qint32(
        std::clamp<qint64>(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}
} // namespace

void SensorBusTrigger::Block::Encode(quint8 (&bytes)[BlockBytes]) const
{
    // The fields are written little-endian whatever the host's byte order, ten bytes in all.
    qToLittleEndian<qint16>(mLevel, bytes);
    qToLittleEndian<quint16>(mPre, bytes + 2);
    qToLittleEndian<quint16>(mPost, bytes + 4);
    qToLittleEndian<quint16>(BusFixedWord, bytes + 6);
    qToLittleEndian<quint16>(mFlags, bytes + 8);
}

OrvikMeasurement* SensorBusTrigger::TraceRawLevel(
    const OrvikTriggerState& trigger, double& slope, double& offset)
{
    OrvikMeasurementMacro* macro
        = trigger.mTriggerMeasurement ? trigger.mTriggerMeasurement->GetMacro() : nullptr;
    // These identity values stay in place when the trigger has no measurement or macro. The null
    // returned then makes BuildArmed refuse, since no raw field matches it.
    slope = 1.0;
    offset = 0.0;
    return macro ? macro->TraceLinearChain(slope, offset) : nullptr;
}

int SensorBusTrigger::RawFieldIndex(OrvikSensor& sensor, const OrvikMeasurement* raw)
{
    // Only macros with raw data advance the index, so it is a position among raw fields, not in
    // the whole macro list.
    int index = 0;
    for (OrvikMeasurementMacro* macro : sensor.GetMeasurementList().GetMacros()) {
        if (!macro->HasRawData())
            continue;
        if (raw && macro->GetMeasurement() == raw)
            return index;
        ++index;
    }
    return -1;
}

void SensorBusTrigger::CaptureCounts(
    double preSeconds, double postSeconds, double period, int& pre, int& post)
{
    const qint64 before = BusSamplesIn(preSeconds, period);
    const qint64 after = BusSamplesIn(postSeconds, period);
    // The time before the trigger has priority: it may use up the whole capture, and the time
    // after gets what remains. The two counts together never exceed MostCaptureSamples.
    if (before > MostCaptureSamples) {
        pre = MostCaptureSamples;
        post = 0;
        return;
    }
    pre = int(before);
    post = int(std::min<qint64>(after, MostCaptureSamples - before));
}

bool SensorBusTrigger::BuildArmed(const OrvikTriggerState& trigger, OrvikSensor& sensor, double period,
    double slope, double offset, const OrvikMeasurement* raw, Block& block)
{
    // Resetting first means that a refusal below leaves a default block, not the caller's earlier
    // settings.
    block = Block();
    const int index = RawFieldIndex(sensor, raw);
    if (index < 0)
        return false;
    // The capture window is counted in periods.
    if (!(period > 0.0)) {
        qWarning("SensorBusTrigger : sensor %d has no sample period; its trigger stays disarmed",
            sensor.GetSensorID());
        return false;
    }
    // A negative slope reverses direction: with slope -2 and offset 0, rising through 10 is raw
    // falling through -20. Subtracting from the sum of the two conditions swaps them.
    int condition = trigger.mTriggerCondition;
    if (slope < 0.0
        && (condition == OrvikTriggerState::RisingCondition
            || condition == OrvikTriggerState::FallingCondition))
        condition = OrvikTriggerState::RisingCondition + OrvikTriggerState::FallingCondition - condition;
    // The level field holds 16 signed bits: a level beyond them triggers at the end of the range.
    const double level = slope * trigger.mTriggerLevel + offset;
    // NaN is caught first because clamping would let it through to the integer conversion. Other
    // levels are cut toward zero, so -3.7 becomes -3.
    block.mLevel = std::isnan(level)
        ? 0
        : qint16(std::clamp<double>(
            std::trunc(level), std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
    int pre = 0;
    int post = 0;
    CaptureCounts(trigger.mPreTriggerTime, trigger.mPostTriggerTime, period, pre, post);
    block.mPre = quint16(pre);
    block.mPost = quint16(post);
    // The low four bits hold the field index. Field 2 gives 0x12 when falling, 0x32 when rising
    // and 0x92 for condition 1.
    block.mFlags = quint16((index & 0x0F) | BusArmedFlag);
    if (condition == 1)
        block.mFlags |= BusAnyChangeFlag;
    else if (condition == OrvikTriggerState::RisingCondition)
        block.mFlags |= BusRisingFlag;
    return true;
}

bool SensorBusTrigger::HasFired(const quint8* flags, int length)
{
    for (int i = 0; i < length; ++i) {
        if (flags[i] & 1u)
            return true;
    }
    return false;
}

bool SensorBusTrigger::ReadCapture(Link& link, OrvikTriggerState& trigger, OrvikSensor& sensor)
{
    // Set before anything can fail, so the trigger counts as found even when its capture can't be
    // read.
    trigger.mTriggerFound = true;
    if (!link.StopStreams()) {
        qWarning("SensorBusTrigger : the streams did not stop for the trigger's capture");
        return false;
    }
    quint8 reply[IndexReplyBytes] = {};
    int received = 0;
    // The index takes four bytes from offset 6, so at least ten must have arrived; the minimum
    // keeps a larger reported count within the buffer.
    if (!link.ReadReply(IndexCommand, reply, IndexReplyBytes, received)
        || std::min(received, IndexReplyBytes) < BusIndexOffset + 4) {
        qWarning("SensorBusTrigger : the trigger's sample index did not read (%d bytes)", received);
        return false;
    }
    const qint64 index = qFromLittleEndian<qint32>(reply + BusIndexOffset);
    const double period = sensor.GetSamplePeriod(true);
    const int sampleBytes = sensor.GetFrameSize();
    if (!(period > 0.0) || sampleBytes <= 0) {
        qWarning("SensorBusTrigger : sensor %d has no sample period or size for its capture",
            sensor.GetSensorID());
        return false;
    }
    const qint64 before = BusSamplesIn(trigger.mPreTriggerTime, period);
    const qint64 after = BusSamplesIn(trigger.mPostTriggerTime, period);
    // The index is taken as the end of the window. With a 0.25 s period, 1 s before, 2 s after and
    // index 100, the trigger lies at (100 - 8) * 0.25 = 23 s and the sample count becomes 100 - 12
    // = 88.
    trigger.mTriggerTime = period * double(index - after);
    sensor.SetSampleCount(
        BusClampToInt32(index - BusSamplesIn(trigger.mPreTriggerTime + trigger.mPostTriggerTime, period)));
    // The request carries the byte count in 16 signed bits.
    const qint64 samples
        = std::min<qint64>({ before + after, MostCaptureSamples, BusMostCaptureBytes / sampleBytes });
    // Whole samples only: at 12 bytes each, the byte limit allows 2730 samples, or 32760 bytes.
    const int length = int(samples) * sampleBytes;
    quint8 request[4];
    qToLittleEndian<qint16>(qint16(-length), request);
    qToLittleEndian<qint16>(qint16(length), request + 2);
    if (!link.SendCommand(CaptureCommand, request, 4)) {
        qWarning("SensorBusTrigger : the capture of sensor %d was not asked for", sensor.GetSensorID());
        return false;
    }
    // At least one byte is allocated so that an empty capture still has a valid pointer; it skips
    // the read and delivers zero bytes.
    std::vector<quint8> captured(size_t(std::max(length, 1)));
    received = 0;
    if (length > 0 && !link.ReadCapture(captured.data(), length, received)) {
        qWarning("SensorBusTrigger : the capture of sensor %d did not read", sensor.GetSensorID());
        return false;
    }
    received = std::clamp(received, 0, length);
    // Raised once the trigger time and sample count are set, but before the samples are delivered.
    if (OrvikHardware* hub = LiveHardwareHub())
        hub->OnTriggerFired.Raise(0);
    sensor.DeliverRawSamples(captured.data(), received, false);
    sensor.SetFrameDataReceived(true);
    return true;
}
