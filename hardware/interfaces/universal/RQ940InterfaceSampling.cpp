/*
 * Configures the device for a sampling run, starts and stops it, and takes single readings outside
 * a run. PrepareSampling resets the device, then batches the register writes of the digital,
 * analog, port and trigger steps and flushes them together. The analog step must come before the
 * trigger step, which uses its scan list, gains and period, and the port step must precede it
 * because arming a port overrides that port's registers. Period rounding shares the scan list, as
 * the reachable periods depend on how many channels are scanned.
 */
#include "hardware/interfaces/universal/RQ940Interface.h"

#include "hardware/interfaces/sensorbus/SensorBusPeriods.h"
#include "hardware/interfaces/sensorbus/SensorBusTrigger.h"

#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "hardware/transports/usb/RQ940Device.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The digital interface holds the custom timers' sensor.
bool RQ940HasCustomTimers()
{
    OrvikHardware* hub = LiveHardwareHub();
    return hub && hub->HasDigitalInterface() && hub->GetDigitalInterface()->GetCustomTimerSensor();
}

// Marks an unused scan position; a lone filler stays in the list so that its neighbour keeps its
// converter.
constexpr quint8 ScanFiller = 22;
// Caps the samples before and after the trigger separately.
constexpr int MaxTriggerSamples = 4080;
constexpr qint64 NsPerSecond = 1000000000;

// A sensor with one of these ids also occupies the following digital channel, which
// ConfigureDigitalChannels sets up along with it.
bool IsTwoChannelTimer(int id)
{
    return id == 1130 || id == 21130 || id == 23012 || id == 2048;
}

bool IsTwoChannelCounter(int id)
{
    return id == 1131 || id == 21131 || id == 23013 || id == 2047;
}

// Which converter may sample an RQ940 analog code: 0, 1, or -1 for either.
int ConverterAffinity(int code)
{
    // UpdateScanList compares the result with the parity of a scan position: even positions belong
    // to converter 0, odd ones to converter 1.
    switch (code) {
    case 7:
    case 8:
    case 11:
    case 12:
        return 0;
    case 9:
    case 10:
    case 13:
    case 14:
        return 1;
    default:
        return -1;
    }
}

// The larger of the request and the sensor's shortest period, in whole milliseconds from 1 s, else
// whole microseconds.
double RoundToDevicePeriod(const OrvikSensor& sensor, double period)
{
    // The small term added before floor rescues products that land just under a whole number, such
    // as 249.9999999. A period of 1.2345 becomes 1.234, and 0.00025 stays as it is.
    const double chosen = std::max(period, sensor.GetShortestPeriodSetting());
    if (chosen >= 1.0)
        return std::floor(chosen * 1000.0 + 0.001) / 1000.0;
    return std::floor(chosen * 1000000.0 + 0.001) / 1000000.0;
}

// Unlisted ranges, 0 among them, mean a gain of 1.
int GainOfRange(int range)
{
    switch (range) {
    case 1:
        return 10;
    case 2:
        return 100;
    case 3:
        return 1000;
    default:
        return 1;
    }
}
} // namespace

OrvikSensor* RQ940Interface::SensorOnChannel(int channel) const
{
    OrvikInterfaceChannel* entry = ChannelAt(channel);
    return entry ? entry->GetOrvikSensor() : nullptr;
}

