#include "hardware/firmware/TolvaneProgrammer.h"

#include "hardware/firmware/ImageWords.h"

#include "framework/core/platform/PlatformUtilities.h"
#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cstring>

// The accessory boot loaders behind a wireless board: an Actuvo board's port (its small, MSPM0 and
// large accessories) and the accessory plugged into a Kobri Cart.

namespace {
constexpr quint8 AccSetAddress = 0xC0;
constexpr quint8 AccEraseBlock = 0xC1;
constexpr quint8 AccWriteData = 0xC2;
constexpr quint8 AccReadData = 0xC3;
constexpr quint8 AccRunApplication = 0xC4;
constexpr quint8 AccBootInfo = 0xC5;
constexpr quint8 AccVersionInfo = 0xA5;
constexpr quint8 AccProgramMode = 0xA7;
constexpr int AccTransferWaitMs = 100;

// The small accessory's image covers 0xF000 to 0xFFFF, of which 0xF200 on is written.
constexpr int AccSmallImageBytes = 4096;
constexpr quint32 AccSmallImageBase = 0xF000;
constexpr quint32 AccSmallWriteStart = 0xF200;
constexpr quint32 AccSmallImageEnd = 0x10000;
constexpr int AccSmallEraseBlock = 512;
constexpr int AccSmallEraseBlocks = 7;
constexpr int AccChunk = 16;
constexpr int AccPasses = 5;
constexpr quint32 AccEraseWaitMs = 100;
constexpr quint32 AccRunWaitMs = 500;

constexpr int AccMspMinimumBytes = 512;
constexpr quint32 AccMspBase = 0x1800;
constexpr int AccMspEraseBlock = 1024;
constexpr int AccMspAccessoryId = 9;
constexpr quint32 AccMspEraseWaitMs = 300;
constexpr quint32 AccMspStepWaitMs = 5;
constexpr quint32 AccMspStartWaitMs = 1000;

constexpr int AccLargeImageBytes = 0x20000;
constexpr int AccLargeSector = 4096;
constexpr quint32 AccLargeFinishWaitMs = 3000;

constexpr int AccCartFrameBytes = 17;
constexpr int AccCartResultByte = 16;
constexpr quint8 AccCartAccepted = 0xA5;

constexpr quint8 AccActuvoPolling = 11;
constexpr quint8 AccCartPolling = 3;

// The board's accessory polling stays off for the writer's run, and comes back on however it ends.
class AccessoryPollingPause
{
public:
    AccessoryPollingPause(OrvikBLEDriver& driver, quint8 function, const char* warning)
        : mDriver(driver)
        , mFunction(function)
    {
        const quint8 off[2] = { function, 0 };
        if (!mDriver.SendCustomCommand(off, 2))
            qWarning("%s", warning);
    }
    ~AccessoryPollingPause()
    {
        const quint8 on[2] = { mFunction, 1 };
        mDriver.SendCustomCommand(on, 2);
    }
    AccessoryPollingPause(const AccessoryPollingPause&) = delete;
    AccessoryPollingPause& operator=(const AccessoryPollingPause&) = delete;

private:
    OrvikBLEDriver& mDriver;
    quint8 mFunction;
};

QByteArray AccCommand(quint8 code, quint32 address, int addressBytes)
{
    QByteArray command(1 + addressBytes, '\0');
    command[0] = char(code);
    for (int i = 0; i < addressBytes; ++i)
        command[1 + i] = char((address >> (8 * i)) & 0xFF);
    return command;
}

QByteArray AccProgramModeRequest()
{
    QByteArray request(1, char(AccProgramMode));
    request.append(reinterpret_cast<const char*>(TolvaneProgrammer::AccessoryProgramModeKey), 4);
    return request;
}

bool AccAllErased(const quint8* bytes, int count)
{
    return std::all_of(bytes, bytes + count, [](quint8 byte) { return byte == 0xFF; });
}
} // namespace

bool TolvaneProgrammer::AccessoryCommand(
    int port, const QByteArray& command, quint8* answer, int answerLength)
{
    return mBleDriver->SendAccessoryTransfer(port, AccTransferWaitMs,
        reinterpret_cast<const quint8*>(command.constData()), command.size(), answer, answerLength, 0);
}

