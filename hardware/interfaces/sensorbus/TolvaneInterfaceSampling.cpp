/*
 * Runs sampling on the ports of a USB sensor interface. PrepareSampling sets up the ports with
 * plugged sensors through PreparePort, StartSampling then sends one start code per port in a
 * single request, PollForData moves the queued bytes to the sensors, and StopSampling ends the
 * streams. The steps share mSamplingConfigured, which marks that a port was set up, and
 * mDataErrorReported, which limits a run to one stream error. A port armed as device trigger is
 * different: its stream carries one-byte flags, and once they show a hit the capture is read
 * through PortLink.
 */
#include "hardware/interfaces/sensorbus/TolvaneInterface.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/interfaces/sensorbus/SensorBusPeriods.h"
#include "hardware/interfaces/sensorbus/SensorBusTrigger.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "hardware/transports/usb/TolvaneDevice.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Limits both what one poll takes from a port and the largest frame a port can be polled with.
constexpr int TolvanePollBufferBytes = 4096;
constexpr int TolvaneMostFlushedBytes = 64;
constexpr int TolvaneStartCodeCount = 16;
// Stored as a qint16 this is -2, so it stays distinct from the -1 of an unused port and from the
// masked codes 0 to 2047.
constexpr int TolvaneStartAtOnce = 0xFFFE;
constexpr int TolvaneRateCommand = 65;
constexpr qint32 TolvaneRateRegisterMode = 5;
// From this period on the port runs at TolvaneDecimatedPortMs and the sensor's decimation makes up
// the difference.
constexpr double TolvaneDecimatedPeriod = 60.0;
constexpr int TolvaneDecimatedPortMs = 10000;
constexpr int TolvaneDataReadError = 2;
constexpr int TolvaneDataOverflowError = 3;
constexpr int TolvaneHandheldDrainedPorts = 4;
constexpr int TolvaneVantoType = 25;
constexpr int TolvaneVantoSecondType = 26;
// Offsets beyond this are no start offset a device keeps.
constexpr double TolvaneMostStartOffsetSeconds = 1.0e6;

// The data poll's scratch, main thread only.
quint8 gTolvanePollBuffer[TolvanePollBufferBytes];
// The Vanto models' last keep-alive on the monotonic clock, shared by all of them; main thread only.
bool gVantoKeepAliveSent = false;
// Means nothing until gVantoKeepAliveSent is true.
qint64 gVantoKeepAliveMs = 0;

bool TolvaneIsDigitalAdapterDrainedId(int id)
{
    return id >= 2008 && id <= 2011;
}

// Clamping comes before the conversion because a double outside the int range has no defined int
// value; the largest result, 1.0e6 s times 1000, is 1000000000 and fits. An infinite or NaN offset
// counts as 0.
int TolvaneStartOffsetMs(const OrvikSensor& sensor)
{
    const double offset = sensor.GetStartTimeOffset();
    if (!std::isfinite(offset))
        return 0;
    return int(std::clamp(offset, -TolvaneMostStartOffsetSeconds, TolvaneMostStartOffsetSeconds) * 1000.0);
}
} // namespace

// The readout's requests on one port: sensor commands by value, streams stopped port by port.
class TolvaneInterface::PortLink : public SensorBusTrigger::Link
{
public:
    // Keeps a reference to the device, so a link must not outlive it; HandleTriggerFlags builds
    // one on the stack for a single capture.
    PortLink(TolvaneDevice& device, int channel, int channelCount)
        : mDevice(device)
        , mChannel(channel)
        , mChannelCount(channelCount)
    {
    }
    // Stops the streams of the whole interface, not just of this link's port, and gives up at the
    // first port that fails.
    bool StopStreams() override
    {
        for (int channel = 0; channel < mChannelCount; ++channel) {
            if (!mDevice.StopChannel(channel, 0))
                return false;
        }
        return true;
    }
    bool SendCommand(int command, const quint8* data, int length) override
    {
        return mDevice.SendSensorCommand(mChannel, command, data, length);
    }
    bool ReadReply(int command, quint8* buffer, int length, int& received) override
    {
        return mDevice.ReadSensorCommand(mChannel, command, buffer, length, &received);
    }
    // The capture comes over the port's SPI path, while command replies use ReadSensorCommand.
    bool ReadCapture(quint8* buffer, int length, int& received) override
    {
        return mDevice.ReadSpiData(mChannel, buffer, length, &received);
    }

private:
    TolvaneDevice& mDevice;
    const int mChannel;
    const int mChannelCount;
};

