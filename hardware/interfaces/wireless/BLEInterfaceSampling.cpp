#include "hardware/interfaces/wireless/BLEInterface.h"

#include "hardware/interfaces/sensorbus/SensorBusPeriods.h"
#include "hardware/interfaces/sensorbus/SensorBusTrigger.h"
#include "hardware/interfaces/wireless/BLETriggerSetup.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

constexpr int SkerritType = 1024;
constexpr int PowerSupplyType = 1073;
constexpr int DualChannelVoltageType = 1077;
constexpr int AccelerometerAltType = 1047;
constexpr int ForcePlatformType = 1059;
constexpr int ForcePlatform2DType = 1060;
constexpr int ForcePlatformTriggerMeasurement = 10;
constexpr int ForcePlatformSource = 5;
constexpr double ForcePlatformScale = 10.0;
constexpr double ForcePlatformOffset = 12000.0;
constexpr quint8 SensorBusRateCommand = 0x41;
constexpr quint8 SensorBusReadSample = 0x21;
constexpr int SensorBusPortKind = 3;
// Periods above a minute on a sensor that may run slower than an hour go as 10 s, decimated.
constexpr double LongPeriodSeconds = 60.0;
constexpr double HourSeconds = 3600.0;
constexpr quint32 DecimatedPeriodUs = 10000000;
constexpr int MaxSingleSampleBytes = 64;
// The rate command's value that puts a sensor's rate register in command mode.
constexpr quint32 RateRegisterMode = 5;
// The sensor on channel 1 whose equation takes the period of the sensor on channel 0.
constexpr int EquationSourceSensorId = 2079;
constexpr int EquationTargetSensorId = 2086;
constexpr quint8 SensorBusRangeCommand = 9;
constexpr int TwoSlotRangeSensorId = 243;
// The accessories that take a unit, and the flag that marks the unit set.
constexpr int UnitAccessoryId = 2;
constexpr int OtherUnitAccessoryId = 5;
constexpr int AccessoryUnitFlag = 0x80;

bool RoundsToWholeMicroseconds(int type)
{
    switch (type) {
    case 1031:
    case 1032:
    case 1035:
    case 1051:
    case 1052:
    case 1073:
    case DualChannelVoltageType:
        return true;
    default:
        return false;
    }
}

bool SendsStartFlagCommand(int type)
{
    return type == 1041 || type == 1029 || type == 1050;
}

// Edge modes 2 and 3 (rising and falling) trade places when the raw value falls as the level rises.
int EdgeModeForScale(int condition, double scale)
{
    if (scale < 0.0 && condition == 2)
        return 3;
    if (scale < 0.0 && condition == 3)
        return 2;
    return condition;
}

// The sensor on a port of the wireless sensor-bus interface, reached by sensor-bus transfers; its
// capture comes back on the port's data stream.
class WirelessPortLink : public SensorBusTrigger::Link
{
public:
    WirelessPortLink(OrvikBLEDriver& driver, int channel, int sampleSize)
        : mDriver(driver)
        , mChannel(channel)
        , mSampleSize(sampleSize)
    {
    }

    bool StopStreams() override { return mDriver.StopSampling(); }
    bool SendCommand(int command, const quint8* data, int length) override
    {
        if (length < 0 || length >= OrvikBLEProtocol::MaxSpiBytes)
            return false;
        quint8 request[OrvikBLEProtocol::MaxSpiBytes] = { quint8(command) };
        std::copy(data, data + length, request + 1);
        if (command != SensorBusTrigger::CaptureCommand)
            return mDriver.XferTolvaneSpiData(mChannel, request, length + 1, nullptr, 0);
        // The capture request answers how many bytes the sensor sends, in bytes 2 and 3.
        quint8 reply[4] = {};
        if (!mDriver.XferTolvaneSpiData(mChannel, request, length + 1, reply, int(sizeof reply)))
            return false;
        mClaimed = qFromLittleEndian<quint16>(reply + 2);
        return true;
    }
    bool ReadReply(int command, quint8* buffer, int length, int& received) override
    {
        const quint8 request = quint8(command);
        const bool read = mDriver.XferTolvaneSpiData(mChannel, &request, 1, buffer, length);
        received = read ? length : 0;
        return read;
    }
    bool ReadCapture(quint8* buffer, int length, int& received) override
    {
        // Never more than the sensor claims it sent, nor than arrived.
        int held = 0;
        if (!mDriver.ReadChannelData(mChannel, buffer, length, mSampleSize, held))
            held = 0;
        received = std::min(held, mClaimed);
        return true;
    }

private:
    OrvikBLEDriver& mDriver;
    int mChannel;
    int mSampleSize;
    int mClaimed = 0;
};

} // namespace