bool TolvaneProgrammer::WriteFirmwareToActuvoAccessory(int port)
{
    if (!mBleDriver) {
        qWarning("WriteFirmwareToActuvoAccessory: No driver specified");
        return Fail(NoDevice);
    }
    if (mImage.size() != AccSmallImageBytes) {
        qWarning("WriteFirmwareToActuvoAccessory: Invalid firmware size 0x%x/0x%x", mImage.size(),
            AccSmallImageBytes);
        return Fail(BadImageSize);
    }
    AccessoryPollingPause pause(*mBleDriver, AccActuvoPolling,
        "WriteFirmwareToActuvoAccessory: Warning! Failed to disable accessory polling loop");
    if (!AccessoryCommand(port, AccProgramModeRequest())) {
        qWarning("WriteFirmwareToActuvoAccessory: Failed to tell device to go into program mode");
        return false;
    }
    quint8 info[3] = {};
    if (!AccessoryCommand(port, QByteArray(1, char(AccBootInfo)), info, int(sizeof info))) {
        qWarning("WriteFirmwareToActuvoAccessory: Failed to get boot info");
        return false;
    }
    qDebug("Accessory found: ID=%d, bootloader version=%d.%d", info[0], info[1], info[2]);
    for (int pass = 0; pass < AccPasses; ++pass) {
        qDebug("WriteFirmwareToActuvoAccessory: Updating firmware - Pass %d", pass);
        if (!ActuvoAccessoryPass(port))
            continue;
        AccessoryCommand(port, QByteArray(1, char(AccRunApplication)));
        FirmwareStepWait::SleepMs(AccRunWaitMs);
        return true;
    }
    qWarning("WriteFirmwareToActuvoAccessory: Failed to upgrade firmware");
    return false;
}

bool TolvaneProgrammer::ActuvoAccessoryPass(int port)
{
    const QByteArray start = AccCommand(AccSetAddress, AccSmallWriteStart, 2);
    if (!AccessoryCommand(port, start)) {
        qWarning("WriteFirmwareToActuvoAccessory: Failed to set address for erase operation");
        return false;
    }
    for (int block = 0; block < AccSmallEraseBlocks; ++block) {
        const quint32 address = AccSmallWriteStart + quint32(block * AccSmallEraseBlock);
        if (!AccessoryCommand(port, QByteArray(1, char(AccEraseBlock)))) {
            qWarning("WriteFirmwareToActuvoAccessory: Failed to erase block at addr 0x%x", address);
            return false;
        }
        FirmwareStepWait::SleepMs(AccEraseWaitMs);
    }
    if (!AccessoryCommand(port, start)) {
        qWarning("WriteFirmwareToActuvoAccessory: Failed to set address for blank check operation");
        return false;
    }
    quint8 read[AccChunk];
    for (quint32 address = AccSmallWriteStart; address < AccSmallImageEnd; address += AccChunk) {
        if (!AccessoryCommand(port, QByteArray(1, char(AccReadData)), read, AccChunk)) {
            qWarning(
                "WriteFirmwareToActuvoAccessory: Failed to read firmware data for blank check at addr 0x%x",
                address);
            return false;
        }
        if (!AccAllErased(read, AccChunk)) {
            qWarning(
                "WriteFirmwareToActuvoAccessory: Failed due to blank check failure at addr 0x%x", address);
            HexDump(read, AccChunk);
            return false;
        }
    }
    if (!AccessoryCommand(port, start)) {
        qWarning("WriteFirmwareToActuvoAccessory: Failed to set address for program operation");
        return false;
    }
    for (quint32 address = AccSmallWriteStart; address < AccSmallImageEnd; address += AccChunk) {
        QByteArray command(1, char(AccWriteData));
        command.append(mImage.constData() + (address - AccSmallImageBase), AccChunk);
        if (!AccessoryCommand(port, command)) {
            qWarning("WriteFirmwareToActuvoAccessory: Failed to write firmware data to addr 0x%x", address);
            return false;
        }
    }
    if (!AccessoryCommand(port, start)) {
        qWarning("WriteFirmwareToActuvoAccessory: Failed to set address for verify operation");
        return false;
    }
    for (quint32 address = AccSmallWriteStart; address < AccSmallImageEnd; address += AccChunk) {
        const char* expected = mImage.constData() + (address - AccSmallImageBase);
        if (!AccessoryCommand(port, QByteArray(1, char(AccReadData)), read, AccChunk)) {
            qWarning("WriteFirmwareToActuvoAccessory: Failed to read firmware data at addr 0x%x", address);
            return false;
        }
        if (std::memcmp(read, expected, AccChunk) != 0) {
            qWarning(
                "WriteFirmwareToActuvoAccessory: Failed due to validation failure at addr 0x%x", address);
            HexDump(read, AccChunk);
            HexDump(expected, AccChunk);
            return false;
        }
    }
    return true;
}

