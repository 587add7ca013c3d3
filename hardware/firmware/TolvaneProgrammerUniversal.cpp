#include "hardware/firmware/TolvaneProgrammer.h"

#include "hardware/firmware/ImageWords.h"

#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/transports/usb/RQ940Device.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cstring>

// The universal interfaces' main firmware: written into their program flash, or copied by them from
// their RAM into their configuration EEPROM.

namespace {
constexpr quint32 ProgramFlash = 0x9D000000;
constexpr int Block = 2048;
constexpr quint32 EraseBlock = 0x4000;
constexpr int TrailerEnd = 0xF0C;
constexpr int CopyChunk = 4096;
} // namespace

bool TolvaneProgrammer::WriteUniversalInterfaceFirmware()
{
    qInfo("Start RQPair Gen2 upgrade");
    if (!mUniversalDevice)
        return Fail(NoDevice);
    if (mImage.isEmpty())
        return Fail(BadImageSize);
    const qint64 padded = (qint64(mImage.size()) + Block - 1) / Block * Block;
    // The trailer lies at 0xF00 to 0xF0B: an image without room for it is refused before anything
    // is sent.
    if (padded < TrailerEnd)
        return Fail(BadImageSize);
    mImage.append(QByteArray(int(padded - mImage.size()), char(0xFF)));
    const int length = mImage.size();
    PutImageWord(mImage, 0xF00, 0xBAADF00D);
    PutImageWord(mImage, 0xF04, quint32(length));
    PutImageWord(mImage, 0xF08, 0);
    PutImageWord(mImage, 0xF08, ~SumOfImageWords(mImage));
    RaiseProgress(0);
    mUniversalDevice->SetMode(2);
    for (quint32 address = ProgramFlash; address < ProgramFlash + quint32(length); address += EraseBlock) {
        if (!mUniversalDevice->EraseFlash(address, EraseBlock)) {
            qWarning("Failed to erase firmware at addr 0x%08x", address);
            return Fail(EraseFailed);
        }
    }
    const auto* bytes = reinterpret_cast<const quint8*>(mImage.constData());
    for (int offset = 0, k = 0; offset < length; offset += Block, ++k) {
        const quint32 address = ProgramFlash + quint32(offset);
        if (!mUniversalDevice->WriteMemory(address, bytes + offset, Block)) {
            qWarning("Failed to write firmware at addr 0x%08x", address);
            return Fail(WriteFailed);
        }
        RaiseProgress(int64_t(k) * 102400 / length);
    }
    quint8 buffer[Block];
    for (int offset = 0, k = 0; offset < length; offset += Block, ++k) {
        const quint32 address = ProgramFlash + quint32(offset);
        bool matched = false;
        for (int attempt = 0; attempt < 3 && !matched; ++attempt) {
            std::memset(buffer, 0, Block);
            if (!mUniversalDevice->ReadMemory(address, buffer, Block)) {
                qWarning("Failed to read firmware at addr 0x%08x", address);
                return Fail(ReadBackFailed);
            }
            matched = std::memcmp(buffer, bytes + offset, Block) == 0;
        }
        if (!matched) {
            qWarning("Failed to verify firmware at addr 0x%08x", address);
            return Fail(VerifyFailed);
        }
        RaiseProgress(50 + int64_t(k) * 102400 / length);
    }
    qInfo("Finish RQPair Gen2 upgrade");
    mUniversalDevice->Restart(0);
    mError = NoError;
    return true;
}

bool TolvaneProgrammer::CopyFirmwareToConfigEeprom()
{
    if (!mUniversalDevice)
        return Fail(NoDevice);
    if (mImage.isEmpty())
        return Fail(BadImageSize);
    mImage.append(QByteArray(int((4 - mImage.size() % 4) % 4), '\0'));
    const int length = mImage.size();
    const quint32 checksum = ~SumOfImageWords(mImage);
    const quint32 reserved = mUniversalDevice->ReserveMemory(quint32(length) + 100);
    if (reserved == 0)
        return Fail(NoMemory);
    qInfo("Copying new firmware to the RQ940/RQ620");
    const auto* bytes = reinterpret_cast<const quint8*>(mImage.constData());
    for (int offset = 0; offset < length; offset += CopyChunk) {
        const int count = std::min(CopyChunk, length - offset);
        bool written = false;
        for (int attempt = 0; attempt < 5 && !written; ++attempt)
            written = mUniversalDevice->WriteMemory(reserved + quint32(offset), bytes + offset, count);
        if (!written)
            return Fail(RamImageFailed);
        RaiseProgress(int64_t(offset) * 80 / length);
    }
    FirmwareStepWait::SleepMs(1000);
    if (!mUniversalDevice->CopyToConfigEeprom(reserved, 0, quint32(length), checksum))
        qWarning("Failed to copy RQ620/RQ940 firmware data to EEPROM");
    for (int wait = 0;; ++wait) {
        int first = 0;
        int second = 0;
        int third = 0;
        if (mUniversalDevice->ReadInterfaceInfo(first, second, third))
            break;
        if (wait == 20) {
            qWarning("RQ620/RQ940 timed out while waiting for main firmware to finish writing");
            return false;
        }
        qInfo("Waiting for RQ620/RQ940 to finish writing main firmware to config EEPROM");
        FirmwareStepWait::SleepMs(1000);
    }
    RaiseProgress(100);
    mUniversalDevice->Restart(0);
    return true;
}
