/*
 * Drives a USB function generator by turning an output's settings into numbered vendor requests
 * and reading two status words back. Each Update method scales one setting and passes it to
 * SendSetting, which does the only writing to the device. SendAllSettings runs them in a fixed
 * order, and ApplyOutputState follows them with the enable request. Both polls lead to ReadBack,
 * which caches the status for ReadOutputValue and raises an event when it changes. The sequence
 * flags are shared by the sending methods, so that a missing device does not log a warning for
 * every request.
 */
#include "hardware/interfaces/generator/ZIZInterface.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/measurements/OvercurrentChangedEventArgs.h"
#include "hardware/measurements/RMSChangedEventArgs.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <QDebug>

#include <cmath>
#include <limits>

namespace {

// Request numbers understood by the device. The last two are read through ReadWord; the others are
// written through SendSetting.
enum GeneratorRequest : int {
    WaveTypeRequest = 64,
    EnableRequest = 65,
    FrequencyRequest = 66,
    ScaleRequest = 68,
    ScaleSecondRequest = 69,
    DcVoltageRequest = 67,
    DcMagnitudeRequest = 70,
    DcOffsetRequest = 71,
    VoltageLimitRequest = 72,
    CurrentLimitRequest = 73,
    SweepTypeRequest = 74,
    SweepInitRequest = 75,
    SweepFinalRequest = 76,
    SweepStepRequest = 77,
    SweepDurationRequest = 78,
    OvercurrentRequest = 96,
    RmsRequest = 97,
};

// Converts to the device's thousandths when sending and back when reading: 2.5 V travels as 2500.
constexpr double Milli = 1000.0;
constexpr qint64 ReadBackIntervalMs = 1000;
constexpr int RmsKind = 0;
constexpr int OvercurrentKind = 1;

// The device's wave code of an output wave type; 0 for a type the device does not make.
int DeviceWaveCode(int waveType)
{
    // Pairs of output wave type and device code: type 9 is sent as 5, while 6 to 8 have no entry
    // and give 0. That 0 is still sent by UpdateOutputWaveType.
    static constexpr std::pair<int, int> codes[] = { { 2, 1 }, { 3, 2 }, { 4, 3 }, { 5, 4 }, { 9, 5 },
        { 10, 6 }, { 11, 7 }, { 12, 8 }, { 13, 9 }, { 14, 10 } };
    for (const auto& code : codes) {
        if (code.first == waveType)
            return code.second;
    }
    return 0;
}

int CurrentLimitMilliamps(int type)
{
    // Types 1 and 2 select the higher limits; any other type, unknown ones included, falls back to
    // the lowest, 550 mA.
    return type == 1 ? 1100 : type == 2 ? 1500 : 550;
}

} // namespace

ZIZInterface::ZIZInterface()
{
    SetType(ZIZType);
    BuildChannels(ZIZType);
}

ZIZInterface::~ZIZInterface() = default;

OrvikOutput* ZIZInterface::ChannelOutput() const
{
    // Only the first channel counts. The result is null without channels or without an output on
    // that channel, so callers check it.
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    return channels.isEmpty() ? nullptr : channels.first()->GetOrvikOutput();
}

bool ZIZInterface::SetUsbDriver(UsbDriver* driver)
{
    mUsbDevice = driver;
    mProductId = driver ? driver->GetProductId() : 0;
    // Detaching sends nothing. The cached status stays until the next ReadBack, where the failed
    // reads turn it to zero and raise the change events.
    if (!driver)
        return true;
    // An enabled output's settings go out twice: with the enable, then in the sequence.
    if (OrvikOutput* output = ChannelOutput()) {
        ApplyOutputState(output);
        SendAllSettings(output);
    }
    return true;
}

UsbDriver* ZIZInterface::GetUsbDriver()
{
    return mUsbDevice;
}

QVector<Korvel::IOutput*> ZIZInterface::GetOutputs()
{
    QVector<Korvel::IOutput*> outputs;
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        if (OrvikOutput* output = channel->GetOrvikOutput())
            outputs.append(output);
    }
    return outputs;
}

bool ZIZInterface::IsInUse()
{
    return true;
}