bool TolvaneProgrammer::WriteFirmwareToActuvoAccessoryMSPM0(int port)
{
    if (!mBleDriver) {
        qWarning("WriteFirmwareToActuvoAccessory: No driver specified");
        return Fail(NoDevice);
    }
    if (mImage.size() < AccMspMinimumBytes) {
        qWarning("WriteFirmwareToActuvoAccessory: Invalid firmware size 0x%x", mImage.size());
        return Fail(BadImageSize);
    }
    AccessoryPollingPause pause(*mBleDriver, AccActuvoPolling,
        "WriteFirmwareToActuvoAccessory: Warning! Failed to disable accessory polling loop");
    RaiseProgress(10);
    FirmwareStepWait::SleepMs(AccMspStartWaitMs);
    quint8 info[4] = {};
    const auto askVersion = [&] {
        if (!AccessoryCommand(port, QByteArray(1, char(AccVersionInfo)), info, int(sizeof info))) {
            qWarning("WriteFirmwareToActuvoAccessory: Failed to get version information");
            return false;
        }
        qDebug("WriteFirmwareToActuvoAccessoryMSPM0: Get Info: id=%d ver=%d.%d boot=%d", info[0] + 2500,
            info[1], info[2], info[3]);
        if (info[0] != AccMspAccessoryId) {
            qWarning("WriteFirmwareToActuvoAccessory: Incorrect version information");
            return false;
        }
        return true;
    };
    if (!askVersion())
        return false;
    if (info[3] == 0) {
        AccessoryCommand(port, QByteArray("\xC4\x01", 2));
        FirmwareStepWait::SleepMs(AccMspStartWaitMs);
        if (!askVersion())
            return false;
        if (info[3] == 0) {
            qWarning("WriteFirmwareToActuvoAccessory: Failed to start bootloader");
            return false;
        }
    }
    RaiseProgress(20);
    qDebug("WriteFirmwareToActuvoAccessory: Updating firmware");

    // The image is sent in whole chunks: its tail is padded as erased flash reads.
    const int length = mImage.size();
    mImage.append(QByteArray((AccChunk - length % AccChunk) % AccChunk, char(0xFF)));
    PutImageWord(mImage, 0xC0, quint32(length));
    PutImageWord(mImage, 0xC4, 0);
    PutImageWord(mImage, 0xC4, ~SumOfImageWords(mImage));
    const int blocks = (length + AccMspEraseBlock - 1) / AccMspEraseBlock;
    const int chunks = mImage.size() / AccChunk;
    const QByteArray start = AccCommand(AccSetAddress, AccMspBase, 4);

    if (!AccessoryCommand(port, start)) {
        qWarning("WriteFirmwareToActuvoAccessory: Failed to set address for erase operation");
        return false;
    }
    for (int block = 0; block < blocks; ++block) {
        if (!AccessoryCommand(port, QByteArray(1, char(AccEraseBlock)))) {
            qWarning("WriteFirmwareToActuvoAccessory: Failed to erase block at addr 0x%x",
                AccMspBase + quint32(block * AccMspEraseBlock));
            return false;
        }
        FirmwareStepWait::SleepMs(AccMspEraseWaitMs);
    }
    RaiseProgress(30);
    if (!AccessoryCommand(port, start)) {
        qWarning("WriteFirmwareToActuvoAccessory: Failed to set address for blank check operation");
        return false;
    }
    for (int block = 0; block < blocks; ++block) {
        const quint32 address = AccMspBase + quint32(block * AccMspEraseBlock);
        quint8 blank[4] = {};
        if (!AccessoryCommand(port, QByteArray(1, char(AccReadData)), blank, int(sizeof blank))) {
            qWarning(
                "WriteFirmwareToActuvoAccessory: Failed to read firmware data for blank check at addr 0x%x",
                address);
            return false;
        }
        if (!AccAllErased(blank, int(sizeof blank))) {
            qWarning(
                "WriteFirmwareToActuvoAccessory: Failed due to blank check failure at addr 0x%x", address);
            HexDump(blank, sizeof blank);
            return false;
        }
        FirmwareStepWait::SleepMs(AccMspStepWaitMs);
    }
    RaiseProgress(40);
    if (!AccessoryCommand(port, start)) {
        qWarning("WriteFirmwareToActuvoAccessory: Failed to set address for program operation");
        return false;
    }
    for (int chunk = 0; chunk < chunks; ++chunk) {
        QByteArray command(1, char(AccWriteData));
        command.append(mImage.constData() + chunk * AccChunk, AccChunk);
        if (!AccessoryCommand(port, command)) {
            qWarning("WriteFirmwareToActuvoAccessory: Failed to write firmware data to addr 0x%x",
                AccMspBase + quint32(chunk * AccChunk));
            return false;
        }
        FirmwareStepWait::SleepMs(AccMspStepWaitMs);
    }
    RaiseProgress(50);
    if (!AccessoryCommand(port, start)) {
        qWarning("WriteFirmwareToActuvoAccessory: Failed to set address for verify operation");
        return false;
    }
    for (int chunk = 0; chunk < chunks; ++chunk) {
        const quint32 address = AccMspBase + quint32(chunk * AccChunk);
        const char* expected = mImage.constData() + chunk * AccChunk;
        quint8 read[AccChunk];
        if (!AccessoryCommand(port, QByteArray(1, char(AccReadData)), read, AccChunk)) {
            qWarning("WriteFirmwareToActuvoAccessory: Failed to read firmware data at addr 0x%x", address);
            return false;
        }
        if (std::memcmp(read, expected, AccChunk) != 0) {
            qWarning(
                "WriteFirmwareToActuvoAccessory: Failed due to validation failure at addr 0x%x", address);
            HexDump(read, AccChunk);
            HexDump(expected, AccChunk);
            return false;
        }
        FirmwareStepWait::SleepMs(AccMspStepWaitMs);
    }
    RaiseProgress(60);
    AccessoryCommand(port, QByteArray(1, char(AccRunApplication)));
    FirmwareStepWait::SleepMs(AccRunWaitMs);
    return true;
}