// Rebuilds mScanList from the sensors now attached; neither argument is used. On an RQ940
// consecutive positions form pairs. Sensors on 11 and 4 give 11, 14, 4, filler: 11 takes an even
// place, 14 sits beside it, and 4 takes the next free one. A sensor on 9 alone gives filler, 9.
void RQ940Interface::UpdateScanList(int, int)
{
    mScanList.clear();
    if (!mIsRQ940) {
        for (int channel = mMap.firstAnalog; channel <= mMap.lastAnalog; ++channel) {
            if (SensorOnChannel(channel) || SensorOnChannel(channel + 8))
                mScanList.append(char(channel));
        }
        return;
    }
    QByteArray list(10, char(ScanFiller));
    // The order matters. Code 11 needs an untouched pair, so it goes first, and 4, 5 and 6, which
    // suit either converter, fill what the bound codes leave.
    for (int code : { 11, 12, 13, 8, 9, 10, 7, 4, 5, 6 }) {
        if (!SensorOnChannel(code) && !SensorOnChannel(code + 37))
            continue;
        const int affinity = ConverterAffinity(code);
        for (int position = 0; position < list.size(); ++position) {
            if (list[position] != char(ScanFiller) || (affinity >= 0 && (position & 1) != affinity))
                continue;
            list[position] = char(code);
            // Written without testing for the filler, which works because 11 is placed into a
            // still empty list.
            if (code == 11 && position + 1 < list.size())
                list[position + 1] = char(14);
            break;
        }
    }
    int end = list.size();
    // Both converters' places fill from the front, so nothing follows the first empty pair and the
    // list can be cut there. The length stays even.
    for (int j = 0; j + 1 < list.size(); j += 2) {
        if (list[j] == char(ScanFiller) && list[j + 1] == char(ScanFiller)) {
            end = j;
            break;
        }
    }
    mScanList = list.left(end);
}

// Finds the nearest period the converters can produce as a product of an averaging count and a
// conversion time. On an RQ940 a third factor counts the conversion slots. The period is in
// seconds and the work is done in whole nanoseconds. A period that is zero, negative or not finite
// gives 0, with averaging 1 and conversion time 0.
double RQ940Interface::RoundAnalogPeriod(
    double period, int pairs, bool roundUp, int* averaging, qint64* conversionNs) const
{
    int averagingCount = 1;
    qint64 conversion = 0;
    double result = 0.0;
    // Periods of hours overflow 32 bits in nanoseconds.
    if (std::isfinite(period) && period > 0) {
        // The cap of 1e6 seconds keeps the product within 64 bits, and adding 0.5 rounds to the
        // nearest nanosecond.
        qint64 d = std::max<qint64>(100, qint64(std::min(period, 1.0e6) * 1e9 + 0.5));
        if (mIsRQ940) {
            // An empty list is monitor-only scanning, on one pair.
            int p = std::max(1, pairs == 3 ? 4 : pairs);
            if (p == 1 && NsPerSecond / d > 10000000)
                d = 100;
            else if (p > 1 && NsPerSecond / d > 1000000)
                d = 1000;
            // Whole samples per second, which choose the averaging count. For 0.001 s this is
            // 1000, so f is 200; above 100000 nothing is averaged.
            const qint64 r = NsPerSecond / d;
            qint64 f = 1;
            if (r > 10000 && r <= 100000)
                f = 10;
            else if (r > 1000 && r <= 10000)
                f = 20;
            else if (r > 100 && r <= 1000)
                f = 200;
            else if (r > 10 && r <= 100)
                f = 2000;
            else if (r >= 1 && r <= 10)
                f = 20000;
            const qint64 dPrime = std::max<qint64>(1, d / f);
            const qint64 rate = NsPerSecond / dPrime;
            // The step conversion times are cut to, coarser for slower rates. In the 0.001 s case
            // dPrime is 5000, the rate 200000 and the unit 50 ns.
            const qint64 unit = rate >= 100000 ? 50 : rate >= 1000 ? 500 : 10000;
            // Shares the time among the pairs, with one unit as the minimum. With dPrime 5000 and
            // four pairs, g is 1250 and n is 4, so 200 * 1250 * 4 ns restores 0.001 s.
            const qint64 g = std::max(unit, dPrime / p / unit * unit);
            const qint64 n = std::max<qint64>(1, dPrime / g);
            averagingCount = int(f);
            conversion = g;
            result = double(f * g * n) * 1e-9;
        } else {
            const qint64 r = NsPerSecond / d;
            qint64 e = 1;
            // The exact rates 4000, 400 and 40 use half the usual averaging so that the conversion
            // time divides by 2000. At 4000 per second, 250000 / 5 is 50000, whereas 250000 / 10
            // would be 25000.
            if (r == 4000)
                e = 5;
            else if (r > 1000 && r <= 10000)
                e = 10;
            else if (r == 400)
                e = 50;
            else if (r > 100 && r <= 1000)
                e = 100;
            else if (r == 40)
                e = 500;
            else if (r > 10 && r <= 100)
                e = 1000;
            else if (r >= 1 && r <= 10)
                e = 10000;
            qint64 c = d / e;
            qint64 g = 0;
            if (c >= 2000) {
                // Cuts to a multiple of 2000 ns in the wanted direction: 10500 becomes 12000 going
                // up and 10000 going down.
                c = roundUp ? (c + 1999) / 2000 * 2000 : c / 2000 * 2000;
                // Conversion times of 24000 and 26000 are replaced, so a request of 0.00024 s
                // gives 0.0002 s and 0.00026 s rounded down gives 0.0004 s.
                g = c == 24000 ? 20000 : c == 26000 ? 40000 : c;
            } else if (mScanList.size() == 1 && c < 1000) {
                g = 500;
            } else if (mScanList.size() == 1
                || (mScanList.size() == 2 && ((mScanList[0] ^ mScanList[1]) & 1) != 0)) {
                g = 1000;
            } else {
                g = 2000;
            }
            averagingCount = int(e);
            conversion = g;
            result = double(e * g) * 1e-9;
        }
    }
    if (averaging)
        *averaging = averagingCount;
    if (conversionNs)
        *conversionNs = conversion;
    return result;
}

