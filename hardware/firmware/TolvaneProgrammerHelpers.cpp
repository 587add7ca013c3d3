#include "hardware/firmware/TolvaneProgrammer.h"

#include "hardware/firmware/FirmwareImageFiles.h"
#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/usb/TolvaneDevice.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cstring>

// The programmer's small services: its error number, the flash area clear, the wait for a module's
// transfer prompt, the USB controller's EEPROM image and the one-line readers of record files.

namespace {
constexpr quint32 HelperClearedAreas[] = { 0x1C000, 0x1D000, 0x1E000, 0x1F000 };
constexpr int HelperClearedAreaBytes = 4096;

constexpr int HelperPromptReads = 200;
constexpr quint32 HelperPromptReadWaitMs = 50;
constexpr int HelperPromptsWanted = 3;
constexpr int HelperRawReadBytes = 16;

constexpr int HelperEepromHeaderBytes = 7;
constexpr int HelperEepromRecordBytes = 512;
constexpr int HelperEepromPiece = 32;
// The EEPROM's offsets travel in 16 bits.
constexpr qint64 HelperMaxEepromImage = 0x10000;
constexpr quint8 HelperEepromBootMark = 0xB2;
constexpr quint32 HelperEepromWaitMs = 100;

// A fixed-width hexadecimal field of 2, 4, 6 or 8 digits.
bool HelperReadField(const QByteArray& line, int position, int digits, quint32& value)
{
    quint8 bytes[4] = {};
    if (position < 0 || position + digits > line.size()
        || !HexToBytes(line.constData() + position, size_t(digits), bytes, size_t(digits / 2)))
        return false;
    value = 0;
    for (int i = 0; i < digits / 2; ++i)
        value = (value << 8) | bytes[i];
    return true;
}

bool HelperReadData(const QByteArray& line, int position, int length, QByteArray* data)
{
    if (!data)
        return true;
    data->resize(length);
    return length == 0
        || HexToBytes(line.constData() + position, size_t(line.size() - position),
            reinterpret_cast<uint8_t*>(data->data()), size_t(length));
}
} // namespace

bool TolvaneProgrammer::SetError(int32_t error)
{
    if (error == NoError) {
        mError = NoError;
        return true;
    }
    return Fail(error);
}

bool TolvaneProgrammer::ClearFlashArea()
{
    if (!mUsbDevice)
        return Fail(NoDevice);
    const QByteArray zeros(HelperClearedAreaBytes, '\0');
    for (const quint32 address : HelperClearedAreas) {
        if (!mUsbDevice->WriteFlashData(
                reinterpret_cast<const quint8*>(zeros.constData()), address, HelperClearedAreaBytes))
            return Fail(RamImageFailed);
    }
    return true;
}

bool TolvaneProgrammer::WaitForTransferPrompt()
{
    if (!mBleDriver)
        return false;
    int prompts = 0;
    for (int read = 0; read < HelperPromptReads; ++read) {
        quint8 bytes[HelperRawReadBytes] = {};
        int length = 0;
        if (mBleDriver->ReadRawData(bytes, HelperRawReadBytes, length) && length == 1 && bytes[0] == 'C'
            && ++prompts == HelperPromptsWanted)
            return true;
        FirmwareStepWait::SleepMs(HelperPromptReadWaitMs);
    }
    return false;
}