bool TolvaneProgrammer::WriteLargeAccessoryFirmware(int port)
{
    if (!mBleDriver) {
        qWarning("WriteFirmwareToActuvoAccessory: No driver specified");
        return Fail(NoDevice);
    }
    if (mImage.size() != AccLargeImageBytes) {
        qWarning("WriteFirmwareToActuvoAccessory: Invalid firmware size 0x%x/0x%x", mImage.size(),
            AccLargeImageBytes);
        return Fail(BadImageSize);
    }
    AccessoryPollingPause pause(*mBleDriver, AccActuvoPolling,
        "WriteFirmwareToActuvoAccessory: Warning! Failed to disable accessory polling loop");
    quint8 info[3] = {};
    if (!AccessoryCommand(port, QByteArray(1, char(AccBootInfo)), info, int(sizeof info))) {
        qWarning("WriteFirmwareToActuvoAccessory: Failed to get boot info");
        return false;
    }
    qDebug("Accessory found: ID=%d, bootloader version=%d.%d", info[0], info[1], info[2]);
    const quint32 checksum = ~SumOfImageWords(mImage);
    for (int sector = 0; sector * AccLargeSector < AccLargeImageBytes; ++sector) {
        const quint32 address = quint32(sector * AccLargeSector);
        if (address % 0x4000 == 0)
            qDebug("Erase sector @ 0x%05x", address);
        if (!AccessoryCommand(port, AccCommand(AccEraseBlock, address, 4))) {
            qWarning("WriteFirmwareToBleModule: Erase failed at addr 0x%08x", address);
            mBleDriver->SetEventSink(nullptr);
            return Fail(EraseFailed);
        }
        RaiseProgress(sector);
    }
    const int block = mBleDriver->GetBurstBlockSize(false);
    const auto* image = reinterpret_cast<const quint8*>(mImage.constData());
    QByteArray readBack(block, '\0');
    for (int offset = 0; offset < AccLargeImageBytes; offset += block) {
        const quint32 address = quint32(offset);
        const int count = std::min(block, AccLargeImageBytes - offset);
        const bool blank = AccAllErased(image + offset, count);
        if (offset % AccLargeSector == 0)
            qDebug("Write Page @ 0x%05x%s", address, blank ? " (blank)" : "");
        if (!blank) {
            QByteArray command = AccCommand(AccWriteData, address, 4);
            const int commandLength = command.size();
            command.append(mImage.constData() + offset, count);
            if (!mBleDriver->SendAccessoryTransfer(port, AccTransferWaitMs,
                    reinterpret_cast<const quint8*>(command.constData()), commandLength, nullptr, 0, count)) {
                qWarning("Failed to copy burst of %d bytes of data to flash addr 0x%06d", count, offset);
                mBleDriver->SetEventSink(nullptr);
                return false;
            }
            if (offset > 0) {
                // The block before this one is in the accessory's flash by now.
                const int previous = offset - block;
                QByteArray read = AccCommand(AccReadData, quint32(previous), 4);
                char size[4];
                qToLittleEndian<quint32>(quint32(block), size);
                read.append(size, 4);
                auto* buffer = reinterpret_cast<quint8*>(readBack.data());
                if (!mBleDriver->SendAccessoryTransfer(port, AccTransferWaitMs,
                        reinterpret_cast<const quint8*>(read.constData()), read.size(), buffer, 0, block)) {
                    qWarning("Readback failed");
                    mBleDriver->SetEventSink(nullptr);
                    return false;
                }
                if (std::memcmp(buffer, image + previous, size_t(block)) != 0) {
                    qWarning("Readback verification failed");
                    HexDump(buffer, 32);
                    mBleDriver->SetEventSink(nullptr);
                    return false;
                }
            }
        }
        RaiseProgress(int64_t(offset) * 80 / AccLargeImageBytes + 10);
    }
    QByteArray finish(1, char(AccProgramMode));
    finish.append(QByteArray(3, '\0'));
    char word[4];
    qToLittleEndian<quint32>(0x02000000, word);
    finish.append(word, 4);
    finish.append('\0');
    qToLittleEndian<quint32>(checksum, word);
    finish.append(word, 4);
    AccessoryCommand(port, finish);
    FirmwareStepWait::SleepMs(AccLargeFinishWaitMs);
    return true;
}

