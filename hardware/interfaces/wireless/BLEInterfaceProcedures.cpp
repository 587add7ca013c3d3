// BLEInterface: the device procedures (device code on the control board, zeroing, the mode commands,
// the CO2 module's zero point and the optical probe's identity).
#include "hardware/interfaces/wireless/BLEInterface.h"

#include "framework/core/platform/IModifierSource.h"
#include "framework/core/timing/ZTimeSource.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceStateChangedEventArgs.h"
#include "hardware/manager/events/OrvcodeStatusChangedEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ProcedureSensorBusType = 1024;
constexpr int OpticalProbeType = 1045;
constexpr int ChargeSensorType = 1068;
// The control board's code area and the flash block it is erased in.
constexpr quint32 CodeAreaAddress = 0x22000;
constexpr int FlashBlockBytes = 4096;
constexpr int CodeChunkBytes = 256;
// The code window that the flash leaves the program; a larger image would erase past it.
constexpr int MaxCodeBytes = 16384;
constexpr quint8 ToneCommand = 10;
constexpr int ToneHighHz = 1000;
constexpr int ToneLowHz = 500;
constexpr quint32 ToneMs = 200;
constexpr quint32 ChargeZeroSettleMs = 500;
constexpr int ChargeSampleBytes = 2;
constexpr quint8 SensorBusZeroCommand = 14;
constexpr quint8 SensorBusValueCommand = 9;
constexpr int ModeTimeOff = 1000;

enum GmCommand : quint8 { GmSettingsCommand = 1, GmModeCommand = 2, GmStateCommand = 4 };
enum GmEventCode { GmNotice = 0, GmOn = 1, GmOff = 2 };
constexpr int GmCounterType = 1064;
// The highest tube voltage the counter's scroller offers.
constexpr double GmMaxVolts = 697.86;

// A setting's whole part in 16 bits; one no integer holds goes as 0.
int GmSettingValue(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return 0;
    return int(qint16(quint16(quint64(qint64(value)))));
}

const IModifierSource* Modifiers()
{
    return IModifierSource::Current();
}

} // namespace

void BLEInterface::RaiseOrvcodeStatus(int status)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    if (!hub || hub->OnOrvcodeStatusChanged.HandlerCount() == 0)
        return;
    Korvel::OrvcodeStatusChangedEventArgs arguments(this, status);
    hub->OnOrvcodeStatusChanged.Raise(*hub, arguments);
}

bool BLEInterface::PlayTones(int first, int second)
{
    const int tones[] = { first, second, 0 };
    bool played = true;
    for (int index = 0; index < 3; ++index) {
        quint8 command[3] = { ToneCommand };
        qToLittleEndian<quint16>(quint16(tones[index]), command + 1);
        played = mDriver->SendCustomCommand(command, int(sizeof command)) && played;
        if (index < 2)
            ZTimeSource::SleepMs(ToneMs);
    }
    return played;
}

bool BLEInterface::UploadActuvoCode(const QByteArray& code, int size)
{
    if (!mDriver)
        return false;
    if (size < 0 || size > code.size() || size > MaxCodeBytes) {
        qWarning("UploadActuvoCode: an image of %d bytes (%d given) does not fit the code area of %d bytes",
            size, int(code.size()), MaxCodeBytes);
        RaiseOrvcodeStatus(UploadFailedStatus);
        return false;
    }
    const int blocks = (size + FlashBlockBytes - 1) / FlashBlockBytes;
    for (int block = 0; block < blocks; ++block) {
        const quint32 address = CodeAreaAddress + quint32(block * FlashBlockBytes);
        if (!mDriver->EraseFlash(address, FlashBlockBytes, 0)) {
            qWarning("UploadActuvoCode: Erase failed at addr 0x%08x", address);
            RaiseOrvcodeStatus(UploadFailedStatus);
            return false;
        }
    }
    const auto* bytes = reinterpret_cast<const quint8*>(code.constData());
    for (int offset = 0; offset < size; offset += CodeChunkBytes) {
        const int count = std::min(size - offset, CodeChunkBytes);
        const quint32 address = CodeAreaAddress + quint32(offset);
        if (!mDriver->BurstWrite(bytes + offset, count)) {
            qWarning("UploadActuvoCode: Failed to send burst of %d bytes of data to RAM", count);
            RaiseOrvcodeStatus(UploadFailedStatus);
            return false;
        }
        int moved = 0;
        if (!mDriver->ReadFlashIntoRam(false, OrvikBLEProtocol::FlashRegion, address, count, moved)) {
            qWarning("UploadActuvoCode: Failed to copy burst of %d bytes of data to flash addr 0x%06u", count,
                address);
            RaiseOrvcodeStatus(UploadFailedStatus);
            return false;
        }
    }
    // A falling pair of tones says the code was cleared, a rising pair that it arrived.
    if (size < 2) {
        PlayTones(ToneHighHz, ToneLowHz);
        RaiseOrvcodeStatus(CodeClearedStatus);
    } else {
        PlayTones(ToneLowHz, ToneHighHz);
        RaiseOrvcodeStatus(CodeUploadedStatus);
    }
    return true;
}