// Gives the period the hardware can keep, rounded down to a whole step and never below the
// shortest; 0.0 means that the sensor is not on this interface.
double TolvaneInterface::RoundSamplePeriod(OrvikSensor* sensor, double period, bool fastMode)
{
    if (!sensor || !FindChannelOfSensor(sensor))
        return 0.0;
    // Fast mode alone is not enough: a sensor that does not allow it falls through to the ordinary
    // steps.
    if (fastMode && SensorBusPeriods::AllowsFastPeriod(*sensor))
        return SensorBusPeriods::RoundFastPeriod(*sensor, period);
    if (GetType() == HandheldType) {
        const double shortest = sensor->GetSensorID() == 2001 ? 20e-6 : 50e-6;
        // Steps of 50 microseconds: 0.00012 s gives 2.4 steps, so 2, so 0.0001 s. The added 0.001
        // keeps a period that is a whole number of steps from dropping one step through
        // floating-point error. Sensor 2001 can go below one step: 0.00002 s rounds to 0 and is
        // raised to its shortest period.
        const double rounded = std::floor(period * 20000.0 + 0.001) / 20000.0;
        return rounded >= shortest ? rounded : shortest;
    }
    // Steps of one millisecond: 0.0025 s becomes 0.002 s, and anything under a millisecond is
    // raised to 0.001 s.
    const double rounded = std::floor(period * 1000.0 + 0.001) / 1000.0;
    return rounded >= 0.001 ? rounded : 0.001;
}

double TolvaneInterface::CoerceSampleRate(OrvikSensor* sensor, double period, bool fastMode)
{
    return RoundSamplePeriod(sensor, period, fastMode);
}

bool TolvaneInterface::PrepareSampling()
{
    if (!mDevice)
        return false;
    // PreparePort sets this again, so when no plugged sensor is found StartSampling starts no
    // streams and PollForData reads none.
    mSamplingConfigured = false;
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    OrvikTriggerState* trigger = LiveTriggerState();
    // Cleared once: a second sensor's set-up must not disarm the first one's trigger.
    const bool triggers = std::any_of(channels.begin(), channels.end(), [](OrvikInterfaceChannel* channel) {
        return channel->GetOrvikSensor() && channel->IsPlugged()
            && channel->GetOrvikSensor()->SupportsTrigger();
    });
    if (trigger && triggers)
        trigger->mDeviceTriggered = false;
    // The position in the list is used as the port number for the device. The first port that
    // fails ends the preparation.
    for (int index = 0; index < channels.size(); ++index) {
        OrvikSensor* sensor = channels[index]->GetOrvikSensor();
        if (sensor && channels[index]->IsPlugged() && !PreparePort(index, sensor))
            return false;
    }
    return true;
}

