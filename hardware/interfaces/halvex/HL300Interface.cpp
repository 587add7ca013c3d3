#include "hardware/interfaces/halvex/HL300Interface.h"

#include "hardware/interfaces/halvex/HalvexChannels.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "hardware/transports/halvex/HL300SerialDriver.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int HL300FirstDigital = 3;
constexpr int HL300LastDigital = 4;
constexpr int HL300AnalogGroup = 6;
constexpr int HL300DigitalGroup = 8;
constexpr quint32 HL300EdgeBaseUs = 100;
constexpr int HL300ReadOnceWaitMs = 50;
// The level's converter codes per volt of the trigger command.
constexpr double HL300LevelScale = 204.7;

quint32 HL300Word(double value)
{
    if (!std::isfinite(value))
        return 0;
    return quint32(std::clamp(value, 0.0, 4294967295.0));
}

QByteArray HL300BigEndian(quint32 value, int bytes)
{
    QByteArray data(bytes, '\0');
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        data[i] = char(value & 0xFF);
    return data;
}

} // namespace

HL300Interface::HL300Interface()
    : HalvexInterface(HL300FirstDigital, 2)
{
    SetType(HL300Type);
    BuildChannels(HL300Type);
}

HL300Interface::~HL300Interface() = default;

bool HL300Interface::Connect(const QString& portName)
{
    if (!portName.isEmpty())
        return OrvikInterface::Connect(portName);
    return mDriver && mDriver->ConnectHL300();
}

ISerialPort* HL300Interface::GetSerialDriver()
{
    return mDriver ? mDriver->GetPort() : nullptr;
}

bool HL300Interface::SetSerialDriver(ISerialPort* port)
{
    mDriver = port ? std::make_unique<HL300SerialDriver>(port) : nullptr;
    return true;
}

bool HL300Interface::IsTriggerSource(OrvikSensor* sensor) const
{
    OrvikTriggerState* trigger = LiveTriggerState();
    OrvikMeasurement* measurement = trigger ? trigger->mTriggerMeasurement : nullptr;
    return measurement && measurement->GetOrvikSensor() == sensor
        && (trigger->mTriggerCondition == 2 || trigger->mTriggerCondition == 3)
        && sensor->GetSamplePeriod(true) <= 0.001;
}

void HL300Interface::BuildAnalog(double& period, bool& analogLike)
{
    for (int channel = 0; channel < HL300FirstDigital; ++channel) {
        OrvikSensor* sensor = SensorOnChannel(channel);
        if (!sensor)
            continue;
        int range = sensor->GetGain();
        if (range > 1) {
            // Channel 2 has no range 2; the others step down to range 1.
            range = channel == 2 ? 0 : 1;
            sensor->SetGain(range);
        }
        if (mSetup.mTriggerPosition < 0 && IsTriggerSource(sensor))
            mSetup.mTriggerPosition = mScan.size();
        mScan.append({ sensor, channel, range == 1 ? 10 : 1 });
        mSetup.mRangeBits |= quint8(1u << (2 * channel + (range == 1 ? 1 : 0)));
        analogLike = true;
        if (period == 0.0)
            period = sensor->GetSamplePeriod(true);
    }
}

void HL300Interface::BuildDigital(double& period, bool& analogLike, bool& timer)
{
    const bool holdsSensors = HalvexChannels::DigitalInterfaceHoldsSensors();
    bool covered = false;
    for (int channel = HL300FirstDigital; channel <= HL300LastDigital; ++channel) {
        const int bit = channel - HL300FirstDigital;
        OrvikSensor* sensor = SensorOnChannel(channel);
        const int id = sensor ? sensor->GetSensorID() : 0;
        if (covered) {
            covered = false;
            continue;
        }
        if (sensor && HalvexChannels::IsTimer(id)) {
            // A timer takes both gates.
            covered = true;
            timer = true;
            mSetup.mDigitalSetup |= 0x80;
            const double ticks = std::floor(sensor->GetSamplePeriod(true) * 10000.0) - 1.0;
            mSetup.mTimerValue = quint16(std::isfinite(ticks) ? std::clamp(ticks, 0.0, 65535.0) : 0.0);
        } else if (sensor && sensor->IsDigitalCounter()) {
            mCounters.append(sensor);
            mSetup.mDigitalSetup |= quint8(0x10u << bit);
            analogLike = true;
            period = sensor->GetSamplePeriod(true);
            if (HalvexChannels::IsRotary(id))
                mSetup.mRotary = sensor->GetResolution() > 360 ? 2 : 1;
        } else if (sensor || holdsSensors) {
            timer = true;
            mSetup.mDigitalSetup |= quint8(0x04u << bit);
        }
        if (sensor && mSetup.mTriggerPosition < 0 && IsTriggerSource(sensor))
            mSetup.mTriggerPosition = mScan.size();
    }
}

