#include "hardware/firmware/TolvaneProgrammer.h"

#include "hardware/firmware/ImageWords.h"

#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/transports/usb/TolvaneDevice.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cstring>

// Images with a checksum trailer and the device-side programming of the sensors' USB bridges, the
// Bluetooth LE bridge, an interface's configuration EEPROM, the datalogger and the handheld.

namespace {
constexpr int Page = 256;
constexpr qint32 HandheldBusy = 0x7FFFFFFF;
constexpr quint32 HandheldRam = 0x20040000;
constexpr int RamChunk = 4096;

void PutWord(QByteArray& image, qint64 offset, quint32 word)
{
    // Every offset is checked against the image before it is written.
    Q_ASSERT(offset >= 0 && offset + 4 <= image.size());
    qToLittleEndian<quint32>(word, image.data() + offset);
}

void PadTo(QByteArray& image, int multiple, char fill)
{
    const qint64 padded = (qint64(image.size()) + multiple - 1) / multiple * multiple;
    image.append(QByteArray(int(padded - image.size()), fill));
}

void HexDump(const char* title, const quint8* bytes, int count)
{
    qWarning("%s", title);
    for (int row = 0; row < count; row += 16) {
        QByteArray line = QByteArray::number(row, 16).rightJustified(4, '0') + ':';
        for (int i = row; i < std::min(count, row + 16); ++i)
            line += ' ' + QByteArray::number(bytes[i], 16).rightJustified(2, '0');
        qWarning("%s", line.constData());
    }
}
} // namespace

bool TolvaneProgrammer::FailWith(int32_t error, const char* line, quint32 address, bool relock)
{
    if (relock && mUsbDevice)
        mUsbDevice->SetProgrammingLock(0);
    if (line)
        qWarning(line, address);
    return Fail(error);
}

bool TolvaneProgrammer::PrepareBridgeImage(int checksumOffset)
{
    if (!mUsbDevice) {
        qWarning("WriteFirmwareToUsbBridge: No driver specified");
        return Fail(NoDevice);
    }
    if (mImage.isEmpty()) {
        qWarning("WriteFirmwareToUsbBridge: No firmware specified");
        return Fail(BadImageSize);
    }
    PadTo(mImage, Page, char(0xFF));
    // The checksum and length words must lie inside the image.
    if (mImage.size() < checksumOffset + 8)
        return Fail(BadImageSize);
    PutWord(mImage, checksumOffset, 0);
    PutWord(mImage, checksumOffset + 4, quint32(mImage.size()));
    PutWord(mImage, checksumOffset, ~SumOfImageWords(mImage));
    RaiseProgress(0);
    return true;
}

bool TolvaneProgrammer::WriteBridge(quint32 base, int sector, bool generationTwo)
{
    const int length = mImage.size();
    const int sectors = (length + sector - 1) / sector;
    quint8 buffer[Page];
    for (int k = 0; k < sectors; ++k) {
        const quint32 address = base + quint32(k * sector);
        if (!mUsbDevice->EraseFlashBlock(address))
            return FailWith(
                EraseFailed, "WriteFirmwareToUsbBridge: Erase failed at addr=%08x", address, generationTwo);
        // The second generation's erase is read once before the pages go in.
        if (generationTwo && !mUsbDevice->ReadMemory(buffer, address, Page))
            return FailWith(ReadBackFailed, "WriteFirmwareToUsbBridge: Read after Erase failed at addr=%08x",
                address, true);
        RaiseProgress(int64_t(25) * k / sectors);
    }
    const auto* bytes = reinterpret_cast<const quint8*>(mImage.constData());
    for (int offset = 0; offset < length; offset += Page) {
        const quint32 address = base + quint32(offset);
        const bool programmed = generationTwo ? mUsbDevice->WriteMemory(bytes + offset, address, Page)
                                              : mUsbDevice->WriteFlashPage(bytes + offset, address, Page);
        if (!programmed)
            return FailWith(
                WriteFailed, "WriteFirmwareToUsbBridge: Program failed at addr=%08x", address, generationTwo);
        std::memset(buffer, 0xFF, Page);
        int received = 0;
        if (!mUsbDevice->ReadMemory(buffer, address, Page, &received) || received != Page)
            return FailWith(
                ReadBackFailed, "WriteFirmwareToUsbBridge: Read failed at addr=%08x", address, generationTwo);
        if (std::memcmp(buffer, bytes + offset, Page) != 0) {
            if (generationTwo)
                mUsbDevice->SetProgrammingLock(0);
            qWarning("WriteFirmwareToUsbBridge: Verify failed at addr=%08x", address);
            HexDump("Image:", bytes + offset, Page);
            HexDump("Read:", buffer, Page);
            return Fail(VerifyFailed);
        }
        RaiseProgress(25 + int64_t(75) * offset / length);
    }
    if (generationTwo)
        mUsbDevice->SetProgrammingLock(0);
    mUsbDevice->RunFirmware(0);
    RaiseProgress(100);
    mError = NoError;
    return true;
}

