#include "hardware/firmware/OrvikFirmwareDevice.h"

#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/firmware/FirmwareTable.h"
#include "hardware/firmware/TolvaneProgrammer.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/usb/TolvaneDevice.h"
#include "hardware/transports/usb/UsbDriver.h"
#include "hardware/transports/usb/UsbVendorSettings.h"

#include <QDebug>

// Which images a device carries and which version of each it runs, read from the device.

namespace {
constexpr int HL450Product = 257;
constexpr int BootControllerVendor = 1351;
constexpr int InfoTextBytes = 64;

// What request 242 says: the version and the mode letter ('B' boot loader, 'X' extended boot loader,
// 'G' normal handheld firmware, 'F'), and the text the build date is read from.
struct InterfaceInfo
{
    int mMajor = 0;
    int mMinor = 0;
    char mLetter = 0;
    QString mText;
};

bool ReadInfo(TolvaneDevice& device, InterfaceInfo& info, int selector = 0)
{
    char text[InfoTextBytes] = {};
    if (!device.ReadInterfaceInfo(info.mMajor, info.mMinor, text, InfoTextBytes, selector))
        return false;
    // A text shorter than its mode letter has none.
    info.mLetter = text[0];
    info.mText = QString::fromLatin1(text);
    return true;
}

// Outside 1 to 3 the device's answer counts as the failed read's 1.
int Generation(TolvaneDevice& device)
{
    const int generation = device.ReadHardwareVariant();
    return generation >= 1 && generation <= 3 ? generation : 1;
}

FirmwareInfo::Version Version(int major, int minor)
{
    return { major, minor, 0, 0 };
}

// Versions compared on major, then minor.
bool Above(const InterfaceInfo& info, int major, int minor)
{
    return info.mMajor > major || (info.mMajor == major && info.mMinor > minor);
}

bool Below(const InterfaceInfo& info, int major, int minor)
{
    return info.mMajor < major || (info.mMajor == major && info.mMinor < minor);
}

FirmwareInfo::Version FromPacked(int packed)
{
    return Version((packed >> 16) & 0xFF, packed & 0xFF);
}
} // namespace

