#include "hardware/interfaces/halvex/HL450Interface.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/interfaces/halvex/HL450ConfigBlock.h"
#include "hardware/interfaces/halvex/HalvexChannels.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "hardware/transports/halvex/HL450SerialDriver.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

constexpr int HL450FirstDigital = 5;
constexpr int HL450LastDigital = 8;
constexpr int HL450ConfigureTries = 3;
constexpr qint64 HL450DefaultPeriodUs = 100000;
constexpr qint64 HL450LongestPeriodUs = 3600LL * 1000000;

int HL450Divisor(int range)
{
    return range == 1 ? 10 : range == 2 ? 100 : 1;
}

} // namespace

HL450Interface::HL450Interface()
    : HalvexInterface(HL450FirstDigital, 4)
{
    SetType(HL450Type);
    BuildChannels(HL450Type);
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        hub->OnSensorAdded.AddHandler(ZTwoArgDelegate(this, &HL450Interface::OnSensorAdded));
        hub->OnSensorRemoved.AddHandler(ZTwoArgDelegate(this, &HL450Interface::OnSensorRemoved));
    }
}

HL450Interface::~HL450Interface() = default;

void HL450Interface::SetDriver(std::unique_ptr<HL450Driver> driver)
{
    mDriver = std::move(driver);
}

bool HL450Interface::Connect(const QString& portName)
{
    if (!portName.isEmpty())
        return OrvikInterface::Connect(portName);
    return mDriver && mDriver->Connect();
}

ISerialPort* HL450Interface::GetSerialDriver()
{
    return mDriver ? mDriver->GetSerialPort() : nullptr;
}

bool HL450Interface::SetSerialDriver(ISerialPort* port)
{
    SetDriver(port ? std::make_unique<HL450SerialDriver>(port) : nullptr);
    return true;
}

void HL450Interface::BuildScan(bool& dualRange)
{
    mScan.clear();
    dualRange = false;
    for (int channel = 0; channel <= 4; ++channel) {
        if (dualRange && channel > 2)
            break;
        OrvikSensor* sensor = SensorOnChannel(channel);
        if (!sensor)
            continue;
        const int divisor = HL450Divisor(sensor->GetGain());
        if (channel <= 2 && sensor->GetSensorID() == DualRangeSensorId) {
            dualRange = true;
            mScan.append({ sensor, 5, 1 });
            mScan.append({ sensor, channel, divisor });
        } else if (channel == 3) {
            mScan.append({ sensor, 5, divisor });
            mScan.append({ sensor, 4, divisor });
            break;
        } else {
            mScan.append({ sensor, channel, divisor });
        }
    }
    if (!mScan.isEmpty()) {
        const double period = mScan.first().mSensor->GetSamplePeriod(true);
        const double us = std::floor(period * 1000000.0 + 0.5);
        mPeriodUs = std::isfinite(us) ? qint64(std::clamp<double>(us, 0, HL450LongestPeriodUs)) : 0;
    }
}

void HL450Interface::BuildDigital(HL450ConfigBlock& block, bool& edgesOrTimers, qint64& timerPeriodUs)
{
    mCounters.clear();
    edgesOrTimers = false;
    timerPeriodUs = 0;
    const bool holdsSensors = HalvexChannels::DigitalInterfaceHoldsSensors();
    for (int channel = HL450FirstDigital; channel <= HL450LastDigital; ++channel) {
        OrvikSensor* sensor = SensorOnChannel(channel);
        const int id = sensor ? sensor->GetSensorID() : 0;
        int& kind = mDigitalKind[channel - HL450FirstDigital];
        if (sensor && HalvexChannels::IsRotary(id)) {
            kind = sensor->GetResolution() <= 360 ? 4 : 5;
            mCounters.append(sensor);
        } else if (sensor && HalvexChannels::IsTimer(id)) {
            kind = 3;
            if (timerPeriodUs == 0)
                timerPeriodUs = qint64(std::clamp(sensor->GetSamplePeriod(true) * 1000000.0, 0.0, 3.6e9));
        } else if (sensor && sensor->IsDigitalCounter()) {
            kind = 2;
            mCounters.append(sensor);
            if (mPeriodUs == 0)
                mPeriodUs = qint64(std::clamp(sensor->GetSamplePeriod(true) * 1000000.0 + 0.5, 0.0, 3.6e9));
        } else if (sensor || holdsSensors) {
            kind = 1;
        } else {
            kind = 0;
        }
        edgesOrTimers = edgesOrTimers || kind == 1 || kind == 3;
    }
    block.SetDigitalKinds(mDigitalKind);
}

void HL450Interface::ConfigureTrigger(HL450ConfigBlock& block)
{
    OrvikTriggerState* trigger = LiveTriggerState();
    if (!trigger)
        return;
    trigger->mDeviceTriggered = false;
    OrvikMeasurement* measurement = trigger->mTriggerMeasurement;
    OrvikSensor* sensor = measurement ? measurement->GetOrvikSensor() : nullptr;
    const int condition = trigger->mTriggerCondition;
    if (!sensor || (condition != 2 && condition != 3) || sensor->GetSamplePeriod(true) > 0.0001
        || !measurement->GetMacro())
        return;
    int position = -1;
    for (int i = 0; i < mScan.size() && position < 0; ++i) {
        if (mScan[i].mSensor == sensor)
            position = i;
    }
    double slope = 1.0;
    double offset = 0.0;
    if (position < 0 || !measurement->GetMacro()->TraceLinearChain(slope, offset))
        return;
    block.mTriggerPosition = quint8(position + 1);
    block.mRising = condition == 2;
    block.SetTriggerLevel(slope, trigger->mTriggerLevel, offset);
    trigger->mDeviceTriggered = true;
}