bool HL300Interface::SendTrigger()
{
    OrvikTriggerState* trigger = LiveTriggerState();
    if (!trigger)
        return true;
    trigger->mDeviceTriggered = false;
    OrvikMeasurementMacro* macro
        = trigger->mTriggerMeasurement ? trigger->mTriggerMeasurement->GetMacro() : nullptr;
    double slope = 1.0;
    double offset = 0.0;
    if (mSetup.mTriggerPosition < 0 || !macro || !macro->TraceLinearChain(slope, offset))
        return true;
    const int condition = trigger->mTriggerCondition;
    const bool rising = (slope >= 0.0 && condition == 2) || (slope < 0.0 && condition == 3);
    const double code = std::trunc((slope * trigger->mTriggerLevel + offset) * HL300LevelScale);
    const qint16 level = qint16(std::isfinite(code) ? std::clamp(code, -32768.0, 32767.0) : 0.0);
    QByteArray data;
    data.append(char(mSetup.mTriggerPosition));
    data.append(char(rising ? 1 : 0));
    data.append(HL300BigEndian(quint16(level), 2));
    if (!mDriver->Send(HL300SerialDriver::TriggerCommand, data))
        return false;
    // The device holds its data back until the level is crossed.
    trigger->mDeviceTriggered = true;
    return true;
}

bool HL300Interface::SendSetup()
{
    mSetup = Setup();
    mScan.clear();
    mCounters.clear();
    // Disarmed first: a trigger of the last run must not hold this one.
    bool sent = mDriver->Send(HL300SerialDriver::TriggerCommand, QByteArray(4, '\0'));
    double period = 0.0;
    bool analogLike = false;
    bool timer = false;
    BuildAnalog(period, analogLike);
    BuildDigital(period, analogLike, timer);
    if (analogLike && timer) {
        mSetup.mBase = HL300EdgeBaseUs;
        mSetup.mCount = HL300Word(std::floor(period * 10000.0));
    } else if (analogLike) {
        mSetup.mBase = HL300Word(std::floor(period * 1000000.0));
        mSetup.mCount = 1;
    } else if (timer) {
        mSetup.mBase = HL300EdgeBaseUs;
    } else {
        mSetup.mTimerValue = 0;
    }
    QByteArray setup;
    setup.append(char(mSetup.mRangeBits));
    setup.append(char(mSetup.mDigitalSetup));
    sent = mDriver->Send(HL300SerialDriver::SetupCommand, setup) && sent;
    QByteArray timing = HL300BigEndian(mSetup.mBase, 4) + HL300BigEndian(mSetup.mCount, 4)
        + HL300BigEndian(mSetup.mTimerValue, 2);
    timing.append('\0');
    sent = mDriver->Send(HL300SerialDriver::TimingCommand, timing) && sent;
    sent = mDriver->Send(HL300SerialDriver::RotaryCommand, QByteArray(1, char(mSetup.mRotary))) && sent;
    sent = SendTrigger() && sent;
    mDecoder.SetFrameValues(mScan.size() + mCounters.size());
    if (!sent)
        qWarning("HL300Interface : the set-up did not reach the device");
    return sent;
}

