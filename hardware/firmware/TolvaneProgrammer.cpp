#include "hardware/firmware/TolvaneProgrammer.h"

#include "hardware/firmware/FirmwareImage.h"
#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/transports/usb/TolvaneDevice.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cstring>

// The procedures that reach the target through a sensor-bus interface's USB connection.

namespace {
constexpr quint32 StagingRamAddress = 0x20040000;
constexpr int StagingChunk = 4096;
constexpr int MaxStagedImage = 0x7FFFF;
constexpr qint32 BusyErasing = 0x7FFFFFFF;
constexpr int ErasePolls = 15;
constexpr int ProgrammingPolls = 40;
constexpr quint32 PollWaitMs = 1000;

constexpr quint32 ApplicationAddress = 0x3000;
constexpr int FlashBlock = 4096;
constexpr int FlashPage = 256;
constexpr int TrailerChecksum = 0x40;
constexpr int TrailerLength = 0x44;

constexpr int ControllerRamSize = 8192;
constexpr int ControllerChunk = 1008;
constexpr quint32 RamImageAddress = 0x20000000;
constexpr int MaxRamImage = 0x1000000;

constexpr int FirstRow = 96;
constexpr int RowBytes = 288;
constexpr int RowsPerArray = 256;

int RoundUp(int value, int multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}
} // namespace

void TolvaneProgrammer::SetImage(const FirmwareImage& image)
{
    mImage = image.mData;
    mBankMask = image.mBankMask;
}

bool TolvaneProgrammer::Fail(int32_t error)
{
    mError = error;
    qWarning("TolvaneProgrammer error #%d", error);
    return false;
}

void TolvaneProgrammer::RaiseProgress(int64_t percent)
{
    Progress.Raise(int(std::clamp<int64_t>(percent, 0, 100)));
}

bool TolvaneProgrammer::WriteFirmwareThroughRam()
{
    if (!mUsbDevice)
        return Fail(NoDevice);
    const int size = mImage.size();
    if (size < 1 || size > MaxStagedImage)
        return Fail(BadImageSize);
    // The shares of the run: writing and reading back the RAM copy, erasing, programming.
    const int64_t a = size / 64000;
    const int64_t b = size / 50000;
    const int64_t total = 3 * a + b + 5;
    const int64_t write = a * 100 / total;
    const int64_t program = b * 100 / total;
    const int64_t erase = 500 / total;
    RaiseProgress(0);
    const auto* bytes = reinterpret_cast<const quint8*>(mImage.constData());
    for (int offset = 0; offset < size; offset += StagingChunk) {
        const int count = std::min(StagingChunk, size - offset);
        if (!mUsbDevice->WriteMemory(bytes + offset, StagingRamAddress + quint32(offset), count))
            return Fail(RamWriteFailed);
        RaiseProgress(offset * write / size);
    }
    QByteArray readBack(StagingChunk, '\0');
    auto* buffer = reinterpret_cast<quint8*>(readBack.data());
    for (int offset = 0; offset < size; offset += StagingChunk) {
        const int count = std::min(StagingChunk, size - offset);
        std::memset(buffer, 0, size_t(count));
        int received = 0;
        if (!mUsbDevice->ReadMemory(buffer, StagingRamAddress + quint32(offset), count, &received)
            || received != count)
            return Fail(StagedReadFailed);
        if (std::memcmp(buffer, bytes + offset, size_t(count)) != 0)
            return Fail(VerifyFailed);
        RaiseProgress(write + offset * write / size);
    }
    if (!mUsbDevice->StartFlashFromRam(0, StagingRamAddress, quint32(size) + 4))
        return Fail(EraseFailed);
    for (int poll = 0;; ++poll) {
        qint32 status = 0;
        if (!mUsbDevice->ReadFlashStatus(status) || status < 0)
            return Fail(EraseFailed);
        if (status != BusyErasing)
            break;
        RaiseProgress(poll * erase / 5 + 2 * write);
        if (poll == ErasePolls - 1)
            return Fail(StillBusy);
        FirmwareStepWait::SleepMs(PollWaitMs);
    }
    for (int poll = 0;; ++poll) {
        qint32 status = 0;
        if (!mUsbDevice->ReadFlashStatus(status) || status < 0)
            return Fail(ReadBackFailed);
        if (status == 0)
            break;
        // The bytes still to program; restarting on half-written flash is no success.
        if (poll == ProgrammingPolls - 1)
            return Fail(StillBusy);
        RaiseProgress(std::max<int64_t>(size - int64_t(status), 0) * program / size + erase + 2 * write);
        FirmwareStepWait::SleepMs(PollWaitMs);
    }
    RaiseProgress(100);
    return true;
}

