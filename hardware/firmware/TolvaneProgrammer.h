#pragma once
#include "framework/core/events/ZEvent.h"

#include <QByteArray>
#include <QVector>
#include <QtGlobal>
#include <cstdint>

class OrvikBLEDriver;
class RQ940Device;
class TolvaneDevice;
struct FirmwareImage;

// Writes one firmware image into a device for one upgrade step: the routine gives it the image and
// the device object that reaches the target, listens to its progress (percent) and calls one
// procedure, which returns false and leaves an error number on failure. The devices belong to the
// caller. Runs on, and blocks, the upgrade routine's thread; waits go through the time source.
class TolvaneProgrammer
{
public:
    enum Error : int32_t {
        NoError = 0,
        NoDevice = 2,
        BadImageSize = 3,
        RamImageFailed = 4,
        BlankCheckFailed = 5,
        VerifyFailed = 6,
        EraseFailed = 7,
        StillBusy = 8,
        ConfigAreaFailed = 9,
        ReadBackFailed = 10,
        WriteFailed = 11,
        StagedReadFailed = 13,
        RamWriteFailed = 14,
        NoMemory = 15
    };
    // Where a write of the Bluetooth LE chip goes, in bytes.
    struct Segment
    {
        uint32_t mAddress = 0;
        uint32_t mLength = 0;
        bool operator==(const Segment& other) const
        {
            return mAddress == other.mAddress && mLength == other.mLength;
        }
    };

    TolvaneProgrammer() = default;
    virtual ~TolvaneProgrammer() = default;
    TolvaneProgrammer(const TolvaneProgrammer&) = delete;
    TolvaneProgrammer& operator=(const TolvaneProgrammer&) = delete;

    ZEvent<int> Progress;

    void SetImage(const FirmwareImage& image);
    const QByteArray& GetImage() const { return mImage; }
    uint8_t GetBankMask() const { return mBankMask; }
    int32_t GetError() const { return mError; }

    void SetUsbDevice(TolvaneDevice* device) { mUsbDevice = device; }
    TolvaneDevice* GetUsbDevice() const { return mUsbDevice; }
    void SetUniversalDevice(RQ940Device* device) { mUniversalDevice = device; }
    RQ940Device* GetUniversalDevice() const { return mUniversalDevice; }
    void SetBleDriver(OrvikBLEDriver* driver) { mBleDriver = driver; }
    OrvikBLEDriver* GetBleDriver() const { return mBleDriver; }
    void SetUnlockValue(int32_t value) { mUnlockValue = value; }
    int32_t GetUnlockValue() const { return mUnlockValue; }

    // Through a sensor-bus interface's USB connection.
    // The interface programs its flash from a copy in its RAM.
    bool WriteFirmwareThroughRam();
    // The application area from 0x3000, with the image's length and checksum stamped in.
    bool WriteFirmwareToFlash();
    // The USB controller's RAM, its CPU held meanwhile.
    bool LoadControllerRam();
    bool RunRamImage();
    // Boot loader rows of 288 bytes from row 96.
    bool WriteFirmwareRows();

    // Images with a checksum trailer and the devices' own programming: the wireless sensors' USB
    // bridge of both generations, the Bluetooth LE bridge, the configuration EEPROM of one interface
    // family, the datalogger's flash by its bank mask, and the handheld's main and power-manager
    // firmware through its RAM. The two handheld writes leave the error number as it was on success.
    bool WriteFirmwareToUsbBridge();
    bool WriteFirmwareToUsbBridgeGen1();
    bool WriteFirmwareToBleBridge();
    bool WriteFirmwareToConfigEeprom();
    bool WriteStranoMainFirmware();
    bool WriteHVXMainFirmware();
    bool WriteHVXPowerManagerFirmware();

    // Through the universal-interface device: its program flash directly, or its configuration
    // EEPROM through a copy in its RAM.
    bool WriteUniversalInterfaceFirmware();
    bool CopyFirmwareToConfigEeprom();

    // The interface's Bluetooth LE chip through its ROM boot loader; neither sets the error number.
    // 0 on any failure.
    uint32_t GetBleModuleChipId();
    bool WriteFirmwareToCC26xx(bool resetModeOne);
    static QVector<Segment> CC26xxSegments(const QByteArray& image);

    // The unlock value the generation-2 USB bridge takes before its flash is written. Not confirmed
    // against the bridge firmware.
    static constexpr int32_t UsbBridgeUnlockValue = 0x5A17;

private:
    bool Fail(int32_t error);
    // Pads a sensor bridge's image to whole pages and stamps its checksum and length words there.
    bool PrepareBridgeImage(int checksumOffset);
    // Erases, programs and verifies a sensor bridge's image from the base address; the second
    // generation writes through device memory while unlocked.
    bool WriteBridge(quint32 base, int sector, bool generationTwo);
    // Logs the line, locks programming again when asked, then fails.
    bool FailWith(int32_t error, const char* line, quint32 address, bool relock);
    void RaiseProgress(int64_t percent);

    int32_t mError = NoError;
    QByteArray mImage;
    uint8_t mBankMask = 0;
    TolvaneDevice* mUsbDevice = nullptr;
    RQ940Device* mUniversalDevice = nullptr;
    OrvikBLEDriver* mBleDriver = nullptr;
    int32_t mUnlockValue = 0;
};
