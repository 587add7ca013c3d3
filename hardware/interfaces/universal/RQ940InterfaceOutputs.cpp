// RQ940Interface: the signal, power and digital outputs as device registers, and the over-current state.
#include "hardware/interfaces/universal/RQ940Interface.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "hardware/measurements/OvercurrentChangedEventArgs.h"
#include "hardware/transports/usb/RQ940Device.h"

#include <QDebug>

#include <cmath>

namespace {

// A register number is meaningful together with a channel number; WriteOutputRegister supplies the
// channel of the output being set.
enum OutputRegister : int {
    FrequencyRegister = 101,
    WaveformRegister = 106,
    AmplitudeRegister = 107,
    OffsetRegister = 108,
    OnOffRegister = 110,
    CurrentLimitRegister = 111,
    SweepRegister = 112,
    SweepDurationRegister = 113,
    SweepStartRegister = 114,
    SweepEndRegister = 115,
    SweepStepRegister = 116,
    PhaseRegister = 118,
    StartModeRegister = 119,
    DutyCycleRegister = 120,
};

// The channel whose output has a current limit.
constexpr int CurrentLimitChannel = 35;
// ReadOutputValue answers for this one pair of kind and output id and refuses other combinations.
constexpr int OvercurrentKind = 1;
constexpr int OvercurrentOutputId = 1;
// Phases are handled in thousandths of a degree, so one turn is 360 * 1000.
constexpr double PhaseUnitsPerTurn = 360000.0;
// A full turn in 2^32 units, and a percent of 2^32 - 1.
constexpr double PhaseScale = 11930.46471;
constexpr double DutyScale = 42949672.95;
constexpr double MilliScale = 1000.0;
constexpr double MicroScale = 1000000.0;
// This is 2^63, the first positive double that no longer fits a qint64, hence the >= in the tests
// against it.
constexpr double Int64Bound = 9.2233720368547758e18;

// The device's waveform codes of wave types 1 to 9.
constexpr quint32 DeviceWaveCodes[] = { 0, 1, 2, 3, 4, 7, 9, 10, 5 };
// Indexed by the output's current limit type, which UpdateOutputCurrentLimitType first restricts
// to 0 to 2.
constexpr quint32 CurrentLimitMilliamps[] = { 550, 1100, 1500 };

// The register's 32 bits of a setting that may exceed them (the phase and the duty cycle do): the
// value truncated to 64 bits, then its low half. False for a value no integer holds.
bool OutputRegisterWord(double value, quint32& word)
{
    // Converting a NaN, an infinity or an oversized double to an integer is undefined in C++, so
    // these must be turned away before the cast.
    if (!std::isfinite(value) || std::fabs(value) >= Int64Bound)
        return false;
    // Going through the signed type keeps negative settings meaningful: -1.5 truncates to -1 and
    // becomes 0xFFFFFFFF. A value of 2^32 + 5 keeps its low half, 5.
    word = quint32(quint64(qint64(value)));
    return true;
}

} // namespace

// The outputs' start collects whether every register it wrote was taken.
struct RQ940Interface::OutputWrites
{
    bool mAllWritten = true;
    // Limits the warnings to one for each start; the remaining registers are still attempted after
    // a failure.
    bool mLogged = false;
};

// Searches from the last channel down, so an output attached to several channels resolves to the
// one with the highest index. A null output ends the loop at once and gives null, which lets
// callers pass one without a check.
OrvikInterfaceChannel* RQ940Interface::FindOutputChannel(OrvikOutput* output) const
{
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    for (int index = channels.size() - 1; output && index >= 0; --index) {
        if (channels[index]->GetOrvikOutput() == output)
            return channels[index];
    }
    return nullptr;
}

// Adds the output range to the search, so a digital channel outside that range counts as not
// found. Most setting updates go through here.
OrvikInterfaceChannel* RQ940Interface::FindOutputChannelInRange(OrvikOutput* output) const
{
    OrvikInterfaceChannel* channel = FindOutputChannel(output);
    return channel && InRange(channel->GetChannelNumber(), mMap.firstOutput, mMap.lastOutput) ? channel
                                                                                              : nullptr;
}

