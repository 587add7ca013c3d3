/*
 * This is the device end of the HL450 USB driver: AcceptOut takes control writes, AnswerIn answers
 * control reads, and ProduceBulk drains the bytes queued by Stream. The block of a configure write
 * is kept so that a later configure read can answer for its checksum. Commands and LastData look
 * back over the recorded requests.
 */
#include "tests/support/hardware/SimulatedUsbHL450.h"

#include "hardware/transports/halvex/HL450Driver.h"
#include "hardware/transports/halvex/HL450USBDriver.h"
#include "tests/support/serial/SimulatedHL450.h"

#include <algorithm>
#include <cstring>

SimulatedUsbHL450::SimulatedUsbHL450(int vendorId)
    : SimulatedUsbDevice(vendorId, HL450USBDriver::Product)
{
}

void SimulatedUsbHL450::Stream(const QByteArray& records)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStream.append(records);
}

void SimulatedUsbHL450::SetReadOnceReply(const QByteArray& reply)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mReadOnceReply = reply;
}

QStringList SimulatedUsbHL450::Commands() const
{
    QStringList texts;
    for (const Request& request : Requests()) {
        // Reads and other request types are skipped. A command value of 0x21 with the bytes 01 ff
        // becomes "21 01ff", and without data just "21".
        if (request.mIn || request.mRequest != HL450USBDriver::CommandRequest)
            continue;
        QString text = QString::number(request.mValue, 16);
        if (!request.mData.isEmpty())
            text += QLatin1Char(' ') + QString::fromLatin1(request.mData.toHex());
        texts << text;
    }
    return texts;
}

QByteArray SimulatedUsbHL450::LastData(int command) const
{
    QByteArray data;
    // The loop runs to the end so that the latest match wins. An empty result means the command
    // was not sent or carried no data.
    for (const Request& request : Requests()) {
        if (!request.mIn && request.mRequest == HL450USBDriver::CommandRequest && request.mValue == command)
            data = request.mData;
    }
    return data;
}

bool SimulatedUsbHL450::AnswerIn(int request, int value, int index, int maxLength, QByteArray& answer)
{
    if (request != HL450USBDriver::AnswerRequest)
        return SimulatedUsbDevice::AnswerIn(request, value, index, maxLength, answer);
    if (value == HL450Driver::IdentityCommand) {
        answer = "HL450 2.1";
    } else if (value == HL450Driver::ConfigureCommand) {
        // The one-byte answer is 0 when the checksum of the last configure block holds and 1 when
        // it does not.
        answer = QByteArray(1, SimulatedHL450::ChecksumHolds(mLastBlock) ? '\0' : '\1');
    } else if (value == HL450Driver::ReadOnceCommand) {
        answer = mReadOnceReply;
    } else {
        return false;
    }
    // The reply is cut to what the host asked for: a limit of 5 leaves "HL450" of the identity
    // text.
    answer.truncate(maxLength);
    return true;
}

bool SimulatedUsbHL450::AcceptOut(int request, int value, int index, const QByteArray& data)
{
    // The block is kept before the base handles the request, and the base still decides the
    // result.
    if (request == HL450USBDriver::CommandRequest && value == HL450Driver::ConfigureCommand)
        mLastBlock = data;
    return SimulatedUsbDevice::AcceptOut(request, value, index, data);
}

int SimulatedUsbHL450::ProduceBulk(int endpoint, quint8* buffer, int length)
{
    if (endpoint != HL450USBDriver::StreamEndpoint)
        return 0;
    // A read takes at most what is queued: with 100 bytes waiting, reads of 64 return 64, then 36,
    // then 0. The copied bytes are removed so that they are not sent twice.
    const int count = std::min(length, int(mStream.size()));
    std::memcpy(buffer, mStream.constData(), size_t(count));
    mStream.remove(0, count);
    return count;
}