bool TolvaneProgrammer::CartCommand(quint8* frame, bool reading)
{
    // A short answer would leave the command's own bytes where the result belongs.
    int replied = 0;
    return mBleDriver->SendAccessoryCommand(frame, AccCartFrameBytes, &replied)
        && replied == AccCartFrameBytes && (reading || frame[AccCartResultByte] == AccCartAccepted);
}

bool TolvaneProgrammer::WriteFirmwareToKobriCartAccessory()
{
    if (!mBleDriver) {
        qWarning("WriteFirmwareToKobriCartAccessory: No driver specified");
        return Fail(NoDevice);
    }
    if (mImage.size() != AccSmallImageBytes) {
        qWarning("WriteFirmwareToKobriCartAccessory: Invalid firmware size 0x%x/0x%x", mImage.size(),
            AccSmallImageBytes);
        return Fail(BadImageSize);
    }
    AccessoryPollingPause pause(*mBleDriver, AccCartPolling,
        "WriteFirmwareToKobriCartAccessory: Warning! Failed to disable accessory polling loop");
    QByteArray request = AccProgramModeRequest();
    if (!mBleDriver->SendAccessoryCommand(reinterpret_cast<quint8*>(request.data()), request.size())) {
        qWarning("WriteFirmwareToKobriCartAccessory: Failed to tell device to go into program mode");
        return false;
    }
    quint8 frame[AccCartFrameBytes] = { AccBootInfo };
    if (!CartCommand(frame, false)) {
        qWarning("WriteFirmwareToKobriCartAccessory: Failed to get boot info, result=0x%x",
            frame[AccCartResultByte]);
        return false;
    }
    qDebug("Accessory found: ID=%d, bootloader version=%d.%d", frame[1], frame[2], frame[3]);
    for (int pass = 0; pass < AccPasses; ++pass) {
        qDebug("WriteFirmwareToKobriCartAccessory: Updating firmware - Pass %d", pass);
        if (!KobriCartPass())
            continue;
        quint8 run[AccCartFrameBytes] = { AccRunApplication };
        mBleDriver->SendAccessoryCommand(run, AccCartFrameBytes);
        FirmwareStepWait::SleepMs(AccRunWaitMs);
        return true;
    }
    qWarning("WriteFirmwareToKobriCartAccessory: Failed to upgrade firmware");
    return false;
}