// Every register write for an output passes through here. While ApplyOutputState runs,
// mOutputWrites points to its tally and failures are recorded there; at other times the pointer is
// null and the return value is the sole report.
bool RQ940Interface::WriteOutputRegister(OrvikInterfaceChannel* channel, int reg, quint32 value)
{
    // An interface that is not connected is not written to: its outputs keep their settings, which
    // go out when it connects.
    if (!mDevice->GetUsbDriver()) {
        if (!mAbsentWriteLogged)
            qInfo("RQ940Interface : not connected; output settings are sent once it connects");
        mAbsentWriteLogged = true;
        if (mOutputWrites)
            mOutputWrites->mAllWritten = false;
        return false;
    }
    // A write attempted while connected rearms the message, so the next disconnection is logged
    // once again.
    mAbsentWriteLogged = false;
    const bool written = mDevice->SetRegister(channel->GetChannelNumber(), reg, value);
    if (!written && mOutputWrites) {
        if (!mOutputWrites->mLogged)
            qWarning("RQ940Interface::StartOutput : register %d of channel %d was not written", reg,
                channel->GetChannelNumber());
        mOutputWrites->mLogged = true;
        mOutputWrites->mAllWritten = false;
    }
    return written;
}

// Converts the already scaled value to a register word and writes it. A value with no register
// word is refused before WriteOutputRegister, so it does not count as a failed write in the tally
// of a start.
bool RQ940Interface::WriteOutputSetting(OrvikOutput* output, int reg, double value)
{
    OrvikInterfaceChannel* channel = FindOutputChannelInRange(output);
    if (!channel)
        return false;
    quint32 word = 0;
    if (!OutputRegisterWord(value, word)) {
        qWarning("RQ940Interface : the setting %g of register %d has no register value", value, reg);
        return false;
    }
    return WriteOutputRegister(channel, reg, word);
}

// Reads the over-current flag from the device as 1.0 or 0.0 and leaves value untouched when it
// returns false. It does not update mLastOvercurrent, so a change seen here is still announced by
// CheckOvercurrent.
bool RQ940Interface::ReadOutputValue(OrvikOutput* output, int kind, double* value)
{
    if (!output || !value || kind != OvercurrentKind || output->GetOutputID() != OvercurrentOutputId)
        return false;
    bool overcurrent = false;
    if (!mDevice->ReadOvercurrent(overcurrent))
        return false;
    *value = overcurrent ? 1.0 : 0.0;
    return true;
}

// Sends an output's complete state. A disabled output gets its start mode and the off value and
// nothing else; an analog input has nothing to send and counts as success.
bool RQ940Interface::ApplyOutputState(OrvikOutput* output)
{
    OrvikInterfaceChannel* channel = FindOutputChannel(output);
    if (!channel)
        return false;
    const int kind = channel->GetKind();
    if (kind == OrvikInterfaceChannel::AnalogInput)
        return true;
    const bool outputChannel = InRange(channel->GetChannelNumber(), mMap.firstOutput, mMap.lastOutput);
    const bool digital = kind == OrvikInterfaceChannel::DigitalInput;
    if (!outputChannel && !digital)
        return false;
    OutputWrites writes;
    // The tally lives on this stack frame, so the pointer must be cleared before returning or
    // later writes would reach a dead object.
    mOutputWrites = &writes;
    WriteOutputRegister(channel, StartModeRegister, StartModeValue(output));
    if (output->IsEnabled()) {
        if (digital)
            WriteOutputRegister(channel, OnOffRegister, 1);
        // Each setting answers for itself; what matters here is whether every write was taken.
        UpdateOutputWaveType(output);
        // For a digital channel outside the output range these updates find no channel and return
        // false; UpdateOutputDcVoltage is the exception, as it searches without the range.
        UpdateOutputFrequency(output);
        UpdateOutputDutyCycle(output);
        UpdateOutputPhase(output);
        UpdateOutputDcVoltage(output);
        UpdateOutputDcOffset(output);
        UpdateOutputCurrentLimitType(output);
        UpdateOutputSweepType(output);
        UpdateOutputSweepInitFrequency(output);
        UpdateOutputSweepFinalFrequency(output);
        UpdateOutputSweepStepFrequency(output);
        UpdateOutputSweepDuration(output);
    }
    // UpdateOutputSweepType may already have written 1 for an enabled output. This write comes
    // after the remaining sweep settings, and it is the one that switches a disabled output off.
    WriteOutputRegister(channel, OnOffRegister, output->IsEnabled() ? 1 : 0);
    mOutputWrites = nullptr;
    return writes.mAllWritten;
}