bool BLEInterface::SupportsHardwareTrigger(OrvikMeasurement* measurement, bool* mustUse)
{
    OrvikSensor* sensor = measurement != nullptr ? measurement->GetOrvikSensor() : nullptr;
    const double period = sensor != nullptr ? sensor->GetSamplePeriod(true) : 0.0;
    const bool supported = sensor != nullptr && period < 0.1;
    if (mustUse != nullptr)
        *mustUse = supported && period <= 0.01;
    return supported;
}

bool BLEInterface::IsTriggerArmedOn(const OrvikSensor* sensor) const
{
    const OrvikTriggerState* trigger = LiveTriggerState();
    return trigger && trigger->mDeviceTriggered && trigger->mTriggerMeasurement
        && trigger->mTriggerMeasurement->GetOrvikSensor() == sensor;
}

bool BLEInterface::PrepareSampling()
{
    mOverload.store(false);
    if (!mDriver)
        return false;
    mSamplingConfigured = false;
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    for (int i = 0; i < channels.size(); ++i) {
        OrvikSensor* sensor = channels[i]->GetOrvikSensor();
        if (!sensor) {
            if (channels[i]->GetKind() == SensorBusPortKind)
                mDriver->SetSamplePeriod(i, 0, 2, 0);
            continue;
        }
        if (!sensor->IsOn()) {
            sensor->ResetForSampling();
            mDriver->SetSamplePeriod(i, 0, 2, 0);
            continue;
        }
        if (!SetUpChannel(i, sensor))
            return false;
    }
    SendAccessoryUnit();
    if (!SetUpTrigger()) {
        qWarning("Failed to set up hardware trigger");
        return false;
    }
    mSyncBase = mDriver->GetSyncBase();
    return true;
}

bool BLEInterface::SetUpChannel(int index, OrvikSensor* sensor)
{
    // A timer sensor's period is coerced again: the device's table may differ from the last one's.
    if (sensor->IsDigitalCounter())
        sensor->SetSamplePeriod(sensor->GetSamplePeriod(true));
    mSamplingConfigured = true;
    const int size = sensor->GetFrameSize();
    double period = sensor->GetSamplePeriod(true);
    // A timing adapter samples at the period of the timer on its first port.
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    TolvaneDigitalInterface* adapters = hub ? hub->FindTolvaneDigitalInterface() : nullptr;
    if (OrvikSensor* timer = adapters ? adapters->FindTimingPartner(sensor) : nullptr) {
        period = timer->GetSamplePeriod(true);
        RunStartAction(index, timer);
    }
    const bool start = sensor->AsksForInitialisation();
    RunStartAction(index, sensor);
    HandEquationParameter(sensor, period);
    sensor->ResetForSampling();
    sensor->SetDecimation(0);
    if (GetType() == SkerritType)
        mDriver->SetSampleSize(index, size);
    if (!SendSamplePeriod(index, sensor, period, size))
        return false;
    if (SendsStartFlagCommand(GetType())) {
        const quint8 command[] = { 1, quint8(start ? 1 : 0) };
        mDriver->SendCustomCommand(command, int(sizeof command));
    }
    if (sensor->IsFlushedBeforeRun() && start) {
        // The sensor's first sample is stale; it is read and dropped.
        quint8 bytes[MaxSingleSampleBytes] = {};
        int count = 0;
        ReadRawSample(index, sensor, bytes, count);
    }
    if (sensor->HasCommand65()) {
        // The sensor takes its rate in samples per second.
        const double rate = 1.0 / period;
        if (!std::isfinite(rate) || rate < 0.0 || rate > double(0xFFFFFFFFu)) {
            qWarning(
                "BLEInterface::PrepareSampling : no rate for the period %g s of channel %d", period, index);
            return false;
        }
        if (!SendRateCommand(index, quint32(rate)))
            return false;
    }
    SendRanges(index, sensor);
    return true;
}

