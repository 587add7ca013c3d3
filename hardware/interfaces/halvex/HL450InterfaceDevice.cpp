/*
 * Connects the HL450 to its USB driver, drives its signal output, takes one-shot readings and
 * answers which sensors fit a channel or belong together. The output's update methods go through
 * ActiveOutput and then send level, frequency and waveform commands to mDriver. A dual-range
 * sensor on channels 0 to 2 halves the level sent, while its arrival and removal move the output's
 * voltage limit. A one-shot read sends the block that BuildSingleBlock fills, asks for one reply,
 * hands the raw values to the sensor and takes the result from the measurement's macro.
 */
#include "hardware/interfaces/halvex/HL450Interface.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/interfaces/halvex/HL450ConfigBlock.h"
#include "hardware/interfaces/halvex/HalvexChannels.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/transports/halvex/HL450USBDriver.h"

#include <QtEndian>

namespace {

constexpr int HL450AnalogGroup = 6;
constexpr int HL450DigitalGroup = 8;
constexpr int HL450DcWaveType = 9;
constexpr quint32 HL450SingleReadBaseUs = 10000;
constexpr quint16 HL450SingleTimerValue = 10000;
// The output's voltage limit while the dual-range sensor is placed, and without it.
constexpr double HL450WideVoltageLimit = 10.0;
constexpr double HL450VoltageLimit = 5.0;

} // namespace

bool HL450Interface::SetUsbDriver(UsbDriver* device)
{
    // A null device drops the driver only when that driver has a USB device behind it, so a driver
    // of another kind stays in place.
    if (device)
        SetDriver(std::make_unique<HL450USBDriver>(device));
    else if (mDriver && mDriver->GetUsbDevice())
        SetDriver(nullptr);
    return true;
}

UsbDriver* HL450Interface::GetUsbDriver()
{
    return mDriver ? mDriver->GetUsbDevice() : nullptr;
}

QVector<Korvel::IOutput*> HL450Interface::GetOutputs()
{
    QVector<Korvel::IOutput*> outputs;
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        if (OrvikOutput* output = channel->GetOrvikOutput())
            outputs.append(output);
    }
    return outputs;
}

// Gate for the update methods: a non-null result also guarantees that mDriver is set, which is why
// they use it without a check of their own.
OrvikOutput* HL450Interface::ActiveOutput(OrvikOutput* output) const
{
    OrvikInterfaceChannel* channel = output ? FindChannelOfOutput(output) : nullptr;
    if (!channel || channel->GetChannelNumber() != OutputChannel || !output->IsEnabled() || !mDriver)
        return nullptr;
    return output;
}

bool HL450Interface::DualRangeOnAnalog() const
{
    for (int channel = 0; channel <= 2; ++channel) {
        OrvikSensor* sensor = SensorOnChannel(channel);
        if (sensor && sensor->GetSensorID() == DualRangeSensorId)
            return true;
    }
    return false;
}

// Brings the device in line with the whole state of the output. It can't use ActiveOutput for its
// check, because a disabled output must still get through to be switched off.
bool HL450Interface::ApplyOutputState(OrvikOutput* output)
{
    OrvikInterfaceChannel* channel = output ? FindChannelOfOutput(output) : nullptr;
    if (!channel || channel->GetChannelNumber() != OutputChannel || !mDriver)
        return false;
    if (!output->IsEnabled())
        return mDriver->OutputOff();
    bool all = UpdateOutputDcVoltage(output);
    // The frequency call stands before "&& all" so that it still runs when the level failed. It
    // sends the waveform too, so no separate call is needed; for DC the level alone was enough.
    if (output->GetWaveType() != HL450DcWaveType)
        all = UpdateOutputFrequency(output) && all;
    return all;
}

bool HL450Interface::UpdateOutputWaveType(OrvikOutput* output)
{
    if (!ActiveOutput(output))
        return false;
    const int type = output->GetWaveType();
    // DC has no waveform code: its level is the whole setting.
    if (type == HL450DcWaveType)
        return UpdateOutputDcVoltage(output);
    // Wave types 1 to 8 become device codes 0 to 7, so type 3 is sent as 2.
    if (type < 1 || type > 8)
        return false;
    return mDriver->SetWaveform(type - 1);
}