bool TolvaneProgrammer::WriteFirmwareToUsbBridge()
{
    if (!PrepareBridgeImage(0x1F80))
        return false;
    if (!mUsbDevice->SetProgrammingLock(UsbBridgeUnlockValue)) {
        mUsbDevice->SetProgrammingLock(0);
        qWarning("WriteFirmwareToUsbBridge: Failed to unlock for generation %d firmware", 2);
        return Fail(EraseFailed);
    }
    return WriteBridge(0xC000, 512, true);
}

bool TolvaneProgrammer::WriteFirmwareToUsbBridgeGen1()
{
    return PrepareBridgeImage(0xC0) && WriteBridge(0x2000, 4096, false);
}

bool TolvaneProgrammer::WriteFirmwareToBleBridge()
{
    if (!mUsbDevice)
        return Fail(NoDevice);
    if (mImage.size() <= Page)
        return Fail(BadImageSize);
    PadTo(mImage, 4, char(0xFF));
    if (mImage.size() < 0x40C)
        return Fail(BadImageSize);
    PutWord(mImage, 0x400, 0xF00DFACE);
    PutWord(mImage, 0x404, quint32(mImage.size()));
    PutWord(mImage, 0x408, 0);
    // All words of the image then add up to 0.
    PutWord(mImage, 0x408, quint32(0) - SumOfImageWords(mImage));
    PadTo(mImage, 1024, char(0xFF));
    const int length = mImage.size();
    RaiseProgress(0);
    mUsbDevice->SetProgrammingLock(mUnlockValue);
    const auto fail = [this](int32_t error) {
        mUsbDevice->VendorRequestOut(0, 0, 0);
        mUsbDevice->SetProgrammingLock(0);
        return Fail(error);
    };
    constexpr quint32 Base = 0x6000;
    constexpr int Block = 1024;
    const auto* bytes = reinterpret_cast<const quint8*>(mImage.constData());
    quint8 buffer[Block];
    for (int offset = 0; offset < length; offset += Block) {
        const quint32 address = Base + quint32(offset);
        if (!mUsbDevice->WriteMemory(bytes + offset, address, Block))
            return fail(WriteFailed);
        std::memset(buffer, 0xFF, Block);
        int received = 0;
        if (!mUsbDevice->ReadMemory(buffer, address, Block, &received) || received != Block)
            return fail(ReadBackFailed);
        if (std::memcmp(buffer, bytes + offset, Block) != 0)
            return fail(VerifyFailed);
        RaiseProgress(25 + int64_t(75) * offset / length);
    }
    mUsbDevice->VendorRequestOut(0, 0, 0);
    mUsbDevice->SetProgrammingLock(0);
    mUsbDevice->RunFirmware(0);
    RaiseProgress(100);
    mError = NoError;
    return true;
}

bool TolvaneProgrammer::WriteFirmwareToConfigEeprom()
{
    if (!mUsbDevice)
        return Fail(NoDevice);
    const int length = mImage.size();
    if (length < 1 || length > 0x2FFFF)
        return Fail(BadImageSize);
    constexpr int First = 0x18000;
    const auto* bytes = reinterpret_cast<const quint8*>(mImage.constData());
    int64_t progress = 0;
    quint8 buffer[RamChunk];
    for (int offset = First; offset < length; offset += RamChunk) {
        RaiseProgress(progress);
        const int count = std::min(RamChunk, length - offset);
        if (!mUsbDevice->WriteFlashData(bytes + offset, quint32(offset), count))
            return Fail(WriteFailed);
        std::memset(buffer, 0, size_t(count));
        int received = 0;
        if (!mUsbDevice->ReadFlashData(buffer, quint32(offset), count, &received) || received != count)
            return Fail(ReadBackFailed);
        if (std::memcmp(buffer, bytes + offset, size_t(count)) != 0)
            return Fail(VerifyFailed);
        progress = int64_t(offset + count - First) * 95 / (length - First);
    }
    mUsbDevice->StartCopy(0x100000, First, First);
    RaiseProgress(100);
    mError = NoError;
    return true;
}