// Gives the period a sensor would really get, by the kind of channel it is on. A sensor without a
// channel gives 0, and a channel kind with no rule here returns the request unchanged.
double RQ940Interface::RoundSamplePeriod(OrvikSensor* sensor, double period, bool fastMode)
{
    OrvikInterfaceChannel* channel = sensor ? FindChannelOfSensor(sensor) : nullptr;
    if (!channel)
        return 0.0;
    const int number = channel->GetChannelNumber();
    if (InRange(number, mMap.firstAnalog, mMap.lastAnalog)
        || InRange(number, mMap.firstMeter, mMap.lastMeter)) {
        // RoundAnalogPeriod depends on the list's size and contents, so it must match the sensors
        // attached now.
        UpdateScanList(0, 0);
        const double current = sensor->GetSamplePeriod(true);
        // Guesses the direction of a change so that small steps upward do not fall back. On an
        // RQ620, moving from 0.0002 to 0.00021 rounds up to 0.00022; rounding down would return
        // 0.0002.
        const bool roundUp
            = period > mLastRequestedPeriod || (period == mLastRequestedPeriod && period > current);
        // A request equal to the current period, or outside these bounds, does not become the
        // reference for later direction tests.
        if (period > 1e-6 && period < 10.0 && period != current)
            mLastRequestedPeriod = period;
        return RoundAnalogPeriod(period, mScanList.size() / 2, roundUp);
    }
    if (InRange(number, mMap.firstPort, mMap.lastPort) && fastMode && period <= 0.001
        && SensorBusPeriods::AllowsFastPeriod(*sensor))
        return SensorBusPeriods::RoundFastPeriod(*sensor, period);
    if (InRange(number, mMap.firstPort, mMap.lastPort)
        || InRange(number, mMap.firstDigital, mMap.lastDigital))
        return RoundToDevicePeriod(*sensor, period);
    return period;
}

// Both the argument and the result are periods, and burst takes the place of the fast mode.
double RQ940Interface::CoerceSampleRate(OrvikSensor* sensor, double period, bool burst)
{
    return RoundSamplePeriod(sensor, period, burst);
}

