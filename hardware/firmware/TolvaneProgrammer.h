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
        NoMemory = 15,
        // A command to a sensor's own boot loader failed.
        SensorCommandError = 16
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

    // The handheld's main firmware window: its image is loaded into it and may fill it.
    static constexpr uint32_t HandheldMainImageBytes = 0x800000;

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
    // An image of 1 byte up to the whole main firmware window.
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

    // A wireless sensor's own firmware, staged in its flash behind a header with its length and
    // checksum (the magic word tells the generation) through the Bluetooth LE driver, then installed
    // by the sensor while this waits ten seconds.
    bool WriteFirmwareToBleModule(bool generationTwo);

    // A wireless sensor's AS7262 spectral chip, whose flash is the sensor's area 5; through the
    // Bluetooth LE driver. The check does not set the error number.
    bool DoesAS7262HaveFirmware();
    bool WriteFirmwareToAS7262();

    // The boot loader of an accessory on an Actuvo board's port, through the Bluetooth LE driver: a
    // 4 KiB image for 0xF000, an MSPM0's image for 0x1800 (stamped with its length and checksum), a
    // 128 KiB image through burst RAM. The board's accessory polling is off meanwhile.
    bool WriteFirmwareToActuvoAccessory(int port);
    bool WriteFirmwareToActuvoAccessoryMSPM0(int port);
    bool WriteLargeAccessoryFirmware(int port);
    // The 4 KiB image of the accessory plugged into a Kobri Cart, in the cart's 17-byte frames.
    bool WriteFirmwareToKobriCartAccessory();

    // The boot loader of a sensor on a sensor-bus port, through the USB device or, without one, the
    // universal-interface device. Addresses and counts are in 16-bit words; a failed command logs its
    // line and sets error 16, a successful one error 0 (not the start address and plain reads).
    bool WriteSensor(int port, const quint8* bytes, int length);
    // False unless the sensor answered all length bytes.
    bool ReadSensor(int port, quint8* buffer, int length);
    bool EraseSensorFlash(int port, int address, int count);
    // -1 on failure.
    int GetSensorFirmwareStartAddress(int port);
    // 1 to 128 words each.
    bool ReadSensorFlash(int port, int address, int words, quint16* buffer);
    bool WriteSensorFlash(int port, int address, int words, const quint16* buffer);
    bool GetSensorVersion(int port, int& major, int& minor, char& letter);
    bool RebootSensor(int port);
    // The image's main firmware, from the sensor's firmware start address on, through the sensor's
    // boot loader: validated, erased, blank-checked, programmed, verified.
    bool WriteFirmwareToSpiSensor(int port);

    // The CO2 module inside a wireless sensor, by YMODEM (CRC) through the sensor's raw UART
    // pass-through; the image is padded to 1024-byte blocks. Neither sets the error number.
    bool WriteFirmwareToCO2Module();
    // A block of 128 or 1024 bytes, sent at most three times until the module acknowledges it.
    bool SendYmodemBlock(int number, const quint8* data, int length);
    // CRC-16 with polynomial 0x1021 from 0, most significant bit first.
    static quint16 YmodemCrc(const quint8* data, int length);

    // Stores the error number, logging it when not 0; true for 0.
    bool SetError(int32_t error);
    // Zeroes the four 4 KiB blocks from 0x1C000 of the sensor-bus interface's flash.
    bool ClearFlashArea();
    // Three reads of the Bluetooth LE driver's raw data that each brought the single character 'C',
    // within 200 reads 50 ms apart.
    bool WaitForTransferPrompt();
    // The interface's USB controller boot image (records of at most 512 image bytes) into its EEPROM,
    // verified, then marked bootable with 0xB2 in its first byte.
    bool WriteControllerEeprom();
    // One line of a row file: array id, row number, data length and (when asked) the data.
    static bool ParseRowLine(const QByteArray& line, int& arrayId, int& row, int& length, QByteArray* data);
    // One Intel HEX or S1-S3 record line: data length, address, record type (the S digit for
    // S-records) and (when asked) the data of the data-carrying types.
    static bool ParseRecordLine(
        const QByteArray& line, int& length, quint32& address, int& type, QByteArray* data);

    // The four bytes after 0xA7 that put an accessory's boot loader into program mode. Not confirmed
    // against the accessories' boot loaders.
    static constexpr quint8 AccessoryProgramModeKey[4] = { 0x50, 0x52, 0x4F, 0x47 };

    // The unlock value the generation-2 USB bridge takes before its flash is written. Not confirmed
    // against the bridge firmware.
    static constexpr int32_t UsbBridgeUnlockValue = 0x5A17;

private:
    // A little-endian word into the image at an offset the caller has checked; through the array's
    // own replace, which the optimiser does not take for a write past the array's header.
    static void PutImageWord(QByteArray& image, int offset, quint32 value);
    bool Fail(int32_t error);
    // Pads a sensor bridge's image to whole pages and stamps its checksum and length words there.
    bool PrepareBridgeImage(int checksumOffset);
    // Erases, programs and verifies a sensor bridge's image from the base address; the second
    // generation writes through device memory while unlocked.
    bool WriteBridge(quint32 base, int sector, bool generationTwo);
    // Logs the line, locks programming again when asked, then fails.
    bool FailWith(int32_t error, const char* line, quint32 address, bool relock);
    void RaiseProgress(int64_t percent);
    // One pass of the small accessory writers (the Actuvo's through port transfers, the cart's in
    // frames): erase, blank check, program and verify of 0xF200 to 0xFFFF.
    bool ActuvoAccessoryPass(int port);
    bool KobriCartPass();
    // A command of the Actuvo's boot loader on the port, with at most 16 answer bytes.
    bool AccessoryCommand(
        int port, const QByteArray& command, quint8* answer = nullptr, int answerLength = 0);
    // A 17-byte cart frame; false when the transfer fails or, unless reading, the cart refused it.
    bool CartCommand(quint8* frame, bool reading);
    bool FailSensorCommand(const char* line);

    int32_t mError = NoError;
    QByteArray mImage;
    uint8_t mBankMask = 0;
    TolvaneDevice* mUsbDevice = nullptr;
    RQ940Device* mUniversalDevice = nullptr;
    OrvikBLEDriver* mBleDriver = nullptr;
    int32_t mUnlockValue = 0;
};
