#include "hardware/firmware/TolvaneProgrammer.h"

#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/transports/usb/RQ940Device.h"
#include "hardware/transports/usb/TolvaneDevice.h"

#include <QDebug>
#include <QVector>
#include <QtEndian>

#include <algorithm>

// The commands of a sensor's own boot loader on a sensor-bus port, and the write of its main firmware
// through them.

namespace {
constexpr quint8 SpiSensorCommand = 0xB7;
constexpr quint8 SpiEraseCommand = 0x38;
constexpr quint8 SpiStartAddressCommand = 0x6E;
constexpr quint8 SpiReadFlashCommand = 0xA1;
constexpr quint8 SpiWriteFlashCommand = 0x75;
constexpr quint8 SpiRebootCommand = 0xF4;
constexpr quint8 SpiVersionCommand = 0xF2;
constexpr quint8 SpiBootModeCommand = 0xF3;
constexpr int SpiMaxSensorWords = 128;
constexpr int SpiEraseWords = 32;
constexpr int SpiHeaderWords = 8;
// Word addresses travel in 16 bits.
constexpr qint64 SpiMaxSensorImageWords = 0x10000;
constexpr quint16 SpiErasedWord = 0x3FFF;
constexpr quint32 SpiBootModeWaitMs = 500;

void SpiPutAddress(quint8* bytes, int address)
{
    bytes[0] = quint8(address & 0xFF);
    bytes[1] = quint8((address >> 8) & 0xFF);
}
} // namespace

bool TolvaneProgrammer::FailSensorCommand(const char* line)
{
    qWarning("%s", line);
    return Fail(SensorCommandError);
}

bool TolvaneProgrammer::WriteSensor(int port, const quint8* bytes, int length)
{
    if (mUsbDevice)
        return mUsbDevice->WriteSpiData(port, bytes, length);
    if (mUniversalDevice)
        return mUniversalDevice->WriteSpiData(port, bytes, length);
    return false;
}

bool TolvaneProgrammer::ReadSensor(int port, quint8* buffer, int length)
{
    if (!buffer || length < 1)
        return false;
    int received = 0;
    bool read = false;
    if (mUsbDevice)
        read = mUsbDevice->ReadSpiData(port, buffer, length, &received);
    else if (mUniversalDevice)
        read = mUniversalDevice->ReadSpiData(port, buffer, length, &received);
    // A short answer leaves bytes of the buffer that the sensor never sent.
    return read && received == length;
}

bool TolvaneProgrammer::EraseSensorFlash(int port, int address, int count)
{
    quint8 command[5] = { SpiSensorCommand, SpiEraseCommand, quint8(count), 0, 0 };
    SpiPutAddress(command + 3, address);
    if (count < 1 || count > 0xFF || !WriteSensor(port, command, int(sizeof command)))
        return FailSensorCommand("Failed to erase sensor flash");
    return SetError(NoError);
}

int TolvaneProgrammer::GetSensorFirmwareStartAddress(int port)
{
    const quint8 command[2] = { SpiSensorCommand, SpiStartAddressCommand };
    if (!WriteSensor(port, command, int(sizeof command))) {
        qWarning("Failed to request sensor firmware start address");
        return -1;
    }
    quint8 answer[2] = {};
    if (!ReadSensor(port, answer, int(sizeof answer))) {
        qWarning("Failed to read sensor firmware start address");
        return -1;
    }
    const int address = answer[0] | (answer[1] << 8);
    qDebug("Sensor firmware start address = 0x%x", address);
    return address;
}

bool TolvaneProgrammer::ReadSensorFlash(int port, int address, int words, quint16* buffer)
{
    if (!buffer || words < 1 || words > SpiMaxSensorWords)
        return FailSensorCommand("Failed to request sensor flash read");
    quint8 command[5] = { SpiSensorCommand, SpiReadFlashCommand, quint8(words), 0, 0 };
    SpiPutAddress(command + 3, address);
    if (!WriteSensor(port, command, int(sizeof command)))
        return FailSensorCommand("Failed to request sensor flash read");
    quint8 answer[2 * SpiMaxSensorWords];
    if (!ReadSensor(port, answer, 2 * words))
        return FailSensorCommand("Failed to read sensor flash");
    for (int i = 0; i < words; ++i)
        buffer[i] = qFromLittleEndian<quint16>(answer + 2 * i);
    return SetError(NoError);
}

bool TolvaneProgrammer::WriteSensorFlash(int port, int address, int words, const quint16* buffer)
{
    if (!buffer || words < 1 || words > SpiMaxSensorWords)
        return FailSensorCommand("Failed to request sensor flash write");
    quint8 command[5] = { SpiSensorCommand, SpiWriteFlashCommand, quint8(words), 0, 0 };
    SpiPutAddress(command + 3, address);
    if (!WriteSensor(port, command, int(sizeof command)))
        return FailSensorCommand("Failed to request sensor flash write");
    quint8 data[2 * SpiMaxSensorWords];
    for (int i = 0; i < words; ++i)
        qToLittleEndian<quint16>(buffer[i], data + 2 * i);
    if (!WriteSensor(port, data, 2 * words))
        return FailSensorCommand("Failed to write sensor flash");
    return SetError(NoError);
}