// Gives 1 for an output in Auto mode unless the trigger state's auxiliary flag is set. A missing
// trigger state counts as the flag being clear.
quint32 RQ940Interface::StartModeValue(OrvikOutput* output) const
{
    const OrvikTriggerState* trigger = LiveTriggerState();
    const bool auxiliary = trigger && trigger->mAuxiliaryFlag;
    return output->GetMode() == OrvikOutput::Auto && !auxiliary ? 1 : 0;
}

bool RQ940Interface::UpdateOutputAutoMode(OrvikOutput* output)
{
    OrvikInterfaceChannel* channel = FindOutputChannelInRange(output);
    // The channel test comes first because a found channel proves that output is not null, which
    // StartModeValue requires.
    return channel && WriteOutputRegister(channel, StartModeRegister, StartModeValue(output));
}

bool RQ940Interface::UpdateOutputWaveType(OrvikOutput* output)
{
    OrvikInterfaceChannel* channel = FindOutputChannelInRange(output);
    const int waveType = output ? output->GetWaveType() : 0;
    if (!channel || waveType < 1 || waveType > 9)
        return false;
    // Wave types count from 1 and the table from 0: type 6 reads entry 5 and sends code 7.
    return WriteOutputRegister(channel, WaveformRegister, DeviceWaveCodes[waveType - 1]);
}

bool RQ940Interface::UpdateOutputFrequency(OrvikOutput* output)
{
    return output && WriteOutputSetting(output, FrequencyRegister, output->GetFrequency() * MilliScale);
}

bool RQ940Interface::UpdateOutputDutyCycle(OrvikOutput* output)
{
    // A duty cycle of 50 scales to 2147483647.5 and is written as 2147483647, half of the 32-bit
    // range.
    return output && WriteOutputSetting(output, DutyCycleRegister, output->GetDutyCycle() * DutyScale);
}

// The device receives the negated phase, reduced to one turn. A phase of 90 becomes -90000
// thousandths, wraps to 270000 and is written as 3221225471.
bool RQ940Interface::UpdateOutputPhase(OrvikOutput* output)
{
    if (!output)
        return false;
    const double thousandths = output->GetPhase() * MilliScale;
    if (!std::isfinite(thousandths) || std::fabs(thousandths) >= Int64Bound) {
        qWarning("RQ940Interface : the phase %g has no register value", output->GetPhase());
        return false;
    }
    double turn = std::fmod(double(-qint64(thousandths)), PhaseUnitsPerTurn);
    // fmod keeps the sign of its first operand, so a negative remainder needs one turn added to
    // land between 0 and 360000.
    if (turn < 0.0)
        turn += PhaseUnitsPerTurn;
    return WriteOutputSetting(output, PhaseRegister, turn * PhaseScale);
}

// Uses the search without the range check, so digital channels can be set too. The voltage goes
// out in millionths: -2.5 becomes -2500000, written as 4292467296.
bool RQ940Interface::UpdateOutputDcVoltage(OrvikOutput* output)
{
    OrvikInterfaceChannel* channel = FindOutputChannel(output);
    quint32 word = 0;
    if (!channel || !OutputRegisterWord(output->GetDCVoltage() * MicroScale, word))
        return false;
    return WriteOutputRegister(channel, AmplitudeRegister, word);
}

bool RQ940Interface::UpdateOutputDcOffset(OrvikOutput* output)
{
    return output && WriteOutputSetting(output, OffsetRegister, output->GetDCOffset() * MicroScale);
}

// Returns false for channels other than CurrentLimitChannel; ApplyOutputState calls it for any
// enabled output and ignores that answer.
bool RQ940Interface::UpdateOutputCurrentLimitType(OrvikOutput* output)
{
    OrvikInterfaceChannel* channel = FindOutputChannelInRange(output);
    const int type = output ? output->GetCurrentLimitType() : -1;
    if (!channel || channel->GetChannelNumber() != CurrentLimitChannel || type < 0 || type > 2)
        return false;
    return WriteOutputRegister(channel, CurrentLimitRegister, CurrentLimitMilliamps[type]);
}

