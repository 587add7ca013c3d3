#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include "hardware/transports/ble/driver/OrvikBLEDriverState.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>

// The pass-through to a module's UART inside the sensor and the commands to an accessory's boot
// loader on a board's port.

using namespace OrvikBLEProtocol;

namespace {
constexpr int MaxAccessoryAnswerBytes = 256;
} // namespace

bool OrvikBLEDriver::SendRawCommand(int subCommand, const quint8* bytes, int length, QByteArray* answer)
{
    if (length < 0 || length > MaxRawBytes || (length > 0 && !bytes)) {
        qWarning("Invalid count %d for a raw module command", length);
        return false;
    }
    quint8 payload[1 + MaxRawBytes];
    payload[0] = quint8(subCommand);
    std::copy(bytes, bytes + length, payload + 1);
    const State::Outcome outcome = m->Execute(0, RW_CO2_RAW_CMD, payload, length + 1, CommandWaitMs);
    if (!outcome.Ok()) {
        qWarning("Error %d response to generic BLE cmd 0x%02x (%s)", outcome.ErrorCode(), int(RW_CO2_RAW_CMD),
            !outcome.mSent          ? "not sent"
                : outcome.mAnswered ? "error answer"
                                    : "no answer");
        return false;
    }
    if (answer)
        *answer = outcome.mData;
    return true;
}

bool OrvikBLEDriver::WriteRawData(const quint8* bytes, int length, bool flag)
{
    if (length == 0)
        return true;
    if (length < 0 || !bytes)
        return false;
    const int subCommand = flag ? RawWriteFlagged : RawWrite;
    for (int offset = 0; offset < length; offset += RawPieceBytes) {
        if (!SendRawCommand(subCommand, bytes + offset, std::min(int(RawPieceBytes), length - offset)))
            return false;
    }
    return true;
}

bool OrvikBLEDriver::ReadRawData(quint8* buffer, int maximum, int& length)
{
    length = 0;
    if (!buffer || maximum < 1 || maximum > MaxRawBytes)
        return false;
    const quint8 wanted = quint8(maximum);
    QByteArray answer;
    if (!SendRawCommand(RawRead, &wanted, 1, &answer))
        return false;
    // The module's bytes are the device's: never more than asked for.
    length = std::min(maximum, int(answer.size()));
    std::copy(answer.constData(), answer.constData() + length, reinterpret_cast<char*>(buffer));
    return true;
}

bool OrvikBLEDriver::SendAccessoryTransfer(int port, int timeoutMs, const quint8* command, int commandLength,
    quint8* answer, int answerLength, int burstLength)
{
    const int room = GetPacketSize() - CommandHeaderBytes - AccessoryTransferHeaderBytes;
    if (!command || commandLength < 1 || commandLength > MaxAccessoryCommandBytes || commandLength > room
        || answerLength < 0 || answerLength > MaxAccessoryAnswerBytes || (answerLength > 0 && !answer)
        || burstLength < 0 || burstLength > BurstRamBytes || port < 0 || port > 0xFF) {
        qWarning("Failed to send accessory cmd of %d bytes (answer %d, burst %d) to port %d", commandLength,
            answerLength, burstLength, port);
        return false;
    }
    if (burstLength > 0 && !answer && !BurstWrite(command + commandLength, burstLength))
        return false;
    const int replyCount = burstLength > 0 ? 0 : std::min(answerLength, int(MaxAccessoryReplyBytes));
    quint8 payload[AccessoryTransferHeaderBytes + MaxAccessoryCommandBytes];
    payload[0] = quint8(port);
    payload[1] = quint8(replyCount);
    qToLittleEndian<quint16>(quint16(burstLength), payload + 2);
    std::copy(command, command + commandLength, payload + AccessoryTransferHeaderBytes);
    const State::Outcome outcome = m->Execute(
        0, XFER_ACCESSORY_PORT_CMD, payload, AccessoryTransferHeaderBytes + commandLength, timeoutMs);
    if (!outcome.Ok() || outcome.mData.size() < replyCount) {
        qWarning("Error %d while sending accessory cmd", outcome.ErrorCode());
        return false;
    }
    std::copy(
        outcome.mData.constData(), outcome.mData.constData() + replyCount, reinterpret_cast<char*>(answer));
    if (burstLength > 0 && answer)
        return BurstRead(answer, burstLength);
    return true;
}