// Sets up each digital channel by what is on it: a two-channel timer, a counter, or an input that
// reports its edges.
void RQ940Interface::ConfigureDigitalChannels()
{
    for (int channel = mMap.firstDigital; channel <= mMap.lastDigital; ++channel) {
        OrvikSensor* sensor = SensorOnChannel(channel);
        const int id = sensor ? sensor->GetSensorID() : 0;
        const double period = sensor ? sensor->GetSamplePeriod(true) : 0.0;
        if (sensor && IsTwoChannelTimer(id)) {
            // The start offset in whole microseconds, rounded; register 207 gets a point 200
            // later.
            const quint32 offset = quint32(sensor->GetStartTimeOffset() * 1000000.0 + 0.5);
            mDevice->SetPeriod(channel, period);
            mDevice->SetRegister(channel, 201, 10);
            mDevice->SetRegister(channel, 206, offset);
            mDevice->SetRegister(channel, 207, offset + 200);
            mDevice->SetPeriod(channel + 1, period);
            mDevice->SetRegister(channel + 1, 201, 5);
            // Steps over the second channel of the pair, which would otherwise be configured again
            // as a channel of its own.
            ++channel;
        } else if (sensor && sensor->IsDigitalCounter()) {
            if (IsTwoChannelCounter(id) && (channel - mMap.firstDigital) % 2 == 0)
                mDevice->SetRegister(channel, 208, sensor->GetResolution() == 360 ? 360 : 1440);
            mDevice->SetPeriod(channel, period);
            mDevice->SetRegister(channel, 201, 1);
        } else if (sensor || RQ940HasCustomTimers()) {
            // An empty channel reports its edges while the custom timers may wait for them.
            mDevice->SetRegister(channel, 201, 4);
            mDevice->SetRegister(channel, 205, 100);
            bool high = false;
            quint32 states = 0;
            mDevice->ReadChannelState(channel, high);
            // The edges that follow only tell changes: the state at the start is the first value.
            OrvikMeasurement* state = sensor->FindMeasurementForChannel(ChannelAt(channel));
            if (state && state->CurrentValueEvent.HandlerCount() > 0) {
                // The level is inverted for the measurement: a high input is delivered as 0 and a
                // low one as 1.
                const double pair[2] = { 0.0, high ? 0.0 : 1.0 };
                Korvel::ZNewDataEventArgs arguments(pair, 1, state);
                state->CurrentValueEvent.Raise(*state, arguments);
            }
            mDevice->ReadChannelStates(states);
            qInfo("channel=%d, state=%d, states=%d", channel, int(high), int(states));
        }
    }
}

// Sets periods and gains, and leaves mScanList, mAnalogPeriod and mGain ready for the trigger and
// averaging steps. An mAnalogPeriod still at 0 afterwards tells PrepareSampling that no analog
// sensor is attached.
void RQ940Interface::ConfigureAnalogChannels()
{
    UpdateScanList(0, 0);
    mAnalogPeriod = 0.0;
    for (int channel = mMap.firstAnalog; channel <= mMap.lastAnalog; ++channel) {
        OrvikSensor* sensor = SensorOnChannel(channel);
        const bool gainInput = IsAnalogInput(channel);
        if (!sensor) {
            if (gainInput)
                mGain[channel - mMap.firstGainInput] = 1.0;
            continue;
        }
        // The converters share one period, so the last sensor in channel order decides the value
        // kept.
        mAnalogPeriod = sensor->GetSamplePeriod(true);
        // From one minute up, the device runs at one sample per second and the sensor's decimation
        // makes up the rest: 90 s becomes a period of 1 s and a decimation of 90.
        if (mAnalogPeriod >= 60.0) {
            mDevice->SetPeriod(channel, 1.0);
            sensor->SetDecimation(int(mAnalogPeriod + 0.5));
        } else {
            mDevice->SetPeriod(channel, mAnalogPeriod);
            sensor->SetDecimation(0);
        }
        if (gainInput) {
            const int gain = GainOfRange(sensor->GetGain());
            mDevice->SetRegister(channel, 6, quint32(gain));
            // Must hold the same gain as register 6, because ConfigureTrigger scales the trigger
            // level with it.
            mGain[channel - mMap.firstGainInput] = gain;
        }
    }
    for (int channel = mMap.firstMeter; channel <= mMap.lastMeter; ++channel) {
        if (OrvikSensor* sensor = SensorOnChannel(channel))
            mDevice->SetPeriod(channel, sensor->GetSamplePeriod(true));
    }
}