// The order matters: the port is started with its period and frame size first, then old bytes are
// dropped, and rate, trigger and range follow. A false result ends PrepareSampling.
bool TolvaneInterface::PreparePort(int channel, OrvikSensor* sensor)
{
    mSamplingConfigured = true;
    sensor->ResetForSampling();
    const int size = sensor->GetFrameSize();
    const double period = sensor->GetSamplePeriod(true);
    // Written as a negated comparison so that a NaN period is refused too.
    if (!(period > 0.0) || size < 0) {
        qWarning("TolvaneInterface::PrepareSampling : sensor %d on port %d has period %g and sample size %d",
            sensor->GetSensorID(), channel, period, size);
        return false;
    }
    if (sensor->AsksForInitialisation()
        && ChannelAt(channel)->GetKind() == OrvikInterfaceChannel::SensorBusPort && sensor->HasCommand65()) {
        quint8 mode[4];
        // Command 65 takes four little-endian bytes; here they hold an integer, further down the
        // same command carries the rate as a float.
        qToLittleEndian<qint32>(TolvaneRateRegisterMode, mode);
        if (!mDevice->SendSensorCommand(channel, TolvaneRateCommand, mode, 4))
            return false;
    }
    sensor->SetDecimation(0);
    bool started = false;
    const bool startRequest = sensor->GetStartRequest();
    if (period >= TolvaneDecimatedPeriod) {
        started = mDevice->StartChannel(channel, TolvaneDecimatedPortMs, size, startRequest, true);
        // The port delivers every 10 s and the sensor thins that out: a period of 60 s gives a
        // decimation of 6, one of 120 s gives 12.
        sensor->SetDecimation(int(period / 10.0 + 0.5));
    } else if (period >= 0.001) {
        // The last argument names the unit of the period: true for milliseconds, false for
        // microseconds. So 0.002 s is sent as 2 with true, and 0.0005 s as 500 with false.
        started = mDevice->StartChannel(channel, int(period * 1000.0), size, startRequest, true);
    } else {
        started = mDevice->StartChannel(channel, int(period * 1000000.0), size, startRequest, false);
    }
    if (!started)
        return false;
    if (sensor->IsFlushedBeforeRun() && sensor->AsksForInitialisation() && !DropBytes(channel, size))
        return false;
    // The four adapter ids lose two bytes whatever their frame size is, and without being asked
    // for initialisation.
    if (TolvaneIsDigitalAdapterDrainedId(sensor->GetSensorID()) && !DropBytes(channel, 2))
        return false;
    if (sensor->HasCommand65()) {
        const float rate = float(1.0 / period);
        quint32 bits = 0;
        // Copies the float's bit pattern instead of converting its value. A period of 0.01 s is a
        // rate of 100, the bits 0x42C80000, sent as 00 00 C8 42.
        std::memcpy(&bits, &rate, sizeof bits);
        quint8 data[4];
        qToLittleEndian<quint32>(bits, data);
        if (!mDevice->SendSensorCommand(channel, TolvaneRateCommand, data, 4))
            return false;
    }
    if (sensor->SupportsTrigger() && !PrepareTrigger(channel, sensor, period))
        return false;
    if (sensor->SupportsRange()) {
        // Selector 0 takes the first gain; a sensor with two inputs gets its second gain through
        // selector 1.
        if (!ApplySensorRange(sensor, sensor->GetGain(), 0))
            return false;
        if (sensor->GetInputCount() == 2 && !ApplySensorRange(sensor, sensor->GetGain2(), 1))
            return false;
    }
    return true;
}

// Reads up to 64 bytes and throws them away. Only a failed read counts as failure: fewer bytes
// than asked for are fine, and a size of 0 or less does nothing and succeeds.
bool TolvaneInterface::DropBytes(int channel, int size)
{
    quint8 dropped[TolvaneMostFlushedBytes];
    const int length = std::min(size, TolvaneMostFlushedBytes);
    int received = 0;
    return length <= 0 || mDevice->ReadChannelData(channel, dropped, length, received);
}

bool TolvaneInterface::SendTriggerBlock(int channel, const quint8* block)
{
    if (mDevice->SendSensorCommand(
            channel, SensorBusTrigger::ArmCommand, block, SensorBusTrigger::BlockBytes))
        return true;
    qWarning("TolvaneInterface::PrepareSampling : the trigger block of port %d was not written", channel);
    return false;
}