bool TolvaneProgrammer::GetSensorVersion(int port, int& major, int& minor, char& letter)
{
    const quint8 command = SpiVersionCommand;
    if (!WriteSensor(port, &command, 1))
        return FailSensorCommand("Failed to request sensor version");
    quint8 answer[3] = {};
    if (!ReadSensor(port, answer, int(sizeof answer)))
        return FailSensorCommand("Failed to read sensor version");
    letter = char(answer[0]);
    major = answer[1];
    minor = answer[2];
    qDebug("Sensor version %d.%d(%c)", major, minor, letter);
    return SetError(NoError);
}

bool TolvaneProgrammer::RebootSensor(int port)
{
    const quint8 command[2] = { SpiSensorCommand, SpiRebootCommand };
    if (!WriteSensor(port, command, int(sizeof command)))
        return FailSensorCommand("Failed to reboot the sensor");
    return SetError(NoError);
}

bool TolvaneProgrammer::WriteFirmwareToSpiSensor(int port)
{
    int major = 0;
    int minor = 0;
    char letter = 0;
    if (!GetSensorVersion(port, major, minor, letter))
        return false;
    if (letter == 'F') {
        // The main firmware runs: it restarts into its boot loader.
        const quint8 command = SpiBootModeCommand;
        if (!WriteSensor(port, &command, 1))
            return FailSensorCommand("Failed to request boot mode");
        FirmwareStepWait::SleepMs(SpiBootModeWaitMs);
        if (!GetSensorVersion(port, major, minor, letter))
            return false;
    }
    if (letter != 'B')
        return FailSensorCommand("Failed to go into boot mode");
    const int start = GetSensorFirmwareStartAddress(port);
    if (start < 0)
        return FailSensorCommand("Failed to get main firmware start address");

    const qint64 imageWords = mImage.size() / 2;
    const auto word = [this](qint64 w) { return qFromLittleEndian<quint16>(mImage.constData() + 2 * w); };
    if (qint64(mImage.size()) < 2 * qint64(start) + 2 * SpiHeaderWords || imageWords > SpiMaxSensorImageWords
        || word(start + 2) != 0x0123 || word(start + 3) != 0x0ABC) {
        qWarning("Failed to validate new firmware");
        return Fail(VerifyFailed);
    }
    const int n = int(imageWords);
    QVector<quint16> image(n);
    for (int w = 0; w < n; ++w)
        image[w] = word(w);
    quint16 header[SpiHeaderWords] = {};
    if (!ReadSensorFlash(port, start, SpiHeaderWords, header)) {
        qWarning("Failed to read bootloader header");
        return Fail(VerifyFailed);
    }
    if (header[6] != image[start + 6]) {
        qWarning(
            "Failed because file version %d does not match sensor version %d", image[start + 6], header[6]);
        return Fail(VerifyFailed);
    }

    for (int w = start; w < n; w += SpiEraseWords) {
        if (!EraseSensorFlash(port, w, SpiEraseWords)) {
            qWarning("Failed to erase flash @ addr 0x%x", w);
            return Fail(SensorCommandError);
        }
    }
    QVector<quint16> flash(n);
    for (int w = 0; w < n; w += SpiMaxSensorWords) {
        if (!ReadSensorFlash(port, w, std::min(SpiMaxSensorWords, n - w), flash.data() + w)) {
            qWarning("Failed to read flash for blank check @ addr %x", w);
            return Fail(SensorCommandError);
        }
    }
    for (int w = start; w < n; ++w) {
        if (flash[w] != SpiErasedWord) {
            qWarning("Blank check failed at addr 0x%x", w);
            return Fail(BlankCheckFailed);
        }
    }
    // Words 2 and 3 of the boot loader differ from unit to unit.
    for (int w = 0; w < start - 32; ++w) {
        if (w == 2 || w == 3 || flash[w] == image[w])
            continue;
        qWarning("Warning: Bootloader differs at flash addr 0x%x (%04x:%04x)", w, flash[w], image[w]);
        break;
    }

    for (int w = start; w < n; w += SpiMaxSensorWords) {
        if (!WriteSensorFlash(port, w, std::min(SpiMaxSensorWords, n - w), image.constData() + w)) {
            qWarning("Failed to write flash @ addr %x", w);
            return Fail(SensorCommandError);
        }
    }
    if (n % 8 != 0) {
        // The sensor programs whole rows of eight words.
        const quint16 tail[8] = { 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF };
        if (!WriteSensorFlash(port, n, 8 - n % 8, tail)) {
            qWarning("Failed to write final flash @ addr %x", n);
            return Fail(SensorCommandError);
        }
    }
    flash.fill(0);
    for (int w = 0; w < n; w += SpiMaxSensorWords) {
        if (!ReadSensorFlash(port, w, std::min(SpiMaxSensorWords, n - w), flash.data() + w)) {
            qWarning("Failed to read flash for verification @ addr %x", w);
            return Fail(SensorCommandError);
        }
    }
    for (int w = start; w < n; ++w) {
        if (flash[w] != image[w]) {
            qWarning("Verify failed at flash addr 0x%x", w);
            return Fail(VerifyFailed);
        }
    }
    qDebug("Successfully wrote firmware to SPI sensor");
    // A sensor that misses the reboot command still has the verified firmware.
    RebootSensor(port);
    mError = NoError;
    return true;
}