// Sets up the plugged ports in turn. It returns false at the first trigger block that cannot be
// written, leaving later ports unconfigured.
bool RQ940Interface::ConfigureSensorBusPorts()
{
    for (int channel = mMap.firstPort; channel <= mMap.lastPort; ++channel) {
        OrvikInterfaceChannel* entry = ChannelAt(channel);
        OrvikSensor* sensor = entry ? entry->GetOrvikSensor() : nullptr;
        if (!sensor || !entry->IsPlugged())
            continue;
        const double period = sensor->GetSamplePeriod(true);
        if (sensor->AsksForInitialisation() && sensor->HasCommand65()) {
            quint8 mode[4];
            qToLittleEndian<qint32>(5, mode);
            WriteSensorCommand(channel, 65, mode, 4);
        }
        if (period >= 60.0) {
            mDevice->SetPeriod(channel, 1.0);
            sensor->SetDecimation(int(period + 0.5));
        } else {
            mDevice->SetPeriod(channel, period);
            sensor->SetDecimation(0);
        }
        const int size = std::max(0, sensor->GetFrameSize());
        mDevice->SetRegister(channel, 5, quint32(size));
        mDevice->SetRegister(channel, 13, sensor->GetStartRequest() ? 1 : 0);
        mDevice->SetRegister(channel, 17, quint32(sensor->GetStartTimeOffset() * 1000000.0 + 0.5));
        // Reads and drops waiting data so that an old frame does not open the run. The buffer
        // limits this to 64 bytes, and a failed read is ignored.
        if (sensor->IsFlushedBeforeRun() && sensor->AsksForInitialisation() && size > 0) {
            quint8 dropped[64];
            int received = 0;
            mDevice->ReadChannelData(channel, dropped, std::min(size, 64), received);
        }
        if (sensor->HasCommand65() && period > 0) {
            // The sensor is told its rate as the four little-endian bytes of a float: a period of
            // 0.01 gives 100.0, or 00 00 C8 42. The test for a positive period guards the
            // division.
            const float rate = float(1.0 / period);
            quint32 bits = 0;
            std::memcpy(&bits, &rate, sizeof bits);
            quint8 data[4];
            qToLittleEndian<quint32>(bits, data);
            WriteSensorCommand(channel, 65, data, 4);
        }
        // A default block goes to each trigger-capable sensor first; ConfigurePortTrigger can then
        // replace it on the port that triggers.
        if (sensor->SupportsTrigger() && !WriteTriggerBlock(channel, SensorBusTrigger::Block()))
            return false;
    }
    return true;
}

bool RQ940Interface::WriteTriggerBlock(int channel, const SensorBusTrigger::Block& block)
{
    quint8 bytes[SensorBusTrigger::BlockBytes];
    block.Encode(bytes);
    if (WriteSensorCommand(channel, SensorBusTrigger::ArmCommand, bytes, SensorBusTrigger::BlockBytes))
        return true;
    qWarning("RQ940Interface::PrepareSampling : the trigger block of port %d was not written", channel);
    return false;
}

// Matches the test gain that calibration settled on, so level codes use the same span as the zero
// offsets.
double RQ940Interface::HalfSpan() const
{
    return mWideSpan ? 10.417 : 10.0;
}

// Converts volts to a 14-bit code on the inverted scale. With a half span of 10, 0 V gives 8192
// and 2.5 V gives 7.5 * 16384 / 20, which is 6144. Levels beyond the span are held at 0 or 16383.
int RQ940Interface::TriggerLevelCode(double volts) const
{
    const double half = HalfSpan();
    const double code = std::trunc((half - volts) * 16384.0 / (2.0 * half));
    // Written as a negation so that NaN also ends up at 0 and does not reach the integer cast.
    if (!(code > 0.0))
        return 0;
    return code >= 16383.0 ? 16383 : int(code);
}