bool HL450Interface::UpdateOutputFrequency(OrvikOutput* output)
{
    if (!ActiveOutput(output))
        return false;
    // The result is kept rather than returned at once, so the waveform goes out even if the
    // frequency was refused. Success needs both.
    const bool sent = mDriver->SetFrequency(output->GetFrequency());
    return UpdateOutputWaveType(output) && sent;
}

bool HL450Interface::UpdateOutputDcVoltage(OrvikOutput* output)
{
    if (!ActiveOutput(output))
        return false;
    // The dual-range sensor's input halves what reaches the device.
    const double volts = output->GetDCVoltage() / (DualRangeOnAnalog() ? 2.0 : 1.0);
    // With the dual-range sensor placed, a setting of 10 V is sent as 5 V, the same figure as the
    // limit without that sensor. The level is a DC level for the DC type and an amplitude for the
    // others.
    return output->GetWaveType() == HL450DcWaveType ? mDriver->SetDcLevel(volts)
                                                    : mDriver->SetAmplitude(volts);
}

bool HL450Interface::ReadOutputValue(OrvikOutput*, int kind, double* value)
{
    if (!value || (kind != 0 && kind != 1))
        return false;
    *value = kind == 0 ? 1.0 : 0.0;
    return true;
}

void HL450Interface::OnSensorAdded(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    SetOutputVoltageLimit(arguments, HL450WideVoltageLimit);
}

void HL450Interface::OnSensorRemoved(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    SetOutputVoltageLimit(arguments, HL450VoltageLimit);
}

void HL450Interface::SetOutputVoltageLimit(Korvel::SensorEventArgs& arguments, double maximum)
{
    // Other sensors come and go without touching the limit.
    if (!arguments.mSensor || arguments.mSensor->GetSensorID() != DualRangeSensorId)
        return;
    OrvikInterfaceChannel* channel = GetOrvikChannels().value(OutputChannel);
    if (OrvikOutput* output = channel ? channel->GetOrvikOutput() : nullptr)
        output->SetVoltageLimitMaximum(maximum, true);
}

// Fills the block for one reading and returns false for a channel that has none, such as 4, or a
// digital channel whose sensor is not the timer. The sensor must not be null.
bool HL450Interface::BuildSingleBlock(int channel, OrvikSensor* sensor, HL450ConfigBlock& block) const
{
    if (channel >= 0 && channel <= 2) {
        block.mScanCodes = { channel };
        // Each analog channel owns two range bits: gain 2 on channel 1 gives 2 << 2 = 8, and gain
        // 1 on channel 2 gives 1 << 4 = 16. Other gains leave mRangeBits as the block had it.
        const int range = sensor->GetGain();
        if (range == 1 || range == 2)
            block.mRangeBits = quint8(range << (2 * channel));
    } else if (channel == 3) {
        // Two scan codes for one channel, so the reply carries two values; ReadSingleSample
        // delivers both when the number is 3.
        block.mScanCodes = { 4, 5 };
    } else if (channel >= 5 && channel <= 8 && sensor->GetSensorID() == TimerSensorId) {
        // Only the slot of this input is set: channel 7 fills kinds[2]. The branch returns by
        // itself because the analog base and count further down would overwrite its own.
        int kinds[4] = { 0, 0, 0, 0 };
        kinds[channel - 5] = 3;
        block.SetDigitalKinds(kinds);
        block.mBase = HL450ConfigBlock::EdgeBaseUs;
        block.mCount = 0;
        block.mTimerValue = HL450SingleTimerValue;
        return true;
    } else {
        return false;
    }
    block.mBase = HL450SingleReadBaseUs;
    block.mCount = 1;
    return true;
}

