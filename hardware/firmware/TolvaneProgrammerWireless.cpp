#include "hardware/firmware/TolvaneProgrammer.h"

#include "framework/core/platform/PlatformUtilities.h"
#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include <QDebug>

#include <algorithm>
#include <cstring>

// The chips inside a wireless sensor: the AS7262 spectral chip's flash through burst RAM, and the CO2
// module's firmware by YMODEM through the sensor's raw UART pass-through.

namespace {
constexpr int RadioChipArea = 5;
constexpr quint8 RadioChipHold = 10;
constexpr quint32 RadioChipHoldWaitMs = 1000;
constexpr int RadioChipImageBytes = 0x80000;
constexpr int RadioChipEraseBlock = 4096;
constexpr int RadioChipEraseSelector = 1;
constexpr int RadioChipBlock = 256;
constexpr int RadioChipProbeBytes = 5;

constexpr int RadioYmodemHeaderBlock = 128;
constexpr int RadioYmodemBlock = 1024;
constexpr int RadioYmodemAttempts = 3;
constexpr int RadioYmodemPolls = 20;
constexpr quint32 RadioYmodemPollWaitMs = 100;
constexpr quint8 RadioAck = 0x06;
constexpr quint8 RadioNak = 0x15;
constexpr quint8 RadioEndOfTransmission = 0x04;
constexpr quint32 RadioBaudChangeWaitMs = 1000;
constexpr char RadioCo2FileName[] = "WinsenCO2.bin";

bool RadioHoldChip(OrvikBLEDriver& driver, bool hold)
{
    const quint8 command[2] = { RadioChipHold, quint8(hold ? 1 : 0) };
    return driver.SendCustomCommand(command, 2);
}

void RadioRawCommand(OrvikBLEDriver& driver, int subCommand)
{
    driver.SendRawCommand(subCommand, nullptr, 0);
}
} // namespace

bool TolvaneProgrammer::DoesAS7262HaveFirmware()
{
    if (!mBleDriver) {
        qWarning("DoesAS7262HaveFirmware: No driver specified");
        return false;
    }
    if (!RadioHoldChip(*mBleDriver, true)) {
        qWarning("DoesAS7262HaveFirmware: Failed to disable the AS7262");
        return false;
    }
    FirmwareStepWait::SleepMs(RadioChipHoldWaitMs);
    int moved = 0;
    mBleDriver->ReadFlashIntoRam(true, RadioChipArea, 0, RadioChipBlock, moved);
    if (!mBleDriver->ReadFlashIntoRam(true, RadioChipArea, 0, RadioChipProbeBytes, moved)) {
        qWarning("DoesAS7262HaveFirmware: Failed to read first few bytes of the AS7262 flash");
        RadioHoldChip(*mBleDriver, false);
        return false;
    }
    quint8 bytes[RadioChipProbeBytes] = {};
    if (!mBleDriver->BurstRead(bytes, RadioChipProbeBytes)) {
        qWarning("DoesAS7262HaveFirmware: Failed to retrieve the block transfer RAM");
        RadioHoldChip(*mBleDriver, false);
        return false;
    }
    RadioHoldChip(*mBleDriver, false);
    if (std::memcmp(bytes, "ams", 3) == 0)
        return true;
    qWarning("DoesAS7262HaveFirmware: Firmware not detected in flash");
    HexDump(bytes, RadioChipProbeBytes);
    return false;
}

bool TolvaneProgrammer::WriteFirmwareToAS7262()
{
    RaiseProgress(0);
    if (!mBleDriver) {
        qWarning("WriteFirmwareToAS7262: No driver specified");
        return Fail(NoDevice);
    }
    if (mImage.size() != RadioChipImageBytes) {
        qWarning("WriteFirmwareToAS7262: Invalid firmware size: 0x%x", mImage.size());
        return Fail(BadImageSize);
    }
    if (!RadioHoldChip(*mBleDriver, true)) {
        qWarning("WriteFirmwareToAS7262: failed to disable the AS7262");
        return Fail(RamImageFailed);
    }
    FirmwareStepWait::SleepMs(RadioChipHoldWaitMs);
    int moved = 0;
    mBleDriver->ReadFlashIntoRam(true, RadioChipArea, 0, RadioChipBlock, moved);
    const auto giveUp = [this] {
        RadioHoldChip(*mBleDriver, false);
        mBleDriver->SetEventSink(nullptr);
    };
    const int blocks = RadioChipImageBytes / RadioChipEraseBlock;
    for (int k = 0; k < blocks; ++k) {
        const quint32 address = quint32(k * RadioChipEraseBlock);
        if (!mBleDriver->EraseFlash(address, RadioChipEraseBlock, RadioChipEraseSelector)) {
            qWarning("WriteFirmwareToAS7262: Erase failed at addr 0x%08x", address);
            giveUp();
            return Fail(EraseFailed);
        }
        RaiseProgress(int64_t(k) * 25 / blocks);
    }
    const auto* image = reinterpret_cast<const quint8*>(mImage.constData());
    // From the top down: the chip's boot record at address 0 goes in last.
    for (int address = RadioChipImageBytes - RadioChipBlock; address >= 0; address -= RadioChipBlock) {
        if (std::all_of(
                image + address, image + address + RadioChipBlock, [](quint8 byte) { return byte == 0xFF; }))
            continue;
        if (!mBleDriver->BurstWrite(image + address, RadioChipBlock)) {
            qWarning("Failed to send burst of %d bytes of data to RAM for flash addr 0x%05x", RadioChipBlock,
                address);
            giveUp();
            return false;
        }
        if (!mBleDriver->ReadFlashIntoRam(false, RadioChipArea, quint32(address), RadioChipBlock, moved)) {
            qWarning(
                "Failed to copy burst of %d bytes of data to flash addr 0x%05x", RadioChipBlock, address);
            giveUp();
            return false;
        }
        RaiseProgress(int64_t(RadioChipImageBytes - address) * 65 / RadioChipImageBytes + 25);
    }
    RadioHoldChip(*mBleDriver, false);
    return true;
}