// Writes the trigger block twice: first with its default contents, then as it stands after the
// trigger was looked at. For a sensor that is not the trigger's source the second block is the
// default one again, so nothing armed earlier stays in force.
bool TolvaneInterface::PrepareTrigger(int channel, OrvikSensor* sensor, double period)
{
    SensorBusTrigger::Block block;
    quint8 bytes[SensorBusTrigger::BlockBytes];
    block.Encode(bytes);
    if (!SendTriggerBlock(channel, bytes))
        return false;
    OrvikTriggerState* trigger = LiveTriggerState();
    OrvikMeasurement* measurement = trigger ? trigger->mTriggerMeasurement : nullptr;
    // Arms just the sensor whose measurement the trigger watches, and only when a condition is
    // set.
    if (measurement && trigger->mTriggerCondition != 0 && measurement->GetOrvikSensor() == sensor) {
        double slope = 1.0;
        double offset = 0.0;
        // Slope and offset start as 1 and 0, which leave a level unchanged, and go on to
        // BuildArmed together with the raw measurement.
        const OrvikMeasurement* raw = SensorBusTrigger::TraceRawLevel(*trigger, slope, offset);
        if (!raw) {
            qWarning("TolvaneInterface::PrepareSampling : the trigger measurement of sensor %d leads to no "
                     "raw value",
                sensor->GetSensorID());
            return false;
        }
        if (SensorBusTrigger::BuildArmed(*trigger, *sensor, period, slope, offset, raw, block)) {
            // Restarts the port with one-byte frames every millisecond, replacing the start made
            // in PreparePort. PollForData relies on this when it reads the port in units of 1.
            if (!mDevice->StartChannel(channel, 1, 1, true, true))
                return false;
            trigger->mDeviceTriggered = true;
        }
    }
    block.Encode(bytes);
    return SendTriggerBlock(channel, bytes);
}

bool TolvaneInterface::StartSampling(int startCode)
{
    if (!mDevice)
        return false;
    qint16 codes[TolvaneStartCodeCount];
    // Ports that are empty, unplugged or switched off keep -1.
    std::fill(std::begin(codes), std::end(codes), qint16(-1));
    bool counted = false;
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    for (int index = 0; index < channels.size() && index < TolvaneStartCodeCount; ++index) {
        OrvikSensor* sensor = channels[index]->GetOrvikSensor();
        if (!sensor || !channels[index]->IsPlugged() || !sensor->IsOn())
            continue;
        // Moves the common start code by the sensor's own offset and wraps it to 11 bits: 2000
        // with 100 ms gives 2100, so 52, and 10 with -20 ms gives 2038. The start-at-once code is
        // passed on unshifted because the mask would destroy it.
        const int code = startCode == TolvaneStartAtOnce
            ? TolvaneStartAtOnce
            : (startCode + TolvaneStartOffsetMs(*sensor)) & 0x7FF;
        codes[index] = qint16(quint16(code));
        counted = true;
    }
    // Lets the new run raise a stream error of its own.
    mDataErrorReported = false;
    if (mSamplingConfigured && counted)
        return mDevice->StartStreams(codes);
    return true;
}

// The results of the single stops are ignored, so one failing port does not leave the later ones
// running.
bool TolvaneInterface::StopSampling()
{
    if (!mDevice)
        return false;
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    for (int index = 0; index < channels.size(); ++index) {
        if (channels[index]->GetOrvikSensor() || GetType() != TavlaType)
            mDevice->StopChannel(index, 0);
    }
    if (GetType() == HandheldType) {
        // Reads one frame, cut to 64 bytes, from the first four ports once their streams are
        // stopped.
        for (int index = 0; index < channels.size() && index < TolvaneHandheldDrainedPorts; ++index) {
            OrvikSensor* sensor = channels[index]->GetOrvikSensor();
            if (sensor && sensor->IsConnected())
                DropBytes(index, sensor->GetFrameSize());
        }
    }
    return OrvikInterface::StopSampling();
}

// Starts the port at 100 ms, waits for one frame and returns the value the measurement's macro
// makes of it. Every failure gives 0.0, which a caller cannot tell from a measured zero.
double TolvaneInterface::ReadSingleSample(OrvikMeasurement* measurement)
{
    OrvikSensor* sensor = measurement ? measurement->GetOrvikSensor() : nullptr;
    OrvikInterfaceChannel* channel = sensor ? FindChannelOfSensor(sensor) : nullptr;
    if (!mDevice || !channel)
        return 0.0;
    const int size = sensor->GetFrameSize();
    // Keeps the frame within the 256-byte buffer below.
    if (size < 1 || size > 255)
        return 0.0;
    const int number = channel->GetChannelNumber();
    quint8 bytes[256] = {};
    int received = 0;
    if (!mDevice->StartChannel(number, 100, size, false, true)
        || !mDevice->ReadChannelData(number, bytes, size, received) || received < size)
        return 0.0;
    sensor->DeliverRawSamples(bytes, size, true);
    // Not GetCurrentValue: outside a run that asks this interface again.
    OrvikMeasurementMacro* macro = measurement->GetMacro();
    return macro ? macro->GetValue() : 0.0;
}