// Lets the device watch for the trigger when it can. That takes a sensor period of 0.001 s or less
// and a measurement whose macro traces back to a raw one by a slope and offset. A suitable port
// sensor gets a trigger block and an analog channel gets level registers; otherwise register 7 is
// cleared, which counts as success.
bool RQ940Interface::ConfigureTrigger()
{
    OrvikTriggerState* trigger = LiveTriggerState();
    if (trigger)
        trigger->mDeviceTriggered = false;
    OrvikMeasurement* measurement = trigger ? trigger->mTriggerMeasurement : nullptr;
    OrvikSensor* sensor = measurement ? measurement->GetOrvikSensor() : nullptr;
    OrvikInterfaceChannel* channel = sensor ? FindChannelOfSensor(sensor) : nullptr;
    double slope = 1.0;
    double offset = 0.0;
    OrvikMeasurement* raw = nullptr;
    if (trigger && trigger->mTriggerCondition != 0 && channel && sensor->GetSamplePeriod(true) <= 0.001
        && measurement->GetMacro())
        raw = measurement->GetMacro()->TraceLinearChain(slope, offset);
    const int number = channel ? channel->GetChannelNumber() : -1;
    if (raw && InRange(number, mMap.firstPort, mMap.lastPort) && sensor->SupportsTrigger())
        return ConfigurePortTrigger(number, *sensor, slope, offset, raw);
    if (!raw || !InRange(number, mMap.firstAnalog, mMap.lastAnalog) || mAnalogPeriod <= 0) {
        mDevice->SetRegister(0, 7, 0);
        return true;
    }
    trigger->mDeviceTriggered = true;
    // The limit is applied while the value is still a double, so a long time cannot overflow the
    // int. A time of 10 at a period of 0.001 would need about 10000 samples and is held at 4080.
    const int pre = int(std::min<double>(trigger->mPreTriggerTime / mAnalogPeriod + 1, MaxTriggerSamples));
    const int post = int(std::min<double>(trigger->mPostTriggerTime / mAnalogPeriod + 1, MaxTriggerSamples));
    int triggerChannel = number;
    // UpdateScanList places 14 beside 11, so that code is in the list when this sensor is
    // attached.
    if (mIsRQ940 && number == 11 && raw->GetID() == 1)
        triggerChannel = 14;
    const double level = trigger->mTriggerLevel;
    const double gain = IsAnalogInput(number) ? mGain[number - mMap.firstGainInput] : 1.0;
    double volts = level;
    if (mIsRQ940) {
        // Turns the level back into volts at the converter. For a gain of 10, a level of 0.2, a
        // slope of 1 and no offset, this gives 1 V.
        if (IsAnalogInput(number))
            volts = (gain * level * slope + offset) * 0.5;
        else if (triggerChannel == 14)
            volts = level * 3.413;
        else if (number == 11)
            volts = level * 2.0 / 3.0;
        // The position's parity names the converter and so the zero offset to add; with 11 and 14
        // at the front, 14 uses the second. A channel missing from the list takes the first.
        const int position = mScanList.indexOf(char(triggerChannel));
        volts += mZeroOffset[std::max(0, position) & 1];
    } else if (IsAnalogInput(number)) {
        volts = gain * level * slope + offset;
    } else if (number == 5) {
        volts = level * 25.0;
    }
    int condition = trigger->mTriggerCondition;
    // A negative slope makes the raw signal fall when the measurement rises, so conditions 2 and 3
    // change places.
    if (slope < 0 && (condition == 2 || condition == 3))
        condition = 5 - condition;
    if (condition < 1 || condition > 3)
        condition = 0;
    mDevice->SetRegister(triggerChannel, 15, 0);
    mDevice->SetRegister(0, 8, quint32(TriggerLevelCode(volts)));
    mDevice->SetRegister(0, 9, quint32(pre));
    mDevice->SetRegister(0, 10, quint32(post));
    mDevice->SetRegister(0, 7, quint32(condition));
    return true;
}