bool TolvaneProgrammer::WriteControllerEeprom()
{
    if (!mUsbDevice)
        return Fail(NoDevice);
    const int size = mImage.size();
    if (size < 1 || size > 0xFFFF)
        return Fail(BadImageSize);
    // The header's fields are not used yet.
    QByteArray eeprom(HelperEepromHeaderBytes, '\0');
    for (int offset = 0; offset < size; offset += HelperEepromRecordBytes) {
        const int length = std::min(HelperEepromRecordBytes, size - offset);
        char field[4];
        qToBigEndian<quint16>(quint16(length), field);
        qToBigEndian<quint16>(quint16(offset), field + 2);
        eeprom.append(field, 4);
        eeprom.append(mImage.constData() + offset, length);
    }
    eeprom.append("\x80\x01\x7F\x92", 4);
    eeprom.append(QByteArray(8, '\0'));
    if (qint64(eeprom.size()) > HelperMaxEepromImage)
        return Fail(BadImageSize);

    const int total = eeprom.size();
    const auto* bytes = reinterpret_cast<const quint8*>(eeprom.constData());
    for (int offset = 0; offset < total; offset += HelperEepromPiece) {
        if (!mUsbDevice->WriteEepromBytes(
                bytes + offset, offset, std::min(HelperEepromPiece, total - offset)))
            return Fail(RamImageFailed);
    }
    FirmwareStepWait::SleepMs(HelperEepromWaitMs);
    quint8 piece[HelperEepromPiece];
    for (int offset = 0; offset < total; offset += HelperEepromPiece) {
        const int length = std::min(HelperEepromPiece, total - offset);
        int received = 0;
        if (!mUsbDevice->ReadEepromBytes(piece, offset, length, received) || received != length
            || std::memcmp(piece, bytes + offset, size_t(length)) != 0)
            return Fail(VerifyFailed);
    }
    // Only now does the controller take the EEPROM as its boot image.
    FirmwareStepWait::SleepMs(HelperEepromWaitMs);
    eeprom[0] = char(HelperEepromBootMark);
    bytes = reinterpret_cast<const quint8*>(eeprom.constData());
    if (!mUsbDevice->WriteEepromBytes(bytes, 0, 1))
        return Fail(VerifyFailed);
    FirmwareStepWait::SleepMs(HelperEepromWaitMs);
    const int first = std::min(HelperEepromPiece, total);
    int received = 0;
    if (!mUsbDevice->ReadEepromBytes(piece, 0, first, received) || received != first
        || std::memcmp(piece, bytes, size_t(first)) != 0)
        return Fail(VerifyFailed);
    mError = NoError;
    return true;
}

bool TolvaneProgrammer::ParseRowLine(
    const QByteArray& line, int& arrayId, int& row, int& length, QByteArray* data)
{
    quint32 array = 0, number = 0, count = 0;
    if (line.isEmpty() || line[0] != ':' || !HelperReadField(line, 1, 2, array)
        || !HelperReadField(line, 3, 4, number) || !HelperReadField(line, 7, 4, count)
        || line.size() < int(13 + 2 * count))
        return false;
    arrayId = int(array);
    row = int(number);
    length = int(count);
    return HelperReadData(line, 11, length, data);
}

bool TolvaneProgrammer::ParseRecordLine(
    const QByteArray& line, int& length, quint32& address, int& type, QByteArray* data)
{
    if (line.size() < 2)
        return false;
    if (line[0] == ':') {
        quint32 count = 0, kind = 0;
        if (!HelperReadField(line, 1, 2, count) || !HelperReadField(line, 3, 4, address)
            || !HelperReadField(line, 7, 2, kind))
            return false;
        length = int(count);
        type = int(kind);
        if (!RecordChecksumHolds(line))
            return false;
        if (kind != 0 && kind != 2 && kind != 4 && kind != 5)
            return true;
        return line.size() >= int(11 + 2 * count) && HelperReadData(line, 9, length, data);
    }
    if (line[0] != 'S' || line[1] < '0' || line[1] > '9')
        return false;
    const int digit = line[1] - '0';
    type = digit;
    if (!RecordChecksumHolds(line))
        return false;
    if (digit < 1 || digit > 3)
        return true;
    quint32 count = 0;
    if (!HelperReadField(line, 2, 2, count) || !HelperReadField(line, 4, 2 * (digit + 1), address))
        return false;
    // The count covers the address bytes, the data and one checksum byte.
    length = int(count) - digit - 2;
    return length >= 0 && line.size() >= 2 * digit + 8 + 2 * length
        && HelperReadData(line, 2 * digit + 6, length, data);
}