bool BLEInterface::ExecuteOrvcode(int first, int second)
{
    if (!mDriver)
        return false;
    const bool executed = mDriver->ExecuteOrvcode(first, second);
    RaiseOrvcodeStatus(first != 0 ? CodeStartedStatus : CodeStoppedStatus);
    return executed;
}

bool BLEInterface::ReadOrvcodeStatus(int* first, int* second, int* third)
{
    if (!mDriver) {
        if (second)
            *second = -1;
        return false;
    }
    bool running = false;
    int code = 0;
    bool flag = false;
    if (!mDriver->ReadOrvcodeStatus(running, code, flag))
        return false;
    if (first)
        *first = running ? 1 : 0;
    if (second)
        *second = code;
    if (third)
        *third = flag ? 1 : 0;
    return true;
}

bool BLEInterface::GetProbeVersions(int* first, int* second, QString* text)
{
    int hardwareVersion = 0;
    int firmwareVersion = 0;
    QString serial;
    if (!mDriver || GetType() != OpticalProbeType
        || !mDriver->ReadProbeInfo(hardwareVersion, firmwareVersion, serial))
        return false;
    if (first)
        *first = hardwareVersion;
    if (second)
        *second = firmwareVersion;
    if (text)
        *text = serial;
    return true;
}

bool BLEInterface::CalibrateCo2Zero()
{
    if (!mDriver)
        return false;
    // The CO2 module's own zero-point command, passed through.
    const quint8 zeroPoint[] = { 0xFF, 0x01, 0x87, 0x00, 0x00, 0x00, 0x00, 0x00, 0x78, 0x00 };
    const bool sent = mDriver->SendRawCommand(0, zeroPoint, int(sizeof zeroPoint));
    mDriver->SendRawCommand(11, nullptr, 0);
    return sent;
}

bool BLEInterface::ZeroSensor(int channel)
{
    if (!mDriver)
        return false;
    if (GetType() == ProcedureSensorBusType)
        return SendSensorBusCommand(channel, &SensorBusZeroCommand, 1);
    if (GetType() != ChargeSensorType)
        return false;
    const quint8 command[] = { 1 };
    const bool zeroed = mDriver->SendCustomCommand(
        command, int(sizeof command), nullptr, OrvikBLEDriver::LongCommandWaitMs);
    ZTimeSource::SleepMs(ChargeZeroSettleMs);
    OrvikSensor* sensor = SensorOnChannel(0);
    quint8 sample[ChargeSampleBytes] = {};
    if (sensor && mDriver->ReadOneSample(0, sample, ChargeSampleBytes))
        sensor->DeliverRawSamples(sample, ChargeSampleBytes, true);
    return zeroed;
}

bool BLEInterface::SendModeFlag(bool on)
{
    if (!mDriver)
        return false;
    const IModifierSource* modifiers = Modifiers();
    if (modifiers && modifiers->IsShiftDown() && modifiers->IsControlDown())
        on = true;
    return RunDeviceCalibrationWithFlag(on);
}

bool BLEInterface::RunDeviceCalibration()
{
    return CalibrateCo2Zero();
}

bool BLEInterface::RunDeviceCalibrationWithFlag(bool flag)
{
    if (!mDriver)
        return false;
    const quint8 command[] = { 1, quint8(flag ? 1 : 0) };
    return mDriver->SendCustomCommand(command, int(sizeof command));
}