bool OrvikFirmwareDevice::TakeInventory()
{
    if (!mUsbDriver && !mBleDriver)
        return false;
    mBootMode = false;
    mExtendedBootLoader = false;
    mRecords.clear();
    FirmwareInfo usb;
    FirmwareInfo wireless;
    const int maker = UsbVendorSettings::MakerVendorId();
    const int vendor = mUsbDriver ? mUsbDriver->GetVendorId() : 0;
    const int product = mUsbDriver ? mUsbDriver->GetProductId() : 0;
    const bool makers = mUsbDriver && vendor == maker && product != HL450Product;
    TolvaneDevice device(mUsbDriver);
    InterfaceInfo info;
    if (makers) {
        if (!ReadInfo(device, info)) {
            device.Shutdown();
            return false;
        }
        usb.mGeneration = Generation(device);
        usb.mBuildDate = FirmwareInfo::FormatBuildDate(info.mText);
        usb.mCurrentVersion = Version(info.mMajor, info.mMinor);
    }
    const auto append = [this](FirmwareInfo& record, int32_t type) {
        record.mFirmwareType = type;
        mRecords.append(record);
    };
    const auto letterRule = [this, &info, &usb] {
        mBootMode = info.mLetter == 'B';
        usb.mBootMode = mBootMode;
    };

    if (mBleDriver) {
        int major = 0;
        int minor = 0;
        QString text;
        if (!mBleDriver->GetFirmwareVersion(major, minor, &text)
            && !mBleDriver->GetFirmwareVersion(major, minor, &text)) {
            if (!mUsbDriver) {
                device.Shutdown();
                return false;
            }
            major = minor = 0;
        }
        int generation = 1;
        if (major == 0 && minor == 0 && mUsbDriver && info.mLetter != 'B') {
            // A blank sensor says no version: its chip tells which it is.
            TolvaneProgrammer programmer;
            programmer.SetUsbDevice(&device);
            const quint32 chipId = programmer.GetBleModuleChipId();
            if (chipId == 0) {
                qWarning("Could not get CC26XX chip ID");
                device.Shutdown();
                return false;
            }
            if (chipId == 0x1002F000) {
                generation = 2;
            } else if (chipId == 0x80029000 || chipId == 0xB0029000) {
                generation = 1;
            } else {
                qWarning("Invalid Chip ID: 0x%08x", chipId);
                device.Shutdown();
                return false;
            }
            FirmwareStepWait::SleepMs(1000);
        } else {
            generation = mBleDriver->GetFirmwareGeneration();
        }
        wireless.mCurrentVersion = Version(major, minor);
        wireless.mBuildDate = FirmwareInfo::FormatBuildDate(text);
        wireless.mGeneration = generation;
        wireless.mWirelessOnly = !mUsbDriver;
        append(wireless, mBleDriver->GetDeviceId() + (generation == 2 ? 256 : 0));
        if (!mUsbDriver) {
            mWirelessConnection = false;
            device.Shutdown();
            return FirmwareTable::FillFromFirmwareTable(mRecords);
        }
        letterRule();
        append(usb, usb.mGeneration == 2 ? 40 : 29);
    }

    if (mUsbDriver && vendor == BootControllerVendor) {
        append(usb, 4);
        append(usb, 6);
    }
    if (makers) {
        switch (product) {
        case 2:
        case 256:
            mBootMode = info.mMajor >= 2 && info.mLetter == 'B';
            usb.mBootMode = mBootMode;
            append(usb, product == 2 ? (info.mMajor >= 2 ? 8 : 1) : (info.mMajor >= 2 ? 9 : 0));
            if (product == 2 && Above(info, 1, 9) && Below(info, 2, 0)) {
                int cpld = 0;
                device.ReadCpldVersion(0, cpld);
                usb.mBuildDate.clear();
                usb.mCurrentVersion = Version(1, cpld);
                append(usb, 3);
            }
            break;
        case 3: {
            append(usb, 4);
            usb.mBuildDate.clear();
            if (const FirmwareTable::Row* row = FirmwareTable::FindRow(6))
                usb.mCurrentVersion
                    = Version(int(row->mShippedVersion >> 16), int(row->mShippedVersion & 0xFFFF));
            append(usb, 6);
            break;
        }
        case 5:
            append(usb, 7);
            break;
        case 6: {
            mBootMode = info.mLetter == 'B';
            mExtendedBootLoader = info.mLetter == 'X';
            int firmware = 0;
            int fpga = 0;
            int manager = 0;
            if (info.mLetter == 'G')
                device.ReadHandheldVersions(firmware, fpga, manager);
            usb.mCurrentVersion = FromPacked(firmware);
            append(usb, 14);
            usb.mBuildDate.clear();
            usb.mCurrentVersion = FromPacked(fpga);
            append(usb, 15);
            usb.mCurrentVersion = FromPacked(manager);
            append(usb, 16);
            usb.mCurrentVersion = Version(0, 0);
            if (!mBootMode && !mExtendedBootLoader) {
                const int handle = device.OpenHandheldFile(
                    QStringLiteral("\\__flash\\datasheets\\datasheet.lang"), 0, 0, 0);
                if (handle != 0) {
                    device.CloseHandheldFile(handle);
                    usb.mCurrentVersion = Version(1, 0);
                }
            }
            append(usb, 17);
            break;
        }
        case 9:
            letterRule();
            append(usb, Below(info, 2, 0) ? 11 : 25);
            break;
        case 10:
            letterRule();
            append(usb, 18);
            break;
        case 11:
            letterRule();
            append(usb, 20);
            break;
        case 12:
            mBootMode = usb.mGeneration == 2 && info.mLetter == 'B';
            append(usb, usb.mGeneration == 2 ? 42 : 22);
            break;
        case 13:
            letterRule();
            append(usb, 10);
            break;
        case 14:
        case 32: {
            if (product == 14) {
                mBootMode = usb.mGeneration == 2 && info.mLetter == 'B';
                append(usb, usb.mGeneration == 2 ? 43 : usb.mGeneration == 3 ? 46 : 28);
            } else {
                letterRule();
                append(usb, usb.mGeneration == 2 ? 44 : 26);
            }
            const bool bridge = usb.mGeneration == 2 || (product == 14 && usb.mGeneration == 3);
            if (bridge) {
                InterfaceInfo second;
                ReadInfo(device, second, 1);
                usb.mBootMode = false;
                usb.mGeneration = 1;
                usb.mCurrentVersion = Version(second.mMajor, second.mMinor);
                append(usb, 45);
            }
            break;
        }
        case 15:
            letterRule();
            append(usb, 32);
            break;
        case 16:
            letterRule();
            append(usb, 35);
            break;
        case 17:
            letterRule();
            append(usb, 41);
            break;
        case 33:
            letterRule();
            append(usb, 27);
            break;
        case 0xFFFF:
            letterRule();
            append(usb, 29);
            break;
        default:
            break;
        }
    }
    mWirelessConnection = mUsbDriver && mUsbDriver->GetConnectionKind() == 2;
    device.Shutdown();
    return FirmwareTable::FillFromFirmwareTable(mRecords);
}

bool OrvikFirmwareDevice::CheckBootMode()
{
    if (!mUsbDriver)
        return false;
    const int product = mUsbDriver->GetProductId();
    if (product == BootControllerVendor)
        mBootMode = true;
    if (mUsbDriver->GetVendorId() != UsbVendorSettings::MakerVendorId() || product == HL450Product)
        return true;
    TolvaneDevice device(mUsbDriver);
    InterfaceInfo info;
    if (!ReadInfo(device, info)) {
        device.Shutdown();
        return false;
    }
    switch (product) {
    case 2:
    case 256:
        mBootMode = info.mMajor >= 2 && info.mLetter == 'B';
        break;
    case 3:
        mBootMode = false;
        break;
    case 6:
        mBootMode = info.mLetter == 'B';
        mExtendedBootLoader = info.mLetter == 'X';
        break;
    case 9:
    case 10:
    case 11:
    case 13:
    case 15:
    case 16:
    case 17:
    case 32:
    case 33:
        mBootMode = info.mLetter == 'B';
        break;
    case 12:
    case 14:
        mBootMode = Generation(device) == 2 && info.mLetter == 'B';
        break;
    default:
        if ((product >= 1024 && product <= 1279) || product == 0xFFFF) {
            mBootMode = info.mLetter == 'B';
            if (mRecords.size() >= 2)
                mRecords[1].mCurrentVersion = Version(info.mMajor, info.mMinor);
        }
        break;
    }
    device.Shutdown();
    return true;
}