bool HL450Interface::PrepareSampling()
{
    if (!mDriver)
        return false;
    ApplyAutoOutputs(OutputChannel, OutputChannel, true);
    QVector<OrvikSensor*> prepared;
    for (int channel = 0; channel < GetOrvikChannels().size(); ++channel) {
        OrvikSensor* sensor = SensorOnChannel(channel);
        if (!sensor || prepared.contains(sensor))
            continue;
        prepared.append(sensor);
        sensor->ResetForSampling();
        if (channel >= HL450FirstDigital && channel <= HL450LastDigital
            && HalvexChannels::IsTimer(sensor->GetSensorID()))
            sensor->SetSampleCount(1);
    }
    mPeriodUs = 0;
    bool dualRange = false;
    BuildScan(dualRange);
    HL450ConfigBlock block;
    for (const ScanEntry& entry : qAsConst(mScan)) {
        block.mScanCodes.append(entry.mCode);
        const int range = entry.mSensor->GetGain();
        if (entry.mCode <= 2 && (range == 1 || range == 2))
            block.mRangeBits |= quint8(range << (2 * entry.mCode));
    }
    bool edgesOrTimers = false;
    qint64 timerPeriodUs = 0;
    BuildDigital(block, edgesOrTimers, timerPeriodUs);
    if (mPeriodUs == 0)
        mPeriodUs = HL450DefaultPeriodUs;
    block.SetTiming(mPeriodUs, edgesOrTimers, !mCounters.isEmpty());
    block.SetTimerPeriod(timerPeriodUs);
    ConfigureTrigger(block);
    mDecoder.SetFrameValues(mScan.size() + mCounters.size());
    mLastBlock = block.Encode();
    for (int attempt = 0; attempt < HL450ConfigureTries; ++attempt) {
        QByteArray answer;
        if (mDriver->Transfer(HL450Driver::ConfigureCommand, mLastBlock, &answer)
            && answer == QByteArray(1, '\0'))
            return true;
    }
    qWarning("HL450Interface::PrepareSampling : the device did not take the configuration");
    return false;
}

bool HL450Interface::StartSampling(int)
{
    ResetStream();
    return mDriver && mDriver->Transfer(HL450Driver::StartCommand, QByteArray(), nullptr);
}

bool HL450Interface::StopSampling()
{
    if (mDriver)
        mDriver->Transfer(HL450Driver::StopCommand, QByteArray(), nullptr);
    ApplyAutoOutputs(OutputChannel, OutputChannel, false);
    return OrvikInterface::StopSampling();
}

void HL450Interface::PollForData()
{
    if (!mDriver)
        return;
    mReceived.clear();
    mDriver->Read(mReceived);
    DecodeReceived(mReceived);
}

void HL450Interface::HandleFrame(const HalvexStreamDecoder::Record& record)
{
    int index = 0;
    const int scanned = std::min(mScan.size(), record.mCount);
    while (index < scanned) {
        const ScanEntry& entry = mScan[index];
        const double value = record.mValues[index] / CodesPerVolt / entry.mDivisor;
        const int id = entry.mSensor->GetSensorID();
        if ((id == DualRangeSensorId || id == PairedSensorId) && index + 1 < scanned) {
            const double next = record.mValues[index + 1] / CodesPerVolt;
            std::vector<double>& rows = mRows[index];
            rows.push_back(id == DualRangeSensorId ? value * 2.0 : value);
            rows.push_back(id == DualRangeSensorId ? next : next * 0.05);
            index += 2;
            continue;
        }
        mRows[index].push_back(value);
        ++index;
    }
    DecodeCounters(record, scanned, true);
}

bool HL450Interface::ReportsEdges(int input) const
{
    return mDigitalKind[input] == 1;
}

const char* HL450Interface::OverflowText() const
{
    return "HL450 hardware overflow error";
}

void HL450Interface::HandleCounterValue(const HalvexStreamDecoder::Record& record)
{
    const int bits = record.mHead & 0x07;
    const int bit = bits & 4 ? 2 : bits & 2 ? 1 : bits & 1 ? 0 : -1;
    if (bit < 0)
        return;
    if (OrvikSensor* sensor = SensorOnChannel(HL450FirstDigital + bit))
        HalvexChannels::DeliverWord(sensor, record.mWord, 4, false);
}

double HL450Interface::RoundSamplePeriod(OrvikSensor* sensor, double period)
{
    OrvikInterfaceChannel* channel = sensor ? FindChannelOfSensor(sensor) : nullptr;
    if (!channel || !std::isfinite(period))
        return 0.0;
    int analog = 0;
    for (int number = 0; number <= 2; ++number)
        analog += SensorOnChannel(number) ? 1 : 0;
    double result = std::clamp(period, analog >= 2 ? 10e-6 : 4e-6, 3600.0);
    OrvikSensor* first = SensorOnChannel(5);
    OrvikSensor* second = SensorOnChannel(7);
    if (result < 0.025 && first && second && first->GetSensorID() == TimerSensorId
        && second->GetSensorID() == TimerSensorId && (sensor == first || sensor == second))
        result = 0.025;
    return std::floor(result * 1000000.0 + 0.001) / 1000000.0;
}