bool BLEInterface::SendInterfaceCalibration(bool zero)
{
    if (!mDriver)
        return false;
    quint8 command[3] = { 1 };
    qToLittleEndian<quint16>(quint16(zero ? 0 : ModeTimeOff), command + 1);
    return mDriver->SendCustomCommand(command, int(sizeof command));
}

bool BLEInterface::SendModeTime(bool on)
{
    if (!mDriver)
        return false;
    const IModifierSource* modifiers = Modifiers();
    if (modifiers && modifiers->IsShiftDown())
        on = on || modifiers->IsControlDown();
    return SendInterfaceCalibration(on);
}

bool BLEInterface::SendSensorCommand(OrvikSensor* sensor, int value, int width)
{
    OrvikInterfaceChannel* channel = sensor ? FindChannelOfSensor(sensor) : nullptr;
    const int index = GetOrvikChannels().indexOf(channel);
    if (!mDriver || GetType() != ProcedureSensorBusType || index < 0 || width < 0 || width > 4)
        return false;
    quint8 command[5] = { SensorBusValueCommand };
    qToLittleEndian<quint32>(quint32(value), command + 1);
    return SendSensorBusCommand(index, command, 1 + width);
}

bool BLEInterface::SetGmSettings(float, double first, double second)
{
    mGmSettings = { GmSettingValue(first), GmSettingValue(second) };
    mGmSettingsStored = true;
    SendGmSettings();
    return false;
}

bool BLEInterface::SendGmSettings()
{
    return SendGmPair(mGmSettings);
}

bool BLEInterface::SendGmPair(const GmVoltageSender::Pair& pair)
{
    if (!mDriver)
        return false;
    quint8 command[5] = { GmSettingsCommand };
    qToLittleEndian<quint16>(quint16(pair[0]), command + 1);
    qToLittleEndian<quint16>(quint16(pair[1]), command + 3);
    return mDriver->SendCustomCommand(command, int(sizeof command));
}

bool BLEInterface::SetGmMode(int mode)
{
    const quint8 command[] = { GmModeCommand, quint8(mode) };
    return mDriver && mDriver->SendCustomCommand(command, int(sizeof command));
}

bool BLEInterface::GetGmState(bool& state)
{
    const quint8 command[] = { GmStateCommand };
    QByteArray answer;
    if (!mDriver || !mDriver->SendCustomCommand(command, int(sizeof command), &answer) || answer.isEmpty())
        return false;
    state = answer.at(0) != char(0);
    return true;
}

bool BLEInterface::SetGeigerVoltages(bool, double startVolts, double endVolts)
{
    if (GetType() != GmCounterType)
        return false;
    const auto inRange
        = [](double volts) { return std::isfinite(volts) && volts >= 0.0 && volts <= GmMaxVolts; };
    if (!inRange(startVolts) || !inRange(endVolts)) {
        qWarning("BLEInterface : tube voltages %f, %f refused, outside 0 to %f V", startVolts, endVolts,
            GmMaxVolts);
        return false;
    }
    mGmSettings = { GmSettingValue(startVolts), GmSettingValue(endVolts) };
    mGmSettingsStored = true;
    if (!mDriver)
        return false;
    // Each exchange may wait a second for the answer; a drag's steps only renew the pair that waits.
    mGmSender.Send(mGmSettings);
    return true;
}

bool BLEInterface::EnableBeeper(bool on)
{
    return GetType() == GmCounterType && SetGmMode(on ? 1 : 0);
}

bool BLEInterface::ReadBeeper(bool* on)
{
    bool state = false;
    if (!on || GetType() != GmCounterType || !GetGmState(state))
        return false;
    *on = state;
    return true;
}

void BLEInterface::HandleGmEvent()
{
    const int event = mGmEvent.exchange(-1);
    OrvikHardware* hub = OrvikHardware::Instance();
    if (event < 0 || !hub)
        return;
    if (event == GmNotice) {
        Korvel::InterfaceEventArgs arguments(this);
        hub->OnWatchedMeasurementEvent.Raise(*hub, arguments);
    } else if (event == GmOn || event == GmOff) {
        Korvel::InterfaceStateChangedEventArgs arguments(this, event == GmOn);
        hub->OnInterfaceStateChanged.Raise(*hub, arguments);
    } else {
        qWarning("BLEInterface : counter event code %d ignored", event);
    }
}