void BLEInterface::RunStartAction(int index, OrvikSensor* sensor)
{
    if (sensor->AsksForInitialisation() && GetType() == SkerritType && sensor->HasCommand65())
        SendRateCommand(index, RateRegisterMode);
}

void BLEInterface::HandEquationParameter(OrvikSensor* sensor, double period)
{
    if (sensor->GetSensorID() != EquationSourceSensorId || GetOrvikChannels().size() < 2)
        return;
    OrvikSensor* partner = SensorOnChannel(1);
    if (partner && partner->GetSensorID() == EquationTargetSensorId)
        partner->GetMeasurementList().SetEquationParameter(period);
}

void BLEInterface::SendRanges(int index, OrvikSensor* sensor)
{
    if (!sensor->SupportsRange())
        return;
    // The sensor's range code is the index of its chosen range, as on the wired sensor bus.
    SendRangeCommand(index, sensor, sensor->GetGain(), 0);
    if (sensor->GetInputCount() > 1)
        SendRangeCommand(index, sensor, sensor->GetGain2(), 1);
}

bool BLEInterface::SendRangeCommand(int index, OrvikSensor* sensor, int range, int slot)
{
    const quint8 command[] = { SensorBusRangeCommand, quint8(range), quint8(slot) };
    if (sensor->GetSensorID() == TwoSlotRangeSensorId)
        return SendSensorBusCommand(index, command, 3);
    OrvikInterfaceChannel* channel = ChannelAt(index);
    if (channel && channel->GetKind() == SensorBusPortKind)
        return SendSensorBusCommand(index, command, 2);
    return true;
}

void BLEInterface::SendAccessoryUnit()
{
    const int accessory = mDetectedAccessory;
    if (accessory != UnitAccessoryId && accessory != OtherUnitAccessoryId)
        return;
    int mode = 0;
    double value = 0.0;
    if (mAccessoryUnitMode == 1) {
        mode = 2 | AccessoryUnitFlag;
        value = mAccessoryUnitValue * 10.0;
    } else if (mAccessoryUnitMode == 2) {
        mode = 3 | AccessoryUnitFlag;
        value = mAccessoryUnitValue * 1000.0;
    }
    // Only the low 16 bits travel; a value no integer holds goes as 0.
    quint16 word = 0;
    if (std::isfinite(value) && std::fabs(value) < 9.2e18)
        word = quint16(quint64(qint64(value)));
    else
        qWarning("BLEInterface::PrepareSampling : the accessory unit value %g has no device value", value);
    quint8 command[4] = { 2, quint8(mode) };
    qToLittleEndian<quint16>(word, command + 2);
    mDriver->SendCustomCommand(command, int(sizeof command));
}

bool BLEInterface::ReadRawSample(int index, OrvikSensor* sensor, quint8* bytes, int& count)
{
    count = std::min(sensor->GetFrameSize(), MaxSingleSampleBytes);
    if (count <= 0)
        return false;
    if (GetType() == SkerritType)
        return ReadSpiSample(index, count, bytes);
    count = std::min(count, OrvikBLEProtocol::MaxOneSampleBytes);
    return mDriver->ReadOneSample(index, bytes, count);
}

bool BLEInterface::SendSamplePeriod(int channel, OrvikSensor* sensor, double period, int size)
{
    qint64 micros = 0;
    if (!BLETriggerSetup::PeriodMicros(period, &micros)) {
        qWarning(
            "BLEInterface::PrepareSampling : the period %g s of channel %d is out of range", period, channel);
        return false;
    }
    bool sent = false;
    if (period <= LongPeriodSeconds || sensor->GetLongestPeriodSetting() <= HourSeconds) {
        sent = mDriver->SetSamplePeriod(channel, quint32(micros), size, 0);
    } else {
        // The device's longest period is 10 s; the sensor keeps one sample of every so many.
        sent = mDriver->SetSamplePeriod(channel, DecimatedPeriodUs, size, 0);
        sensor->SetDecimation(qint32(period / 10.0 + 0.5));
    }
    if (!sent)
        qWarning("BLEInterface::PrepareSampling : the sample period of channel %d was not sent", channel);
    return sent;
}

