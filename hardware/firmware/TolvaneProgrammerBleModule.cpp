#include "hardware/firmware/TolvaneProgrammer.h"

#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>

// A wireless sensor's own firmware over its Bluetooth LE link: staged in its flash behind a header,
// then installed by the sensor.

namespace {
constexpr quint32 GenerationTwoMagic = 0x79A32F68;
constexpr quint32 GenerationOneMagic = 0xA965E24D;
constexpr int StagedHeaderBytes = 16;
constexpr int EraseBlockBytes = 4096;
constexpr quint32 InstallWaitMs = 1000;
constexpr int InstallWaits = 10;
} // namespace

bool TolvaneProgrammer::WriteFirmwareToBleModule(bool generationTwo)
{
    RaiseProgress(0);
    if (!mBleDriver) {
        qWarning("WriteFirmwareToBleModule: No driver specified");
        return SetError(NoDevice);
    }
    if (mImage.isEmpty()) {
        qWarning("WriteFirmwareToBleModule: No firmware specified");
        return SetError(BadImageSize);
    }
    QByteArray padded = mImage;
    if (padded.size() % 4 != 0)
        padded.append(QByteArray(4 - padded.size() % 4, char(0xFF)));
    quint32 sum = 0;
    for (int i = 0; i < padded.size(); i += 4)
        sum += qFromLittleEndian<quint32>(padded.constData() + i);
    QByteArray staged(StagedHeaderBytes, '\0');
    qToLittleEndian<quint32>(generationTwo ? GenerationTwoMagic : GenerationOneMagic, staged.data());
    qToLittleEndian<quint32>(quint32(padded.size()), staged.data() + 8);
    qToLittleEndian<quint32>(~sum, staged.data() + 12);
    staged += padded;
    const int length = staged.size();

    const int blocks = (length + EraseBlockBytes - 1) / EraseBlockBytes;
    for (int k = 0; k < blocks; ++k) {
        const quint32 address = quint32(k) * EraseBlockBytes;
        if (!mBleDriver->EraseFlash(address, EraseBlockBytes, 0)) {
            qWarning("WriteFirmwareToBleModule: Erase failed at addr 0x%08x", address);
            mBleDriver->SetEventSink(nullptr);
            return SetError(EraseFailed);
        }
        RaiseProgress(int64_t(k) * 10 / blocks);
    }

    const int block = mBleDriver->GetBurstBlockSize(false);
    if (block <= 0) {
        qWarning("WriteFirmwareToBleModule: no burst block size");
        mBleDriver->SetEventSink(nullptr);
        return false;
    }
    const auto* bytes = reinterpret_cast<const quint8*>(staged.constData());
    for (int offset = 0; offset < length;) {
        const int count = std::min(block, length - offset);
        if (!mBleDriver->BurstWrite(bytes + offset, count)) {
            qWarning("Failed to send burst of %d bytes of data to RAM", count);
            mBleDriver->SetEventSink(nullptr);
            return false;
        }
        int moved = 0;
        if (!mBleDriver->ReadFlashIntoRam(
                false, OrvikBLEProtocol::FlashRegion, quint32(offset), count, moved)) {
            qWarning("Failed to copy burst of %d bytes of data to flash addr 0x%06d", count, offset);
            mBleDriver->SetEventSink(nullptr);
            return false;
        }
        offset += count;
        RaiseProgress(int64_t(offset) * 80 / length + 10);
    }
    // The sensor installs the image and restarts; it does not answer meanwhile.
    mBleDriver->DoFirmwareUpgrade(0);
    for (int wait = 1; wait <= InstallWaits; ++wait) {
        FirmwareStepWait::SleepMs(InstallWaitMs);
        RaiseProgress(90 + wait);
    }
    return true;
}