quint16 TolvaneProgrammer::YmodemCrc(const quint8* data, int length)
{
    quint16 crc = 0;
    for (int i = 0; i < length; ++i) {
        crc = quint16(crc ^ (quint16(data[i]) << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

bool TolvaneProgrammer::SendYmodemBlock(int number, const quint8* data, int length)
{
    if (!mBleDriver || !data || (length != RadioYmodemHeaderBlock && length != RadioYmodemBlock))
        return false;
    const quint8 header[3] = { quint8(length == RadioYmodemHeaderBlock ? 0x01 : 0x02), quint8(number & 0xFF),
        quint8(~number & 0xFF) };
    const quint16 crc = YmodemCrc(data, length);
    const quint8 trailer[2] = { quint8(crc >> 8), quint8(crc & 0xFF) };
    qDebug("Writing ymodem block #%d, crc = 0x%04x", number, trailer[0] | (trailer[1] << 8));
    for (int attempt = 0; attempt < RadioYmodemAttempts; ++attempt) {
        if (!mBleDriver->WriteRawData(header, 3)) {
            qWarning("Failed to send ymodem header");
            return false;
        }
        if (!mBleDriver->WriteRawData(data, length)) {
            qWarning("Failed to send ymodem data");
            return false;
        }
        // What the module said before the block ends is no answer to it.
        RadioRawCommand(*mBleDriver, OrvikBLEProtocol::RawDiscard);
        if (!mBleDriver->WriteRawData(trailer, 2)) {
            qWarning("Failed to send ymodem crc");
            return false;
        }
        for (int poll = 0; poll < RadioYmodemPolls; ++poll) {
            quint8 answer = 0;
            int got = 0;
            if (mBleDriver->ReadRawData(&answer, 1, got) && got == 1) {
                if (answer == RadioAck)
                    return true;
                qDebug("ymodem response 0x%02x (%s)", answer, answer == RadioNak ? "Nak" : "???");
                if (answer != 'C')
                    continue;
            }
            FirmwareStepWait::SleepMs(RadioYmodemPollWaitMs);
        }
    }
    return false;
}

bool TolvaneProgrammer::WriteFirmwareToCO2Module()
{
    if (!mBleDriver) {
        qWarning("WriteFirmwareToCO2Module: No driver specified");
        return false;
    }
    RadioRawCommand(*mBleDriver, OrvikBLEProtocol::RawDiscard);
    RadioRawCommand(*mBleDriver, OrvikBLEProtocol::RawBaud115200);
    RadioRawCommand(*mBleDriver, OrvikBLEProtocol::RawFive);
    FirmwareStepWait::SleepMs(RadioBaudChangeWaitMs);
    RadioRawCommand(*mBleDriver, OrvikBLEProtocol::RawSix);
    FirmwareStepWait::SleepMs(RadioBaudChangeWaitMs);
    if (!WaitForTransferPrompt()) {
        qWarning("Failed to detect bootloader");
        return false;
    }
    QByteArray first(RadioYmodemHeaderBlock, '\0');
    const QByteArray announcement
        = QByteArray(RadioCo2FileName) + '\0' + QByteArray::number(mImage.size()) + '\0';
    std::copy(announcement.cbegin(), announcement.cend(), first.begin());
    if (!SendYmodemBlock(0, reinterpret_cast<const quint8*>(first.constData()), RadioYmodemHeaderBlock)) {
        qWarning("Failed to write ymodem header packet");
        return false;
    }
    mImage.append(
        QByteArray((RadioYmodemBlock - mImage.size() % RadioYmodemBlock) % RadioYmodemBlock, char(0xFF)));
    const auto* image = reinterpret_cast<const quint8*>(mImage.constData());
    for (int offset = 0, number = 1; offset < mImage.size(); offset += RadioYmodemBlock, ++number) {
        if (!SendYmodemBlock(number, image + offset, RadioYmodemBlock)) {
            qWarning("Failed to write ymodem packet #%d", number);
            return false;
        }
    }
    const quint8 end[2] = { RadioEndOfTransmission, RadioEndOfTransmission };
    if (!mBleDriver->WriteRawData(end, 2)) {
        qWarning("Failed to write ymodem eot");
        return false;
    }
    RadioRawCommand(*mBleDriver, OrvikBLEProtocol::RawBaud9600);
    RadioRawCommand(*mBleDriver, OrvikBLEProtocol::RawFive);
    FirmwareStepWait::SleepMs(RadioBaudChangeWaitMs);
    RadioRawCommand(*mBleDriver, OrvikBLEProtocol::RawSix);
    return true;
}