bool BLEInterface::SendSensorBusCommand(
    int channel, const quint8* bytes, int count, quint8* reply, int replyCount)
{
    return mDriver->XferTolvaneSpiData(channel, bytes, count, reply, replyCount);
}

bool BLEInterface::SendRateCommand(int channel, quint32 value)
{
    quint8 command[5] = { SensorBusRateCommand };
    qToLittleEndian<quint32>(value, command + 1);
    return SendSensorBusCommand(channel, command, int(sizeof command));
}

bool BLEInterface::SetUpTrigger()
{
    OrvikTriggerState* trigger = LiveTriggerState();
    if (!trigger)
        return true;
    OrvikMeasurement* measurement = trigger->mTriggerMeasurement;
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    const bool forcePlatform = GetType() == ForcePlatformType || GetType() == ForcePlatform2DType;
    if (measurement && measurement->GetID() == ForcePlatformTriggerMeasurement && forcePlatform) {
        trigger->mDeviceTriggered = false;
        quint8 command[9] = { 2 };
        OrvikSensor* first = SensorOnChannel(0);
        for (int k = 0; k < 4; ++k) {
            OrvikMeasurement* constant = first ? first->FindMeasurementById(5 + k) : nullptr;
            const double value = constant ? constant->GetConstantValue() * 10.0 : 0.0;
            qToLittleEndian<qint16>(
                qint16(std::isfinite(value) ? qBound(-32768.0, value, 32767.0) : 0.0), command + 1 + 2 * k);
        }
        mDriver->SendCustomCommand(command, int(sizeof command));
        OrvikSensor* sensor = measurement->GetOrvikSensor();
        const int channel = channels.indexOf(sensor ? FindChannelOfSensor(sensor) : nullptr);
        if (!sensor || channel < 0)
            return true;
        if (!ArmDeviceTrigger(*trigger, channel, sensor, ForcePlatformScale, ForcePlatformOffset, nullptr))
            return false;
        trigger->mDeviceTriggered = true;
        return true;
    }
    bool anyHardwareTrigger = false;
    int triggerChannel = -1;
    for (int i = 0; i < channels.size(); ++i) {
        OrvikSensor* sensor = channels[i]->GetOrvikSensor();
        if (!sensor || !sensor->SupportsTrigger())
            continue;
        anyHardwareTrigger = true;
        if (triggerChannel < 0 && measurement && measurement->GetOrvikSensor() == sensor)
            triggerChannel = i;
    }
    trigger->mDeviceTriggered = false;
    if (!anyHardwareTrigger)
        return true;
    if (triggerChannel >= 0) {
        double scale = 1.0;
        double offset = 0.0;
        const OrvikMeasurement* raw = SensorBusTrigger::TraceRawLevel(*trigger, scale, offset);
        if (!raw) {
            qWarning("BLEInterface : the trigger measurement has no raw value to compare on the device");
            return false;
        }
        if (!ArmDeviceTrigger(*trigger, triggerChannel, SensorOnChannel(triggerChannel), scale, offset, raw))
            return false;
        trigger->mDeviceTriggered = true;
        return true;
    }
    if (GetType() == SkerritType)
        return SendTriggerBlock(0, SensorBusTrigger::Block());
    OrvikSensor* first = SensorOnChannel(0);
    const double period = first ? first->GetSamplePeriod(true) : 0.0;
    if (first && period < first->GetShortestBurstPeriod()) {
        qint64 post = 0;
        if (!BLETriggerSetup::SamplesInTime(trigger->mPostTriggerTime, period, &post)) {
            qWarning("BLEInterface : the post-trigger time %g s does not fit the period",
                trigger->mPostTriggerTime);
            return false;
        }
        if (first->GetBurstSampleLimit() > 0)
            post = std::min<qint64>(post, first->GetBurstSampleLimit());
        return mDriver->SetTriggerMode(0, 1, 0, 0, int(post), 0);
    }
    return mDriver->SetTriggerMode(0, 0, 0, 0, 100, 0);
}