bool RQ940Interface::UpdateOutputSweepType(OrvikOutput* output)
{
    OrvikInterfaceChannel* channel = FindOutputChannelInRange(output);
    const int sweep = output ? output->GetSweepType() : -1;
    if (!channel || sweep < 0 || sweep > 3)
        return false;
    // A DC wave has nothing to sweep, so its sweep type is sent as 0 whatever the setting says.
    const quint32 value = output->GetWaveType() == OrvikOutput::DCWave ? 0 : quint32(sweep);
    if (!WriteOutputRegister(channel, SweepRegister, value))
        return false;
    // The on value is written again after a sweep change. A failure here does not alter the return
    // value, though a start in progress still records it.
    if (output->IsEnabled())
        WriteOutputRegister(channel, OnOffRegister, 1);
    return true;
}

bool RQ940Interface::UpdateOutputSweepInitFrequency(OrvikOutput* output)
{
    return output
        && WriteOutputSetting(output, SweepStartRegister, output->GetSweepInitFrequency() * MilliScale);
}

bool RQ940Interface::UpdateOutputSweepFinalFrequency(OrvikOutput* output)
{
    return output
        && WriteOutputSetting(output, SweepEndRegister, output->GetSweepFinalFrequency() * MilliScale);
}

bool RQ940Interface::UpdateOutputSweepStepFrequency(OrvikOutput* output)
{
    return output
        && WriteOutputSetting(output, SweepStepRegister, output->GetSweepStepFrequency() * MilliScale);
}

bool RQ940Interface::UpdateOutputSweepDuration(OrvikOutput* output)
{
    // Unlike the sweep frequencies, the duration is sent unscaled and loses its fraction: 2.7 is
    // written as 2.
    return output && WriteOutputSetting(output, SweepDurationRegister, output->GetSweepDuration());
}

// Changes the voltage setting of enabled outputs through the output objects; no register is
// written directly here.
bool RQ940Interface::ZeroOutputs()
{
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        OrvikOutput* output = channel->GetOrvikOutput();
        if (output && output->IsEnabled())
            output->SetDCVoltage(0.0);
    }
    return true;
}

// Sends the settings that WriteOutputRegister held back while there was no connection. The filter
// matches the channels ApplyOutputState can write to, and one output's failure does not stop the
// others.
void RQ940Interface::StartConnectedOutputs()
{
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        OrvikOutput* output = channel->GetOrvikOutput();
        const bool outputChannel = InRange(channel->GetChannelNumber(), mMap.firstOutput, mMap.lastOutput);
        if (output && (outputChannel || channel->GetKind() == OrvikInterfaceChannel::DigitalInput))
            ApplyOutputState(output);
    }
}

// Reads the over-current flag and raises an event when it differs from the last known state.
// Unless always is set, reads are spaced by OvercurrentCheckMs; a negative last time means no
// check has been made yet.
void RQ940Interface::CheckOvercurrent(bool always)
{
    if (!mIsRQ940 || !mDevice->GetUsbDriver())
        return;
    const qint64 now = ZTimeSource::NowNs() / 1000000;
    if (!always && mLastOvercurrentCheckMs >= 0 && now - mLastOvercurrentCheckMs < OvercurrentCheckMs)
        return;
    OrvikInterfaceChannel* first = ChannelAt(mMap.firstOutput);
    OrvikOutput* output = first ? first->GetOrvikOutput() : nullptr;
    if (!output)
        return;
    // Stamped before the read, so a failed read also waits out the interval instead of being
    // retried at once.
    mLastOvercurrentCheckMs = now;
    bool overcurrent = false;
    if (!mDevice->ReadOvercurrent(overcurrent) || overcurrent == mLastOvercurrent)
        return;
    // Stored before the event is raised, so a handler that leads back here finds the new state and
    // does not raise it again.
    mLastOvercurrent = overcurrent;
    qInfo("RQ940 output over-current: %d", int(overcurrent));
    Korvel::OvercurrentChangedEventArgs arguments(overcurrent);
    output->OvercurrentChanged.Raise(*output, arguments);
}
