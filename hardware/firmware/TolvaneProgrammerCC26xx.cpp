#include "hardware/firmware/TolvaneProgrammer.h"

#include "hardware/firmware/CC26xxBootloader.h"
#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/transports/usb/TolvaneDevice.h"

#include <QDebug>

#include <algorithm>

// The interface's Bluetooth LE chip, through its ROM boot loader and the interface's relay.

namespace {
constexpr int SingleSegmentLimit = 0x21000;
constexpr quint32 LastPageAddress = 0xAF000;
constexpr quint32 LastPageLength = 0x1000;
constexpr int LargeImageEnd = int(LastPageAddress + LastPageLength);
constexpr int Chunk = 128;
constexpr int ResetModeOne = 1;
constexpr int ResetModeTwo = 2;

// Leaves the chip's boot loader on every way out once the chip was put into it.
class BootLoaderSession
{
public:
    explicit BootLoaderSession(TolvaneDevice& device)
        : mDevice(device)
    {
    }
    ~BootLoaderSession()
    {
        if (mHeld)
            mDevice.ReleaseBleModule();
    }
    bool Enter(int mode)
    {
        mHeld = mDevice.ResetBleModule(mode);
        return mHeld;
    }
    bool Release()
    {
        mHeld = false;
        return mDevice.ReleaseBleModule();
    }

private:
    TolvaneDevice& mDevice;
    bool mHeld = false;
};
} // namespace

QVector<TolvaneProgrammer::Segment> TolvaneProgrammer::CC26xxSegments(const QByteArray& image)
{
    const int size = image.size();
    if (size <= SingleSegmentLimit)
        return { { 0, uint32_t(size) } };
    // The used part below the last page, in whole 4 KiB pages; byte 0 never counts.
    uint32_t used = 0;
    for (int offset = std::min(size, int(LastPageAddress)) - 1; offset >= 1; --offset) {
        if (quint8(image.at(offset)) != 0xFF) {
            used = (uint32_t(offset) + 1 + 4095) / 4096 * 4096;
            break;
        }
    }
    return { { 0, used }, { LastPageAddress, LastPageLength } };
}

uint32_t TolvaneProgrammer::GetBleModuleChipId()
{
    if (!mUsbDevice) {
        qWarning("TolvaneProgrammer::GetBleModuleChipId: no USB device");
        return 0;
    }
    CC26xxBootloader loader;
    loader.SetDriver(mUsbDevice->GetUsbDriver());
    BootLoaderSession session(*mUsbDevice);
    if (!session.Enter(ResetModeTwo)) {
        qWarning("Failed to reset BLE module");
        return 0;
    }
    if (!loader.AutoBaud()) {
        qWarning("Failed to auto-set baud rate");
        return 0;
    }
    if (!loader.Ping()) {
        qWarning("Warning: Failed to ping device after force boot mode");
        return 0;
    }
    const quint32 chipId = loader.GetChipId();
    qInfo("CC26XX Chip ID: 0x%08x", chipId);
    if (!session.Release()) {
        qWarning("Failed to reset the BLE module");
        return 0;
    }
    return chipId;
}

bool TolvaneProgrammer::WriteFirmwareToCC26xx(bool resetModeOne)
{
    if (!mUsbDevice) {
        qWarning("TolvaneProgrammer::WriteFirmwareToCC26xx: no USB device");
        return false;
    }
    CC26xxBootloader loader;
    loader.SetDriver(mUsbDevice->GetUsbDriver());
    RaiseProgress(0);
    const QVector<Segment> segments = CC26xxSegments(mImage);
    // The large chip's window: what the file did not fill reads as erased flash.
    QByteArray image = mImage;
    if (segments.size() > 1 && image.size() < LargeImageEnd)
        image.append(QByteArray(LargeImageEnd - image.size(), char(0xFF)));

    BootLoaderSession session(*mUsbDevice);
    if (!session.Enter(resetModeOne ? ResetModeOne : ResetModeTwo)) {
        qWarning("Failed to reset BLE module");
        return false;
    }
    FirmwareStepWait::SleepMs(500);
    if (!loader.AutoBaud()) {
        // A blank chip does not answer after this reset; it does after a release.
        qWarning("Warning: could not auto-set baud rate after blank device reset");
        if (!mUsbDevice->ReleaseBleModule()) {
            qWarning("Failed to reset BLE module");
            return false;
        }
        FirmwareStepWait::SleepMs(500);
        if (!loader.AutoBaud()) {
            qWarning("Failed to auto-set baud rate");
            return false;
        }
    }
    if (!loader.Ping()) {
        qWarning("Warning: Failed to ping device after force boot mode");
        return false;
    }
    if (!loader.BankErase()) {
        qWarning("Failed to erase device flash");
        return false;
    }
    const auto* bytes = reinterpret_cast<const quint8*>(image.constData());
    for (int s = 0; s < segments.size(); ++s) {
        const Segment& segment = segments[s];
        qInfo("Writing 0x%x bytes of firmware to addr 0x%05x", segment.mLength, segment.mAddress);
        if (!loader.Download(segment.mAddress, segment.mLength)) {
            qWarning("Failed to prep for download");
            return false;
        }
        const int status = loader.GetStatus();
        if (status != CC26xxBootloader::StatusSuccess) {
            qWarning("Status 0x%02x from prep for download", unsigned(status & 0xFF));
            return false;
        }
        for (uint32_t done = 0; done < segment.mLength; done += Chunk) {
            const int count = int(std::min<uint32_t>(Chunk, segment.mLength - done));
            const uint32_t address = segment.mAddress + done;
            if (!loader.SendData(bytes + address, count)) {
                qWarning("Failed to send %d bytes of data to addr 0x%08x", count, address);
                return false;
            }
            if (s == 0)
                RaiseProgress(int64_t(address) * 100 / segment.mLength);
        }
    }
    if (!session.Release()) {
        qWarning("Failed to reset the BLE module");
        return false;
    }
    FirmwareStepWait::SleepMs(200);
    RaiseProgress(100);
    return true;
}