bool BLEInterface::SendTriggerBlock(int channel, const SensorBusTrigger::Block& block)
{
    const quint8 arm = SensorBusTrigger::ArmCommand;
    quint8 bytes[SensorBusTrigger::BlockBytes] = {};
    block.Encode(bytes);
    return SendSensorBusCommand(channel, &arm, 1) && SendSensorBusCommand(channel, bytes, int(sizeof bytes));
}

bool BLEInterface::ArmDeviceTrigger(OrvikTriggerState& trigger, int channel, OrvikSensor* sensor,
    double scale, double offset, const OrvikMeasurement* raw)
{
    const double period = sensor->GetSamplePeriod(true);
    int level = 0;
    const bool sensorBus = GetType() == SkerritType;
    if (!BLETriggerSetup::RawTriggerLevel(scale, trigger.mTriggerLevel, offset, sensorBus, &level)) {
        qWarning(
            "BLEInterface : the trigger level %g is out of the sensor's raw range", trigger.mTriggerLevel);
        return false;
    }
    if (sensorBus) {
        // The sensor on the port keeps the capture itself.
        SensorBusTrigger::Block block;
        if (!SensorBusTrigger::BuildArmed(trigger, *sensor, period, scale, offset, raw, block))
            return false;
        mDriver->SetSamplePeriod(channel, 1000, 1, 1);
        return SendTriggerBlock(channel, block);
    }
    qint64 pre = 0;
    qint64 post = 0;
    if (!BLETriggerSetup::SamplesInTime(trigger.mPreTriggerTime, period, &pre)
        || !BLETriggerSetup::SamplesInTime(trigger.mPostTriggerTime, period, &post)) {
        qWarning("BLEInterface : the capture window %g s + %g s does not fit the period %g s",
            trigger.mPreTriggerTime, trigger.mPostTriggerTime, period);
        return false;
    }
    BLETriggerSetup::LimitWindow(sensor->GetBurstSampleLimit(), &pre, &post);
    const int edge = EdgeModeForScale(trigger.mTriggerCondition, scale);
    const int mode = edge == 2 || edge == 4 ? 2 : edge == 3 || edge == 5 ? 3 : 1;
    const bool forcePlatform = GetType() == ForcePlatformType || GetType() == ForcePlatform2DType;
    const int source = forcePlatform ? ForcePlatformSource : 0;
    if (!mDriver->SetTriggerMode(channel, mode, level, int(pre), int(post), source))
        return false;
    int major = 0;
    int minor = 0;
    mDriver->GetFirmwareVersion(major, minor, nullptr);
    if (GetType() == PowerSupplyType) {
        if (OrvikSensor* second = SensorOnChannel(1))
            second->SetCaptureComplete(true);
    }
    return true;
}

void BLEInterface::HandleTriggeredData(int channel, OrvikSensor* sensor, int count)
{
    OrvikTriggerState* trigger = LiveTriggerState();
    OrvikHardware* hub = OrvikHardware::Instance();
    if (!trigger)
        return;
    if (GetType() != SkerritType) {
        if (hub)
            hub->OnTriggerFired.Raise(0);
        trigger->mTriggerFound = true;
        trigger->mTriggerTime = trigger->mPreTriggerTime;
        DecodeChannelData(sensor, mBuffer.get(), count);
        return;
    }
    // The device stopped at the trigger; what its stream still held is not a second trigger.
    if (trigger->mTriggerFound || !SensorBusTrigger::HasFired(mBuffer.get(), count))
        return;
    WirelessPortLink link(*mDriver, channel, sensor->GetFrameSize());
    if (SensorBusTrigger::ReadCapture(link, *trigger, *sensor))
        sensor->SetCaptureComplete(true);
}

void BLEInterface::DecodeChannelData(OrvikSensor* sensor, const quint8* bytes, int count)
{
    if (count > 0 && !TolvaneDigitalInterface::TakeHostBlock(sensor, bytes, count))
        sensor->DeliverRawSamples(bytes, count, false);
}