void TolvaneInterface::SendKeepAliveIfDue()
{
    if (!mDevice || (GetType() != TolvaneVantoType && GetType() != TolvaneVantoSecondType))
        return;
    const qint64 now = ZTimeSource::NowNs() / 1000000;
    const qint64 elapsed = now - gVantoKeepAliveMs;
    // A time source that starts over (a test's clock) counts as due.
    if (gVantoKeepAliveSent && elapsed <= KeepAliveMs && elapsed >= 0)
        return;
    gVantoKeepAliveSent = true;
    gVantoKeepAliveMs = now;
    // The plug status itself is not used; the request is made for the traffic it causes.
    quint32 unused = 0;
    mDevice->ReadPlugStatus(unused);
}

// PollForData can call this for several ports and on every poll, so the first call of a run sets
// the flag and later ones return at once.
void TolvaneInterface::ReportStreamFailure()
{
    if (mDataErrorReported)
        return;
    mDataErrorReported = true;
    const int streamError = mDevice->GetLastStreamError();
    // The two numberings differ: stream errors 2 and 3 are both raised as 3 (overflow), and any
    // other is raised as 2 (read error).
    const int code = streamError == 2 || streamError == 3 ? TolvaneDataOverflowError : TolvaneDataReadError;
    qWarning("TolvaneInterface::PollForData : the stream stopped (stream error %d); error %d is raised",
        streamError, code);
    if (OrvikHardware* hub = LiveHardwareHub()) {
        Korvel::ErrorEventArgs arguments(code, GetType(), true);
        hub->OnError.Raise(*hub, arguments);
    }
}

// Without a trigger state or a hit the result is true and polling goes on; otherwise it is the
// result of reading the capture.
bool TolvaneInterface::HandleTriggerFlags(int channel, OrvikSensor* sensor, const quint8* flags, int length)
{
    OrvikTriggerState* trigger = LiveTriggerState();
    if (!trigger || !SensorBusTrigger::HasFired(flags, length))
        return true;
    PortLink link(*mDevice, channel, GetOrvikChannels().size());
    return SensorBusTrigger::ReadCapture(link, *trigger, *sensor);
}

void TolvaneInterface::PollForData()
{
    SendKeepAliveIfDue();
    if (!mDevice || !mSamplingConfigured)
        return;
    OrvikTriggerState* trigger = LiveTriggerState();
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    for (int index = 0; index < channels.size(); ++index) {
        OrvikSensor* sensor = channels[index]->GetOrvikSensor();
        if (!sensor || !sensor->IsOn())
            continue;
        // Only the armed sensor's port carries flags. Were they delivered as samples, they would
        // show up as measured values.
        const bool triggerSensor = trigger && trigger->mDeviceTriggered && trigger->mTriggerMeasurement
            && trigger->mTriggerMeasurement->GetOrvikSensor() == sensor;
        const int unit = triggerSensor ? 1 : sensor->GetFrameSize();
        // A frame larger than the buffer could never be read whole, so such a port is skipped.
        if (unit <= 0 || unit > TolvanePollBufferBytes)
            continue;
        int count = 0;
        if (!mDevice->ReadChannelQueue(index, gTolvanePollBuffer, TolvanePollBufferBytes, unit, count)) {
            ReportStreamFailure();
            // The remaining ports are still polled after one has failed.
            continue;
        }
        if (count <= 0)
            continue;
        if (triggerSensor) {
            // A false result ends the whole poll, so later ports wait for the next one.
            if (!HandleTriggerFlags(index, sensor, gTolvanePollBuffer, count))
                return;
            continue;
        }
        // A block that TakeHostBlock accepts is dealt with there; anything else goes to the sensor
        // as raw samples.
        if (!TolvaneDigitalInterface::TakeHostBlock(sensor, gTolvanePollBuffer, count))
            sensor->DeliverRawSamples(gTolvanePollBuffer, count, false);
    }
}