bool ZIZInterface::SendSetting(int request, double value)
{
    // The fraction is cut off, not rounded. The range test has to come before the cast, because
    // converting a NaN or an oversized double to an integer is undefined.
    const double truncated = std::trunc(value);
    const bool representable = std::isfinite(truncated) && truncated >= std::numeric_limits<qint32>::min()
        && truncated <= std::numeric_limits<qint32>::max();
    bool sent = false;
    if (representable && mUsbDevice) {
        // Going through quint32 keeps the sign bits from spreading into the halves: -2500 is
        // 0xFFFFF63C, sent as 0xF63C and 0xFFFF.
        const auto word = quint32(qint32(truncated));
        sent = mUsbDevice->VendorRequestOut(request, int(word & 0xFFFFu), int(word >> 16), nullptr, 0);
    }
    if (sent)
        return true;
    // Outside a sequence every failure is logged; inside one, only the first, as the flag is set
    // below after logging.
    if (!mInSequence || !mSequenceFailed) {
        if (!representable)
            qWarning("ZIZInterface : the setting %g of request %d has no device value", value, request);
        else
            qWarning("ZIZInterface : request %d was not taken%s", request, mUsbDevice ? "" : " (no device)");
    }
    mSequenceFailed = true;
    return false;
}

bool ZIZInterface::ApplyOutputState(OrvikOutput* output)
{
    // Refuses null and any output other than the one on the first channel, as the device has only
    // that one to set.
    if (!output || output != ChannelOutput())
        return false;
    // Only the outermost call opens and closes the sequence. SendAllSettings, called from here,
    // finds it open and leaves the flags alone, so one warning covers the settings and the enable
    // request together.
    const bool outer = !mInSequence;
    if (outer) {
        mInSequence = true;
        mSequenceFailed = false;
    }
    bool all = true;
    // The settings go out before the enable request, so the output does not come on with old ones.
    // A disabled output gets just the enable request.
    if (output->IsEnabled())
        all = SendAllSettings(output);
    // The request's value is inverted: 0 turns the output on, 1 turns it off. It is sent even when
    // a setting failed, because the call stands before the && operator.
    all = SendSetting(EnableRequest, output->IsEnabled() ? 0 : 1) && all;
    if (outer)
        mInSequence = false;
    return all;
}

bool ZIZInterface::SendAllSettings(OrvikOutput* output)
{
    const bool outer = !mInSequence;
    if (outer) {
        mInSequence = true;
        mSequenceFailed = false;
    }
    // Each setting answers for itself; the sequence answers whether the device took every one.
    bool all = UpdateOutputWaveType(output);
    // The call stands left of && here and below, so an earlier failure does not keep later
    // settings from being sent.
    all = UpdateOutputFrequency(output) && all;
    all = UpdateOutputScale(output) && all;
    all = UpdateOutputDcVoltage(output) && all;
    all = UpdateOutputDcOffset(output) && all;
    all = UpdateOutputDcLimit(output) && all;
    all = UpdateOutputCurrentLimitType(output) && all;
    all = UpdateOutputSweepType(output) && all;
    all = UpdateOutputSweepInitFrequency(output) && all;
    all = UpdateOutputSweepFinalFrequency(output) && all;
    all = UpdateOutputSweepStepFrequency(output) && all;
    all = UpdateOutputSweepDuration(output) && all;
    if (outer)
        mInSequence = false;
    return all;
}

bool ZIZInterface::UpdateOutputWaveType(OrvikOutput* output)
{
    return output && SendSetting(WaveTypeRequest, DeviceWaveCode(output->GetWaveType()));
}

bool ZIZInterface::UpdateOutputFrequency(OrvikOutput* output)
{
    return output && SendSetting(FrequencyRequest, output->GetFrequency() * Milli);
}

bool ZIZInterface::UpdateOutputScale(OrvikOutput* output)
{
    // The scale goes out in hundredths under two requests, 0.5 as 50. The second is skipped when
    // the first fails.
    const double value = output ? output->GetScale() * 100.0 : 0.0;
    return output && SendSetting(ScaleRequest, value) && SendSetting(ScaleSecondRequest, value);
}

bool ZIZInterface::UpdateOutputDcVoltage(OrvikOutput* output)
{
    // The device gets the signed value and then its magnitude: -2.5 V is sent as -2500 and 2500.
    const double value = output ? output->GetDCVoltage() * Milli : 0.0;
    return output && SendSetting(DcVoltageRequest, value)
        && SendSetting(DcMagnitudeRequest, std::fabs(value));
}

bool ZIZInterface::UpdateOutputDcOffset(OrvikOutput* output)
{
    return output && SendSetting(DcOffsetRequest, output->GetDCOffset() * Milli);
}