bool BLEInterface::StartSampling(int startTime)
{
    OrvikInterfaceChannel* first = ChannelAt(0);
    if (first && first->GetOrvikOutput())
        return true;
    if (!mDriver || !first)
        return false;
    RestartMeltTempProfile();
    quint16 value = OrvikBLEProtocol::StartNow;
    const bool overRadio = IsOverRadio();
    if (!(overRadio && mSyncBase < 0) && startTime != OrvikBLEProtocol::StartNow) {
        qint64 start = startTime;
        if (OrvikSensor* sensor = first->GetOrvikSensor()) {
            const double delayMs = sensor->GetStartTimeOffset() * 1000.0;
            if (std::isfinite(delayMs) && std::fabs(delayMs) < 1.0e9)
                start += qint64(delayMs);
            start &= OrvikBLEProtocol::SyncBaseMask;
        }
        if (overRadio && mSyncBase >= 0)
            start = (mSyncBase + start) & OrvikBLEProtocol::SyncBaseMask;
        value = quint16(start & 0xFFFF);
    }
    mSyncPending.store(false);
    if (!mSamplingConfigured)
        return true;
    return mDriver->StartSampling(value);
}

bool BLEInterface::StopSampling()
{
    const bool stopped = mDriver && mDriver->StopSampling();
    OrvikInterface::StopSampling();
    return stopped;
}

double BLEInterface::CoerceSampleRate(OrvikSensor* sensor, double period, bool fastest)
{
    if (!sensor || !FindChannelOfSensor(sensor) || !std::isfinite(period) || period < 0.0)
        return 0.0;
    const int type = GetType();
    if (fastest) {
        if (RoundsToWholeMicroseconds(type)) {
            qint64 micros = std::max<qint64>(10, qint64(std::min(period, 1.0e6) * 1000000.0 + 0.5));
            if (type == DualChannelVoltageType && micros < 20) {
                OrvikSensor* a = SensorOnChannel(0);
                OrvikSensor* b = SensorOnChannel(1);
                if (a && b && a->IsOn() && b->IsOn())
                    micros = 20;
            }
            return double(micros) / 1000000.0;
        }
        return SensorBusPeriods::RoundFastPeriod(std::max(period, sensor->GetShortestPeriodSetting()));
    }
    if (period == 0.0)
        return 0.0;
    const double capped = std::min(period, 1.0e6);
    if (type == SkerritType)
        return std::max(0.001, std::floor(capped * 1000.0 + 0.001) / 1000.0);
    double result = std::max(0.00005, std::floor(capped * 20000.0 + 0.001) / 20000.0);
    if (type == AccelerometerAltType && result < 0.001 && GetOrvikChannels().size() >= 2) {
        OrvikSensor* a = SensorOnChannel(0);
        OrvikSensor* b = SensorOnChannel(1);
        if (a && b && b->IsOn())
            result = 0.001;
    }
    return result;
}

bool BLEInterface::ReadSpiSample(int channel, int length, quint8* buffer)
{
    if (!mDriver || !buffer || length < 1 || length > MaxSingleSampleBytes)
        return false;
    return SendSensorBusCommand(channel, &SensorBusReadSample, 1, buffer, length);
}

double BLEInterface::ReadSingleSample(OrvikMeasurement* measurement)
{
    OrvikSensor* sensor = measurement ? measurement->GetOrvikSensor() : nullptr;
    OrvikInterfaceChannel* channel = sensor ? FindChannelOfSensor(sensor) : nullptr;
    const int index = GetOrvikChannels().indexOf(channel);
    if (!mDriver || index < 0)
        return 0.0;
    quint8 bytes[MaxSingleSampleBytes] = {};
    int count = 0;
    const bool read = ReadRawSample(index, sensor, bytes, count);
    if (!read)
        return 0.0;
    sensor->DeliverRawSamples(bytes, count, true);
    OrvikMeasurementMacro* macro = measurement->GetMacro();
    return macro ? macro->GetValue() : 0.0;
}