void TolvaneProgrammer::PutImageWord(QByteArray& image, int offset, quint32 value)
{
    uchar word[4];
    qToLittleEndian<quint32>(value, word);
    image.replace(offset, 4, reinterpret_cast<const char*>(word), 4);
}

bool TolvaneProgrammer::WriteFirmwareToFlash()
{
    if (!mUsbDevice)
        return Fail(NoDevice);
    if (mImage.size() <= FlashPage)
        return Fail(BadImageSize);
    const int length = mImage.size();
    PutImageWord(mImage, TrailerChecksum, 0);
    PutImageWord(mImage, TrailerLength, quint32(length));
    const auto* bytes = reinterpret_cast<const quint8*>(mImage.constData());
    quint32 sum = 0;
    for (int i = 0; i < length; ++i)
        sum += bytes[i];
    PutImageWord(mImage, TrailerChecksum, ~sum);

    RaiseProgress(0);
    const int erased = RoundUp(length, FlashBlock);
    for (int block = 0; block * FlashBlock < erased; ++block) {
        if (!mUsbDevice->EraseFlashBlock(ApplicationAddress + quint32(block * FlashBlock)))
            return Fail(EraseFailed);
        RaiseProgress(int64_t(block) * 102400 / erased);
    }
    // Erased flash reads 0xFF, so the padding writes nothing new.
    mImage.append(QByteArray(RoundUp(length, FlashPage) - length, char(0xFF)));
    const int padded = mImage.size();
    bytes = reinterpret_cast<quint8*>(mImage.data());
    quint8 page[FlashPage];
    for (int offset = 0, k = 0; offset < padded; offset += FlashPage, ++k) {
        const quint32 address = ApplicationAddress + quint32(offset);
        if (!mUsbDevice->WriteFlashPage(bytes + offset, address, FlashPage))
            return Fail(WriteFailed);
        std::memset(page, 0xFF, sizeof page);
        int received = 0;
        if (!mUsbDevice->ReadFlash(page, address, FlashPage, &received) || received != FlashPage)
            return Fail(ReadBackFailed);
        if (std::memcmp(page, bytes + offset, FlashPage) != 0)
            return Fail(VerifyFailed);
        RaiseProgress(25 + int64_t(k) * 19200 / padded);
    }
    mUsbDevice->RunFirmware(0);
    RaiseProgress(100);
    mError = NoError;
    return true;
}

bool TolvaneProgrammer::LoadControllerRam()
{
    if (!mUsbDevice)
        return Fail(NoDevice);
    const int size = mImage.size();
    if (size < 1 || size > ControllerRamSize)
        return Fail(BadImageSize);
    if (!mUsbDevice->HoldControllerCpu(true))
        return Fail(RamImageFailed);
    const auto* bytes = reinterpret_cast<const quint8*>(mImage.constData());
    for (int offset = 0; offset < size; offset += ControllerChunk) {
        // The CPU stays held: a half-loaded controller must not run.
        if (!mUsbDevice->WriteMemory(
                bytes + offset, quint32(offset), std::min(ControllerChunk, size - offset)))
            return Fail(RamImageFailed);
    }
    mUsbDevice->HoldControllerCpu(false);
    mError = NoError;
    return true;
}

bool TolvaneProgrammer::RunRamImage()
{
    if (!mUsbDevice)
        return Fail(NoDevice);
    const int size = mImage.size();
    if (size < 1 || size > MaxRamImage)
        return Fail(BadImageSize);
    const auto* bytes = reinterpret_cast<const quint8*>(mImage.constData());
    for (int offset = 0; offset < size; offset += StagingChunk) {
        const int count = std::min(StagingChunk, size - offset);
        if (!mUsbDevice->WriteMemory(bytes + offset, RamImageAddress + quint32(offset), count))
            return Fail(WriteFailed);
    }
    if (!mUsbDevice->RunFirmware(RamImageAddress))
        return Fail(RamImageFailed);
    mError = NoError;
    return true;
}

bool TolvaneProgrammer::WriteFirmwareRows()
{
    if (!mUsbDevice)
        return Fail(NoDevice);
    const int size = mImage.size();
    if (size <= FlashPage)
        return Fail(BadImageSize);
    RaiseProgress(0);
    const auto* bytes = reinterpret_cast<const quint8*>(mImage.constData());
    const int rows = size / RowBytes;
    for (int k = 0; k < rows; ++k) {
        const int row = FirstRow + k;
        if (!mUsbDevice->WriteFlashRow(
                row / RowsPerArray, row % RowsPerArray, RowBytes, bytes + k * RowBytes))
            return Fail(WriteFailed);
        RaiseProgress(25 + int64_t(k) * 21600 / size);
    }
    if (!mUsbDevice->ReadRowChecksumResult())
        return Fail(VerifyFailed);
    mUsbDevice->RunFirmware(0);
    RaiseProgress(100);
    mError = NoError;
    return true;
}
