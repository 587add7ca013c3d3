#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include "hardware/transports/ble/driver/OrvikBLEDriverState.h"

#include <QDebug>
#include <QtEndian>

// The commands of the boards and probes: device code, the control board's servos, steppers and
// accessory port, the optical DO probe's identity and the light source.

using namespace OrvikBLEProtocol;

namespace {
constexpr int ServoInfoCommand = 13;
constexpr int StepperInfoCommand = 8;
constexpr int ServoInfoBytes = 4;
constexpr int StepperInfoBytes = 8;
constexpr int AccessoryPortTarget = 3;
constexpr int ProbeInfoBytes = 4;
constexpr int MaxLightSourceBytes = 15;

void LogBoardError(const QString& text)
{
    qWarning().noquote() << text;
}
} // namespace

bool OrvikBLEDriver::ExecuteOrvcode(int run, int argument)
{
    const quint8 payload[2] = { quint8(run), quint8(argument) };
    const State::Outcome outcome = m->Execute(0, EXECUTE_ORVCODE, payload, 2, CommandWaitMs);
    if (!outcome.Ok())
        LogBoardError(QString::asprintf("Error %d while executing device code", outcome.ErrorCode()));
    return outcome.Ok();
}

bool OrvikBLEDriver::ReadOrvcodeStatus(bool& running, int& code, bool& flag)
{
    const State::Outcome outcome = m->Execute(0, READ_ORVCODE_STATUS, nullptr, 0, CommandWaitMs);
    if (!outcome.Ok() || outcome.mData.size() < 3) {
        LogBoardError(QString::asprintf("Error %d while reading the device code status: cnt=%d",
            outcome.ErrorCode(), int(outcome.mData.size())));
        return false;
    }
    running = outcome.mData[0] != 0;
    code = quint8(outcome.mData[1]);
    flag = outcome.mData[2] != 0;
    return true;
}

bool OrvikBLEDriver::GetServoInfo(bool& first, bool& second)
{
    const quint8 command = ServoInfoCommand;
    const State::Outcome outcome = m->Execute(0, CUSTOM_CMD, &command, 1, CommandWaitMs);
    if (!outcome.Ok() || outcome.mData.size() < ServoInfoBytes) {
        LogBoardError(QString::asprintf(
            "Error %d while asking for servo info: cnt=%d", outcome.ErrorCode(), int(outcome.mData.size())));
        return false;
    }
    first = qFromLittleEndian<quint16>(outcome.mData.constData()) != 0;
    second = qFromLittleEndian<quint16>(outcome.mData.constData() + 2) != 0;
    return true;
}

bool OrvikBLEDriver::GetStepperInfo(int& first, int& second, int& third, int& fourth)
{
    const quint8 command = StepperInfoCommand;
    const State::Outcome outcome = m->Execute(0, CUSTOM_CMD, &command, 1, CommandWaitMs);
    if (!outcome.Ok() || outcome.mData.size() < StepperInfoBytes) {
        LogBoardError(QString::asprintf("Error %d while asking for stepper info: cnt=%d", outcome.ErrorCode(),
            int(outcome.mData.size())));
        return false;
    }
    const char* data = outcome.mData.constData();
    first = qFromLittleEndian<qint16>(data);
    second = qFromLittleEndian<qint16>(data + 2);
    third = qFromLittleEndian<qint16>(data + 4);
    fourth = qFromLittleEndian<qint16>(data + 6);
    return true;
}

bool OrvikBLEDriver::SendAccessoryPortCommand(int mask, int value)
{
    quint8 payload[5] = { 0, quint8(mask), 0, 0, 0 };
    qToLittleEndian<quint16>(quint16(value), payload + 2);
    const State::Outcome outcome
        = m->Execute(AccessoryPortTarget, XFER_ACCESSORY_CMD, payload, int(sizeof payload), CommandWaitMs);
    if (!outcome.Ok())
        LogBoardError(QString::asprintf("Error %d while sending accessory cmd", outcome.ErrorCode()));
    return outcome.Ok();
}

bool OrvikBLEDriver::ReadProbeInfo(int& hardwareVersion, int& firmwareVersion, QString& serial)
{
    const State::Outcome outcome = m->Execute(0, READ_PROBE_INFO, nullptr, 0, CommandWaitMs);
    if (!outcome.mSent) {
        LogBoardError(QStringLiteral("Failed to send 'Get Versions' cmd to ODO probe"));
        return false;
    }
    if (!outcome.Ok() || outcome.mData.size() < ProbeInfoBytes) {
        LogBoardError(
            QString::asprintf("Failed to read the versions of the ODO probe: error %d", outcome.ErrorCode()));
        return false;
    }
    hardwareVersion = qFromLittleEndian<quint16>(outcome.mData.constData());
    firmwareVersion = qFromLittleEndian<quint16>(outcome.mData.constData() + 2);
    serial = QString::fromUtf8(outcome.mData.mid(ProbeInfoBytes));
    return true;
}

bool OrvikBLEDriver::SendLightSourceCommand(int subCode, const quint8* bytes, int length)
{
    if (length < 0 || length > MaxLightSourceBytes || (length > 0 && !bytes)) {
        LogBoardError(QString::asprintf("Invalid count %d for a light source command", length));
        return false;
    }
    quint8 payload[1 + MaxLightSourceBytes];
    payload[0] = quint8(subCode);
    std::copy(bytes, bytes + length, payload + 1);
    return m->Execute(0, LIGHT_SOURCE_CMD, payload, length + 1, 0).Ok();
}