bool TolvaneProgrammer::WriteStranoMainFirmware()
{
    if (!mUsbDevice)
        return Fail(NoDevice);
    if (mImage.isEmpty())
        return Fail(BadImageSize);
    RaiseProgress(5);
    mUsbDevice->ShowText(0, "Erasing");
    if (!mUsbDevice->EraseFlash())
        return Fail(EraseFailed);
    bool erased = false;
    for (int pass = 0; pass < 40 && !erased; ++pass) {
        mUsbDevice->ShowText(16, QByteArray::number(pass * 100 / 14).append("%  ").constData());
        quint8 first = 0;
        quint8 second = 0;
        int firstCount = 0;
        int secondCount = 0;
        erased = mUsbDevice->ReadFlash(&first, 0, 1, &firstCount)
            && mUsbDevice->ReadFlash(&second, 0, 1, &secondCount) && firstCount == 1 && secondCount == 1
            && first == 0xFF && second == 0xFF;
        if (!erased) {
            FirmwareStepWait::SleepMs(500);
            RaiseProgress(5 + pass);
        }
    }
    if (!erased)
        return Fail(StillBusy);
    const QByteArray zeros(RamChunk, '\0');
    for (quint32 address : { 0x1C000u, 0x1D000u, 0x1E000u, 0x1F000u }) {
        if (!mUsbDevice->WriteFlashData(
                reinterpret_cast<const quint8*>(zeros.constData()), address, RamChunk)) {
            Fail(RamImageFailed);
            return Fail(ConfigAreaFailed);
        }
    }
    mError = NoError;
    RaiseProgress(25);
    mUsbDevice->ShowText(0, "Program");
    constexpr int Bank = 0x4000;
    const int length = mImage.size();
    const auto* bytes = reinterpret_cast<const quint8*>(mImage.constData());
    quint8 buffer[RamChunk];
    for (int offset = 0; offset < length;) {
        const int bank = offset / Bank;
        // The mask has a bit for each of the first eight banks; later ones are always written.
        if (bank < 8 && !(mBankMask & (1u << bank))) {
            offset = (bank + 1) * Bank;
            continue;
        }
        mUsbDevice->ShowText(
            16, QByteArray::number(qlonglong(int64_t(offset) * 100 / length)).append("%  ").constData());
        const int count = std::min({ RamChunk, length - offset, (bank + 1) * Bank - offset });
        std::memset(buffer, 0, size_t(count));
        int received = 0;
        if (!mUsbDevice->ReadFlash(buffer, quint32(offset), count, &received) || received != count)
            return Fail(ReadBackFailed);
        if (std::any_of(buffer, buffer + count, [](quint8 byte) { return byte != 0xFF; }))
            return Fail(BlankCheckFailed);
        if (!mUsbDevice->WriteFlashPage(bytes + offset, quint32(offset), count))
            return Fail(WriteFailed);
        if (!mUsbDevice->ReadFlash(buffer, quint32(offset), count, &received) || received != count)
            return Fail(ReadBackFailed);
        if (std::memcmp(buffer, bytes + offset, size_t(count)) != 0)
            return Fail(VerifyFailed);
        RaiseProgress(25 + int64_t(offset) * 75 / length);
        offset += count;
    }
    RaiseProgress(100);
    mUsbDevice->ShowText(0, "Success!");
    mUsbDevice->ShowText(16, "     ");
    mError = NoError;
    return true;
}