// Returns 0.0 for every failure, so a caller can't tell a failed read from a true reading of zero.
double HL450Interface::ReadSingleSample(OrvikMeasurement* measurement)
{
    OrvikSensor* sensor = measurement ? measurement->GetOrvikSensor() : nullptr;
    OrvikInterfaceChannel* channel = sensor ? FindChannelOfSensor(sensor) : nullptr;
    if (!channel || !mDriver)
        return 0.0;
    const int number = channel->GetChannelNumber();
    HL450ConfigBlock block;
    if (!BuildSingleBlock(number, sensor, block))
        return 0.0;
    QByteArray answer;
    // The device must accept the configuration before the read command is sent. Acceptance is
    // exactly one zero byte; an empty or longer answer counts as a refusal.
    if (!mDriver->Transfer(HL450Driver::ConfigureCommand, block.Encode(), &answer)
        || answer != QByteArray(1, '\0')) {
        qWarning("HL450Interface::ReadSingleSample : the device did not take the configuration");
        return 0.0;
    }
    QByteArray reply;
    if (!mDriver->Transfer(HL450Driver::ReadOnceCommand, QByteArray(), &reply) || reply.isEmpty())
        return 0.0;
    const quint8 head = quint8(reply[0]);
    const auto* bytes = reinterpret_cast<const uchar*>(reply.constData());
    // An analog reply needs five bytes, the head and two 16-bit values, even when one value is
    // used. The bytes 40 00 are 16384, and 16384 / 3276.8 gives 5.0 V.
    if (head >= 0x10 && head <= 0x1F && reply.size() >= 5) {
        const double values[2] = { qFromBigEndian<qint16>(bytes + 1) / CodesPerVolt,
            qFromBigEndian<qint16>(bytes + 3) / CodesPerVolt };
        HalvexChannels::DeliverDoubles(sensor, values, number == 3 ? 2 : 1, true);
    } else if (head >= 0x50 && head <= 0x5F && reply.size() >= 3) {
        // The 16-bit count is widened to four bytes for the sensor, so 0x1234 arrives as 34 12 00
        // 00.
        HalvexChannels::DeliverWord(sensor, qFromBigEndian<quint16>(bytes + 1), 4, true);
    } else {
        return 0.0;
    }
    // The macro is asked last, after the sample has been delivered to the sensor. A measurement
    // without a macro reads 0.0.
    OrvikMeasurementMacro* macro = measurement->GetMacro();
    return macro ? macro->GetValue() : 0.0;
}

bool HL450Interface::GetProbeChoices(int channelIndex, QVector<QPair<QString, int>>& choices)
{
    // Channel 3 offers the paired sensor alone, and nothing if the catalog lacks it. Choices are
    // appended, so what the caller's list already held stays, and an unknown channel still returns
    // true.
    if (channelIndex == 3) {
        if (const auto entry = ZDatasheetCatalog::Instance().FindEntry(PairedSensorId))
            choices.append(qMakePair(entry->mName, PairedSensorId));
    } else if ((channelIndex >= 0 && channelIndex <= 2) || channelIndex == 4) {
        AppendGroupChoices(HL450AnalogGroup, choices);
    } else if (channelIndex >= 5 && channelIndex <= 8) {
        AppendGroupChoices(HL450DigitalGroup, choices);
    }
    return true;
}

QVector<Korvel::ISensor*> HL450Interface::GetRelatedSensors(OrvikSensor* sensor)
{
    QVector<Korvel::ISensor*> related;
    if (!sensor)
        return related;
    // A timer is related to at most one other timer, the first one found from channel 5 upwards.
    if (sensor->GetSensorID() == TimerSensorId) {
        for (int channel = 5; channel <= 8; ++channel) {
            OrvikSensor* other = SensorOnChannel(channel);
            if (other && other != sensor && other->GetSensorID() == TimerSensorId) {
                related.append(other);
                break;
            }
        }
        return related;
    }
    if (!HalvexChannels::IsAnalogGroup(sensor))
        return related;
    for (int channel = 0; channel <= 8; ++channel) {
        OrvikSensor* other = SensorOnChannel(channel);
        // The contains test keeps a sensor that sits on several channels from being listed twice.
        // The paired sensor is accepted by its ID, whether or not its catalog group is an analog
        // one.
        if (other && other != sensor && !related.contains(other)
            && (other->GetSensorID() == PairedSensorId || HalvexChannels::IsAnalogGroup(other)))
            related.append(other);
    }
    return related;
}