bool HL300Interface::PrepareSampling()
{
    if (!mDriver)
        return false;
    QVector<OrvikSensor*> prepared;
    for (int channel = 0; channel < GetOrvikChannels().size(); ++channel) {
        OrvikSensor* sensor = SensorOnChannel(channel);
        if (!sensor || prepared.contains(sensor))
            continue;
        prepared.append(sensor);
        sensor->ResetForSampling();
    }
    return SendSetup();
}

bool HL300Interface::StartSampling(int)
{
    ResetStream();
    return mDriver && mDriver->Send(HL300SerialDriver::StartCommand);
}

bool HL300Interface::StopSampling()
{
    if (mDriver)
        mDriver->Send(HL300SerialDriver::StopCommand);
    return OrvikInterface::StopSampling();
}

void HL300Interface::PollForData()
{
    if (!mDriver)
        return;
    mReceived.clear();
    if (!mDriver->Read(mReceived)) {
        HalvexChannels::RaiseOverflow(GetType(), "HL300 driver overflow error");
        StopSampling();
        return;
    }
    DecodeReceived(mReceived);
}

void HL300Interface::HandleFrame(const HalvexStreamDecoder::Record& record)
{
    const int scanned = std::min(mScan.size(), record.mCount);
    for (int index = 0; index < scanned; ++index)
        mRows[index].push_back(record.mValues[index] / CodesPerVolt / mScan[index].mDivisor);
    DecodeCounters(record, scanned, false);
}

void HL300Interface::HandleCounterValue(const HalvexStreamDecoder::Record& record)
{
    if (OrvikSensor* sensor = SensorOnChannel(HL300FirstDigital))
        HalvexChannels::DeliverWord(sensor, record.mWord, 4, mSingleRead);
}

bool HL300Interface::ReportsEdges(int) const
{
    return true;
}

const char* HL300Interface::OverflowText() const
{
    return "HL300 hardware overflow error";
}

double HL300Interface::ReadSingleSample(OrvikMeasurement* measurement)
{
    OrvikSensor* sensor = measurement ? measurement->GetOrvikSensor() : nullptr;
    if (!sensor || !FindChannelOfSensor(sensor) || !mDriver || !SendSetup())
        return 0.0;
    mDecoder.Reset();
    if (!mDriver->Send(HL300SerialDriver::ReadOnceCommand))
        return 0.0;
    mDriver->WaitForBytes(1 + 2 * mDecoder.FrameValues(), HL300ReadOnceWaitMs);
    mSingleRead = true;
    PollForData();
    mSingleRead = false;
    OrvikMeasurementMacro* macro = measurement->GetMacro();
    return macro ? macro->GetValue() : 0.0;
}

double HL300Interface::RoundSamplePeriod(OrvikSensor* sensor, double period)
{
    if (!sensor || !FindChannelOfSensor(sensor) || !std::isfinite(period))
        return 0.0;
    int analog = 0;
    for (int number = 0; number < HL300FirstDigital; ++number)
        analog += SensorOnChannel(number) ? 1 : 0;
    const double result = std::clamp(period, analog >= 2 ? 100e-6 : 50e-6, 3600.0);
    return std::floor(result * 1000000.0 + 0.001) / 1000000.0;
}

bool HL300Interface::GetProbeChoices(int channelIndex, QVector<QPair<QString, int>>& choices)
{
    if (channelIndex >= 0 && channelIndex < HL300FirstDigital)
        AppendGroupChoices(HL300AnalogGroup, choices);
    else if (channelIndex >= HL300FirstDigital && channelIndex <= HL300LastDigital)
        AppendGroupChoices(HL300DigitalGroup, choices);
    return true;
}

QVector<Korvel::ISensor*> HL300Interface::GetRelatedSensors(OrvikSensor* sensor)
{
    QVector<Korvel::ISensor*> related;
    const auto sampled = [](OrvikSensor* candidate) {
        return HalvexChannels::IsAnalogGroup(candidate) || candidate->IsDigitalCounter();
    };
    if (!sensor || !sampled(sensor))
        return related;
    for (int channel = 0; channel <= HL300LastDigital; ++channel) {
        OrvikSensor* other = SensorOnChannel(channel);
        if (other && other != sensor && !related.contains(other) && sampled(other))
            related.append(other);
    }
    return related;
}