bool ZIZInterface::UpdateOutputDcLimit(OrvikOutput* output)
{
    return output && SendSetting(VoltageLimitRequest, output->GetVoltageLimit() * Milli);
}

bool ZIZInterface::UpdateOutputCurrentLimitType(OrvikOutput* output)
{
    return output && SendSetting(CurrentLimitRequest, CurrentLimitMilliamps(output->GetCurrentLimitType()));
}

bool ZIZInterface::UpdateOutputSweepType(OrvikOutput* output)
{
    return output && SendSetting(SweepTypeRequest, output->GetSweepType());
}

bool ZIZInterface::UpdateOutputSweepInitFrequency(OrvikOutput* output)
{
    return output && SendSetting(SweepInitRequest, output->GetSweepInitFrequency() * Milli);
}

bool ZIZInterface::UpdateOutputSweepFinalFrequency(OrvikOutput* output)
{
    return output && SendSetting(SweepFinalRequest, output->GetSweepFinalFrequency() * Milli);
}

bool ZIZInterface::UpdateOutputSweepStepFrequency(OrvikOutput* output)
{
    return output && SendSetting(SweepStepRequest, output->GetSweepStepFrequency() * Milli);
}

bool ZIZInterface::UpdateOutputSweepDuration(OrvikOutput* output)
{
    // Sent without the factor of 1000 that the frequencies get.
    return output && SendSetting(SweepDurationRequest, output->GetSweepDuration());
}

bool ZIZInterface::ReadOutputValue(OrvikOutput*, int kind, double* value)
{
    // Answers from the values cached by ReadBack and causes no USB traffic, so they can be about a
    // second old. An unknown kind leaves the target untouched.
    if (!value)
        return false;
    if (kind == RmsKind)
        *value = mRmsMilli / Milli;
    else if (kind == OvercurrentKind)
        *value = mOvercurrent ? 1.0 : 0.0;
    else
        return false;
    return true;
}

bool ZIZInterface::ReadWord(int request, qint32& word)
{
    quint8 bytes[4] = {};
    int received = 0;
    // A short answer counts as a failure, and the caller's word then keeps its value.
    if (!mUsbDevice || !mUsbDevice->VendorRequestIn(request, 0, 0, bytes, 4, &received) || received != 4)
        return false;
    // Low byte first: C4 09 00 00 is 2500. Each byte is widened to unsigned before shifting, so a
    // high top byte cannot overflow a signed int.
    word = qint32(
        quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16 | quint32(bytes[3]) << 24);
    return true;
}

void ZIZInterface::ReadBack()
{
    OrvikOutput* output = ChannelOutput();
    if (!output)
        return;
    const qint64 now = ZTimeSource::NowNs() / 1000000;
    // Both polls share this tick, so together they read at most once per interval: after a read at
    // 5000 ms the next comes at 6001 ms or later.
    if (now <= mLastPollTick + ReadBackIntervalMs)
        return;
    // Stored before the requests, so a device that fails to answer is also asked again only after
    // the interval.
    mLastPollTick = now;
    qint32 flag = 0;
    // A failed read counts as no over-current, so unplugging the device clears a flag that was
    // set.
    const bool overcurrent = ReadWord(OvercurrentRequest, flag) && flag != 0;
    if (overcurrent != mOvercurrent) {
        // Stored before the event is raised, so a handler that calls ReadOutputValue gets the new
        // state.
        mOvercurrent = overcurrent;
        Korvel::OvercurrentChangedEventArgs arguments(overcurrent);
        output->OvercurrentChanged.Raise(*output, arguments);
    }
    qint32 rms = 0;
    if (!ReadWord(RmsRequest, rms))
        rms = 0;
    // Compared as whole thousandths, so an unchanged reading raises no event.
    if (rms != mRmsMilli) {
        mRmsMilli = rms;
        Korvel::RMSChangedEventArgs arguments(rms / Milli);
        output->RMSChanged.Raise(*output, arguments);
    }
}

void ZIZInterface::PollForConnections()
{
    ReadBack();
}

void ZIZInterface::PollForData()
{
    ReadBack();
}

bool ZIZInterface::PrepareSampling()
{
    ApplyAutoOutputs(0, GetOrvikChannels().size() - 1, true);
    return true;
}

bool ZIZInterface::StopSampling()
{
    // The automatic outputs are handled before the base class stops, and its answer is the one
    // returned.
    ApplyAutoOutputs(0, GetOrvikChannels().size() - 1, false);
    return OrvikInterface::StopSampling();
}