// Called with a trigger state already known to exist. If no armed block can be built, the block is
// still written, but mDeviceTriggered stays false.
bool RQ940Interface::ConfigurePortTrigger(
    int channel, OrvikSensor& sensor, double slope, double offset, const OrvikMeasurement* raw)
{
    OrvikTriggerState* trigger = LiveTriggerState();
    SensorBusTrigger::Block block;
    if (SensorBusTrigger::BuildArmed(
            *trigger, sensor, sensor.GetSamplePeriod(true), slope, offset, raw, block)) {
        // The port streams the sensor's trigger flags.
        mDevice->SetRegister(channel, 5, 1);
        mDevice->SetPeriod(channel, 0.01);
        mDevice->SetRegister(channel, 13, 1);
        trigger->mDeviceTriggered = true;
    }
    return WriteTriggerBlock(channel, block);
}

// Prepares a complete run and reports whether the device took it. A failed step is remembered
// rather than returned at once, so the batch is still flushed and closed.
bool RQ940Interface::PrepareSampling()
{
    ApplyAutoOutputs(mMap.firstOutput, mMap.lastOutput, true);
    mDevice->ResetDevice();
    QVector<OrvikSensor*> prepared;
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        OrvikSensor* sensor = channel->GetOrvikSensor();
        // A sensor can sit on more than one channel, and the list makes sure it is reset once.
        if (sensor && !prepared.contains(sensor)) {
            prepared.append(sensor);
            sensor->ResetForSampling();
        }
    }
    mMinuteCount = 0;
    mDevice->SetRegisterBatch(true);
    ConfigureDigitalChannels();
    ConfigureAnalogChannels();
    bool written = true;
    if (!mScanList.isEmpty() && !mDevice->WriteScanList(mScanList)) {
        qWarning("RQ940Interface::PrepareSampling : the scan list was not written");
        written = false;
    }
    // Comparing with exactly 0 works because ConfigureAnalogChannels assigns that literal and
    // replaces it when it finds a sensor.
    if (mAnalogPeriod == 0.0 && GetOrvikChannels().size() > mMap.lastMeter) {
        // Monitor-only scanning keeps the converters running for the built-in measurements.
        mDevice->SetRegister(mMap.firstAnalog, 18, 1);
        mAnalogPeriod = mIsRQ940 ? 1e-6 : 2e-6;
        mDevice->SetPeriod(mMap.firstAnalog, mAnalogPeriod);
    }
    int averaging = 1;
    qint64 conversionNs = 0;
    // Called for its two outputs. The period it returns is not needed, as the channels already
    // have theirs.
    RoundAnalogPeriod(mAnalogPeriod, mScanList.size() / 2, false, &averaging, &conversionNs);
    mConversionTime = double(conversionNs) * 1e-9;
    // The register takes thousandths of a nanosecond: 1000 ns is written as 1000000.
    if (mIsRQ940)
        mDevice->SetRegister(0, 16, quint32(conversionNs * 1000));
    mDevice->SetRegister(4, 11, quint32(averaging));
    mDevice->SetRegister(4, 12, quint32(averaging));
    OrvikTriggerState* trigger = LiveTriggerState();
    // Depends on a trigger being set, not on the device watching for it; mDeviceTriggered is
    // decided later, in ConfigureTrigger.
    mDevice->SetStreamMode(
        trigger && trigger->mTriggerCondition != 0 && trigger->mTriggerMeasurement ? 1 : 10);
    // A failed port step skips the trigger step.
    if (!ConfigureSensorBusPorts() || !ConfigureTrigger())
        written = false;
    if (!mDevice->FlushRegisters()) {
        qWarning("RQ940Interface::PrepareSampling : the registers were not written");
        written = false;
    }
    // Batching ends after a failed flush as well, so later single writes are not held back.
    mDevice->SetRegisterBatch(false);
    mFirstBlock = true;
    for (int channel = mMap.firstAnalog; channel <= mMap.lastAnalog; ++channel) {
        if (OrvikSensor* sensor = SensorOnChannel(channel))
            sensor->SetStartTimeOffset(0.0);
    }
    return written;
}