bool TolvaneProgrammer::KobriCartPass()
{
    quint8 frame[AccCartFrameBytes];
    const auto setAddress = [&](const char* line) {
        std::memset(frame, 0, sizeof frame);
        frame[0] = AccSetAddress;
        frame[1] = quint8(AccSmallWriteStart & 0xFF);
        frame[2] = quint8(AccSmallWriteStart >> 8);
        if (CartCommand(frame, false))
            return true;
        qWarning(line, frame[AccCartResultByte]);
        return false;
    };
    const auto simple = [&](quint8 code, bool reading) {
        std::memset(frame, 0, sizeof frame);
        frame[0] = code;
        return CartCommand(frame, reading);
    };
    if (!setAddress(
            "WriteFirmwareToKobriCartAccessory: Failed to set address for erase operation, result=0x%x"))
        return false;
    for (int block = 0; block < AccSmallEraseBlocks; ++block) {
        const quint32 address = AccSmallWriteStart + quint32(block * AccSmallEraseBlock);
        if (!simple(AccEraseBlock, false)) {
            qWarning("WriteFirmwareToKobriCartAccessory: Failed to erase block at addr 0x%x, result=0x%d",
                address, frame[AccCartResultByte]);
            return false;
        }
        FirmwareStepWait::SleepMs(AccEraseWaitMs);
    }
    if (!setAddress("WriteFirmwareToKobriCartAccessory: Failed to set address for blank check operation, "
                    "result=0x%x"))
        return false;
    for (quint32 address = AccSmallWriteStart; address < AccSmallImageEnd; address += AccChunk) {
        if (!simple(AccReadData, true)) {
            qWarning("WriteFirmwareToKobriCartAccessory: Failed to read firmware data for blank check at "
                     "addr 0x%x",
                address);
            return false;
        }
        if (!AccAllErased(frame + 1, AccChunk)) {
            qWarning(
                "WriteFirmwareToKobriCartAccessory: Failed due to blank check failure at addr 0x%x", address);
            HexDump(frame + 1, AccChunk);
            return false;
        }
    }
    if (!setAddress(
            "WriteFirmwareToKobriCartAccessory: Failed to set address for program operation, result=0x%x"))
        return false;
    for (quint32 address = AccSmallWriteStart; address < AccSmallImageEnd; address += AccChunk) {
        frame[0] = AccWriteData;
        std::memcpy(frame + 1, mImage.constData() + (address - AccSmallImageBase), AccChunk);
        if (!CartCommand(frame, false)) {
            qWarning(
                "WriteFirmwareToKobriCartAccessory: Failed to write firmware data to addr 0x%x, result=0x%d",
                address, frame[AccCartResultByte]);
            return false;
        }
    }
    if (!setAddress(
            "WriteFirmwareToKobriCartAccessory: Failed to set address for verify operation, result=0x%x"))
        return false;
    for (quint32 address = AccSmallWriteStart; address < AccSmallImageEnd; address += AccChunk) {
        const char* expected = mImage.constData() + (address - AccSmallImageBase);
        if (!simple(AccReadData, true)) {
            qWarning("WriteFirmwareToKobriCartAccessory: Failed to read firmware data at addr 0x%x", address);
            return false;
        }
        if (std::memcmp(frame + 1, expected, AccChunk) != 0) {
            qWarning(
                "WriteFirmwareToKobriCartAccessory: Failed due to validation failure at addr 0x%x", address);
            HexDump(frame + 1, AccChunk);
            HexDump(expected, AccChunk);
            return false;
        }
    }
    return true;
}