bool TolvaneProgrammer::WriteHVXMainFirmware()
{
    if (!mUsbDevice)
        return Fail(NoDevice);
    const int64_t length = mImage.size();
    if (length < 1 || length > int64_t(HandheldMainImageBytes))
        return Fail(BadImageSize);
    const int64_t b = length / 64000 + length / 100000 + 120;
    const int64_t upload = (length / 64000) * 100 / b;
    const int64_t erase = 12000 / b;
    const int64_t write = (length / 100000) * 100 / b;
    RaiseProgress(0);
    const auto* bytes = reinterpret_cast<const quint8*>(mImage.constData());
    for (int64_t offset = 0; offset < length; offset += RamChunk) {
        const int count = int(std::min<int64_t>(RamChunk, length - offset));
        if (!mUsbDevice->WriteMemory(bytes + offset, HandheldRam + quint32(offset), count))
            return Fail(RamWriteFailed);
        RaiseProgress(upload * offset / length);
    }
    if (!mUsbDevice->StartCopy(0x10000000, HandheldRam, quint32(length) + 4))
        return Fail(EraseFailed);
    for (int pass = 0;; ++pass) {
        qint32 status = 0;
        if (!mUsbDevice->ReadFlashStatus(status) || status < 0)
            return Fail(EraseFailed);
        if (status != HandheldBusy)
            break;
        if (pass == 180)
            return Fail(StillBusy);
        RaiseProgress(upload + pass * erase / 120);
        FirmwareStepWait::SleepMs(1000);
    }
    for (int read = 0;; ++read) {
        qint32 status = 0;
        if (!mUsbDevice->ReadFlashStatus(status) || status < 0)
            return Fail(ReadBackFailed);
        if (status == 0)
            break;
        if (read == 199)
            return Fail(StillBusy);
        RaiseProgress(erase + upload + std::max<int64_t>(length - status, 0) * write / length);
        FirmwareStepWait::SleepMs(1000);
    }
    RaiseProgress(100);
    return true;
}

bool TolvaneProgrammer::WriteHVXPowerManagerFirmware()
{
    if (!mUsbDevice)
        return Fail(NoDevice);
    const int64_t length = mImage.size();
    if (length < 1 || length > 0x7FFF)
        return Fail(BadImageSize);
    const int64_t b = length / 50000 + (length / 64000) * 3 + 2;
    const int64_t write = (length / 50000) * 100 / b;
    const int64_t copy = 200 / b;
    const int64_t upload = (length / 64000) * 100 / b;
    RaiseProgress(0);
    const auto* bytes = reinterpret_cast<const quint8*>(mImage.constData());
    for (int64_t offset = 0; offset < length; offset += RamChunk) {
        const int count = int(std::min<int64_t>(RamChunk, length - offset));
        if (!mUsbDevice->WriteMemory(bytes + offset, HandheldRam + quint32(offset), count))
            return Fail(RamWriteFailed);
        RaiseProgress(upload * offset / length);
    }
    quint8 buffer[RamChunk];
    for (int64_t offset = 0; offset < length; offset += RamChunk) {
        const int count = int(std::min<int64_t>(RamChunk, length - offset));
        std::memset(buffer, 0, size_t(count));
        int received = 0;
        if (!mUsbDevice->ReadMemory(buffer, HandheldRam + quint32(offset), count, &received)
            || received != count)
            return Fail(StagedReadFailed);
        if (std::memcmp(buffer, bytes + offset, size_t(count)) != 0)
            return Fail(VerifyFailed);
        RaiseProgress(upload + upload * offset / length);
    }
    if (!mUsbDevice->StartPowerManagerCopy(0x8000, HandheldRam, quint32(length) + 4))
        return Fail(EraseFailed);
    for (int pass = 0;; ++pass) {
        qint32 status = 0;
        if (!mUsbDevice->ReadFlashStatus(status) || status < 0)
            return Fail(EraseFailed);
        if (status != HandheldBusy)
            break;
        if (pass == 15)
            return Fail(StillBusy);
        RaiseProgress(pass * copy / 5 + 2 * upload);
        FirmwareStepWait::SleepMs(1000);
    }
    for (int read = 0;; ++read) {
        qint32 status = 0;
        if (!mUsbDevice->ReadFlashStatus(status) || status < 0)
            return Fail(ReadBackFailed);
        if (status == 0)
            break;
        // A write still going after forty seconds has not finished.
        if (read == 39)
            return Fail(StillBusy);
        RaiseProgress(copy + 2 * upload + std::max<int64_t>(length - status, 0) * write / length);
        FirmwareStepWait::SleepMs(1000);
    }
    RaiseProgress(100);
    return true;
}