// Starts the streams with the low 16 bits of the code and clears what the last run left. mPrevious
// is sized from mScanList, so PrepareSampling has to come first.
bool RQ940Interface::StartSampling(int startCode)
{
    mSampling = mDevice->StartStreams(startCode & 0xFFFF);
    mPendingHeader = 0;
    mErrorRaised = false;
    mPrevious.assign(size_t(mScanList.size()) + 1, 0.0);
    return mSampling;
}

// Stops the streams before the automatic outputs, then leaves the rest to the interface base.
bool RQ940Interface::StopSampling()
{
    mDevice->StopStreams();
    mSampling = false;
    ApplyAutoOutputs(mMap.firstOutput, mMap.lastOutput, false);
    return OrvikInterface::StopSampling();
}

// Reads one raw value, passes it through the sensor as a run would, and returns what the
// measurement's macro makes of it. An unsuitable channel, a failed read or a missing macro gives
// 0.0, which cannot be told from a real zero.
double RQ940Interface::ReadSingleSample(OrvikMeasurement* measurement)
{
    OrvikSensor* sensor = measurement ? measurement->GetOrvikSensor() : nullptr;
    OrvikInterfaceChannel* channel = sensor ? FindChannelOfSensor(sensor) : nullptr;
    if (!channel)
        return 0.0;
    const int number = channel->GetChannelNumber();
    int size = 0;
    if (InRange(number, mMap.firstPort, mMap.lastPort)) {
        size = sensor->GetFrameSize();
        // Keeps the frame within the 256-byte buffer below.
        if (size < 1 || size > 255)
            return 0.0;
        mDevice->SetRegister(number, 5, quint32(size));
    } else if (InRange(number, mMap.firstDigitalPort, mMap.lastDigitalPort)) {
        size = 4;
    } else if (IsAnalogInput(number)) {
        if (mIsRQ940) {
            mDevice->SetRegister(number, 6, quint32(GainOfRange(sensor->GetGain())));
            size = 2;
        } else {
            mDevice->SetPeriod(number, 0.01);
            // The same averaging registers PrepareSampling writes; it sets them anew for each run.
            mDevice->SetRegister(4, 11, 1000);
            mDevice->SetRegister(4, 12, 1000);
            size = 4;
        }
    } else {
        return 0.0;
    }
    quint8 bytes[256] = {};
    int count = 0;
    // A short answer is refused, as its missing bytes would be decoded as zeros.
    if (!mDevice->ReadChannelData(number, bytes, size, count) || count != size)
        return 0.0;
    QByteArray decoded(reinterpret_cast<const char*>(bytes), size);
    if (sensor->GetSensorID() == 21130 && size == 4) {
        const quint32 value = qFromLittleEndian<quint32>(bytes);
        // Subtracts 329 without wrapping below zero: 1000 becomes 671, and 200 becomes 0.
        qToLittleEndian<quint32>(value > 329 ? value - 329 : 0, decoded.data());
    } else if (IsAnalogInput(number)) {
        // An RQ940 sends a plain 16-bit code, an RQ620 a signed 32-bit one in thousandths.
        const double code = mIsRQ940 ? double(qFromLittleEndian<quint16>(bytes))
                                     : double(qFromLittleEndian<qint32>(bytes)) / 1000.0;
        const double value = ScaleChannelValue(ConverterVolts(code, 0), number);
        // Analog sensors are handed the scaled value as the eight bytes of a double, so the size
        // delivered differs from the size read.
        decoded = QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
    }
    sensor->DeliverRawSamples(reinterpret_cast<const uint8_t*>(decoded.constData()), decoded.size(), true);
    // Not GetCurrentValue: outside a run that asks this interface again.
    OrvikMeasurementMacro* macro = measurement->GetMacro();
    return macro ? macro->GetValue() : 0.0;
}
