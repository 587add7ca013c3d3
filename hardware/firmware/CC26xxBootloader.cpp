#include "hardware/firmware/CC26xxBootloader.h"

#include "hardware/transports/usb/UsbDriver.h"

#include <QDebug>
#include <QtEndian>

#include <cstring>

namespace {
constexpr int RelayRequest = 251;
constexpr int RelayIndex = 0x3200;

constexpr quint8 PingCommand = 0x20;
constexpr quint8 DownloadCommand = 0x21;
constexpr quint8 GetStatusCommand = 0x23;
constexpr quint8 SendDataCommand = 0x24;
constexpr quint8 GetChipIdCommand = 0x28;
constexpr quint8 MemoryReadCommand = 0x2A;
constexpr quint8 BankEraseCommand = 0x2C;
} // namespace

CC26xxBootloader::CC26xxBootloader()
    : mBuffer(new quint8[BufferSize]())
{
}

CC26xxBootloader::~CC26xxBootloader() = default;

int CC26xxBootloader::PutCommand(quint8 command, std::initializer_list<quint32> words)
{
    int length = 3;
    for (quint32 word : words) {
        qToBigEndian<quint32>(word, mBuffer.get() + length);
        length += 4;
    }
    mBuffer[0] = quint8(length);
    mBuffer[2] = command;
    return length;
}

bool CC26xxBootloader::DoCmd(int length, bool wantResponse)
{
    if (!mDriver) {
        qWarning("CC26xxBootloader::DoCmd: No driver specified");
        return false;
    }
    if (length < 0 || length > BufferSize)
        return false;
    if (length > 2) {
        quint32 sum = 0;
        for (int i = 2; i < length; ++i)
            sum += mBuffer[i];
        mBuffer[1] = quint8(sum);
    }
    if (!mDriver->VendorRequestOut(RelayRequest, wantResponse ? 1 : 0, RelayIndex, mBuffer.get(), length)) {
        qWarning("CC26xxBootloader::DoCmd: Failed to send request");
        return false;
    }
    mResponseLength = 0;
    if (!wantResponse)
        return true;
    int received = 0;
    if (!mDriver->VendorRequestIn(RelayRequest, 0, RelayIndex, mBuffer.get(), BufferSize, &received)) {
        qWarning("CC26xxBootloader::DoCmd: Failed to read response");
        return false;
    }
    // The count comes from the device: never trust it beyond the buffer.
    if (received < 0 || received > BufferSize) {
        qWarning("CC26xxBootloader::DoCmd: Checksum failed: a response of %d bytes", received);
        return false;
    }
    mResponseLength = received;
    if (received < 3)
        return true;
    quint32 sum = 0;
    for (int i = 2; i < received; ++i)
        sum += mBuffer[i];
    // A size byte that claims more than came is a broken answer, whatever its checksum says.
    if (mBuffer[0] > received || quint8(sum) != mBuffer[1]) {
        qWarning("CC26xxBootloader::DoCmd: Checksum failed: %04x/%04x", sum, unsigned(mBuffer[1]));
        mResponseLength = 0;
        return false;
    }
    return true;
}

bool CC26xxBootloader::AutoBaud()
{
    mBuffer[0] = 0x55;
    mBuffer[1] = 0x55;
    return DoCmd(2, false);
}

bool CC26xxBootloader::Ping()
{
    return DoCmd(PutCommand(PingCommand), false);
}

bool CC26xxBootloader::BankErase()
{
    return DoCmd(PutCommand(BankEraseCommand), false);
}

bool CC26xxBootloader::Download(quint32 address, quint32 size)
{
    return DoCmd(PutCommand(DownloadCommand, { address, size }), false);
}

bool CC26xxBootloader::SendData(const quint8* data, int count)
{
    if (count < 0 || count > MaxDataBytes || (count > 0 && !data))
        return false;
    const int length = PutCommand(SendDataCommand) + count;
    mBuffer[0] = quint8(length);
    if (count > 0)
        std::memcpy(mBuffer.get() + 3, data, size_t(count));
    return DoCmd(length, false);
}

int CC26xxBootloader::GetStatus()
{
    if (!DoCmd(PutCommand(GetStatusCommand), true) || mResponseLength <= 2)
        return -1;
    return mBuffer[2];
}

quint32 CC26xxBootloader::GetChipId()
{
    // Four identifier bytes follow the size and checksum; a shorter answer holds none.
    if (!DoCmd(PutCommand(GetChipIdCommand), true) || mResponseLength < 6)
        return 0;
    return qFromBigEndian<quint32>(mBuffer.get() + 2);
}

bool CC26xxBootloader::MemoryRead(quint32 address, quint8* buffer, int count)
{
    if (count < 0 || count > MaxDataBytes)
        return false;
    int length = PutCommand(MemoryReadCommand, { address });
    // Byte-wide reads of count bytes.
    mBuffer[length++] = 0;
    mBuffer[length++] = quint8(count);
    mBuffer[0] = quint8(length);
    if (!DoCmd(length, true) || mResponseLength != count + 2)
        return false;
    if (buffer && count > 0)
        std::memcpy(buffer, mBuffer.get() + 2, size_t(count));
    return true;
}
