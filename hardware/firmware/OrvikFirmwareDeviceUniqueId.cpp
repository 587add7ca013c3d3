#include "hardware/firmware/OrvikFirmwareDevice.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/transports/usb/TolvaneDevice.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <QDebug>
#include <QtEndian>

#include <atomic>
#include <cstring>

// The identifier an interface is stamped with before it restarts into new firmware, so that the unit
// is known again when it comes back.

namespace {
std::atomic<uint32_t> StampCounter { 0 };

constexpr int ConfigRecordIndex = 0x41;

enum class StampStore { Memory, Flash, FlashData };

// Writes the four bytes and reads them back where the same kind of access reaches them again.
bool WriteAndCheck(TolvaneDevice& device, StampStore store, quint32 address, const quint8 (&id)[4])
{
    bool written = false;
    switch (store) {
    case StampStore::Memory:
        written = device.WriteMemory(id, address, 4);
        break;
    case StampStore::Flash:
        written = device.WriteFlashPage(id, address, 4);
        break;
    case StampStore::FlashData:
        written = device.WriteFlashData(id, address, 4);
        break;
    }
    if (!written) {
        qWarning("OrvikFirmwareDevice::WriteUniqueId : the write at 0x%08x failed", address);
        return false;
    }
    quint8 back[4] = {};
    int received = 0;
    bool read = false;
    switch (store) {
    case StampStore::Memory:
        read = device.ReadMemory(back, address, 4, &received);
        break;
    case StampStore::Flash:
        read = device.ReadFlash(back, address, 4, &received);
        break;
    case StampStore::FlashData:
        read = device.ReadFlashData(back, address, 4, &received);
        break;
    }
    if (!read || received != 4 || std::memcmp(back, id, 4) != 0) {
        qWarning("OrvikFirmwareDevice::WriteUniqueId : the id at 0x%08x does not read back", address);
        return false;
    }
    return true;
}

bool WriteConfigRecord(TolvaneDevice& device, const quint8 (&id)[4])
{
    quint8 record[16] = {};
    std::memcpy(record, id, 4);
    if (device.WriteConfigRecord(ConfigRecordIndex, 1, int(sizeof record), record))
        return true;
    qWarning("OrvikFirmwareDevice::WriteUniqueId : the configuration record was not taken");
    return false;
}

char InterfaceModeLetter(TolvaneDevice& device, int& major)
{
    int minor = 0;
    char text[64] = {};
    if (!device.ReadInterfaceInfo(major, minor, text, int(sizeof text)))
        return 0;
    return text[0];
}

bool Stamp(TolvaneDevice& device, int product, int variant, int32_t& uniqueId)
{
    quint8 id[4] = {};
    qToLittleEndian<quint32>(quint32(uniqueId), id);
    int major = 0;
    switch (product) {
    case 2:
    case 256: {
        const char letter = InterfaceModeLetter(device, major);
        return (letter == 'B' || letter == 'F') && WriteAndCheck(device, StampStore::Memory, 0x40001F00, id);
    }
    case 3: {
        quint8 held[4] = {};
        int received = 0;
        if (!device.ReadFlash(held, 0xFFFC, 4, &received) || received != 4)
            return false;
        const quint32 value = qFromLittleEndian<quint32>(held);
        if (value == 0xFFFFFFFF)
            return WriteAndCheck(device, StampStore::Flash, 0xFFFC, id);
        if (value == 0)
            return false;
        // The unit was stamped before: it keeps its identity.
        uniqueId = int32_t(value);
        return true;
    }
    case 5:
        return WriteAndCheck(device, StampStore::FlashData, 0x3FFF0, id);
    case 6:
        return WriteAndCheck(device, StampStore::Memory, 0x20FF8000, id);
    case 9:
        InterfaceModeLetter(device, major);
        if (major == 1)
            return WriteAndCheck(device, StampStore::Memory, 0x7FD00000, id);
        return major == 2 && WriteConfigRecord(device, id);
    case 10:
    case 11:
        return WriteAndCheck(device, StampStore::Memory, 0x7FD00000, id);
    case 12:
    case 14:
        return variant != 2 || WriteAndCheck(device, StampStore::Memory, 0xA003FFF0, id);
    case 13:
    case 16:
    case 33:
        return WriteConfigRecord(device, id);
    case 15:
        if (variant == 1)
            return WriteConfigRecord(device, id);
        return variant == 3 && WriteAndCheck(device, StampStore::Memory, 0x20005FF0, id);
    case 17:
        return WriteAndCheck(device, StampStore::Memory, 0x20005FF0, id);
    case 32:
        if (variant == 1)
            return WriteConfigRecord(device, id);
        return variant == 2 && WriteAndCheck(device, StampStore::Memory, 0x20005FF0, id);
    default:
        if ((product >= 1024 && product <= 1279) || product == 0xFFFF) {
            const quint32 address = device.ReadHardwareVariant() == 1 ? 0x100001FC : 0x23F8;
            return WriteAndCheck(device, StampStore::Memory, address, id);
        }
        return false;
    }
}
} // namespace

bool OrvikFirmwareDevice::WriteUniqueId()
{
    if (!mUsbDriver)
        return false;
    const uint32_t count = ++StampCounter;
    const qint64 tickMs = ZTimeSource::NowNs() / 1000000;
    mUniqueId = int32_t(uint32_t(tickMs) * 256u + (count & 0xFF));
    TolvaneDevice device(mUsbDriver);
    const int variant = mRecords.isEmpty() ? 0 : mRecords.first().mGeneration;
    const bool stamped = Stamp(device, mUsbDriver->GetProductId(), variant, mUniqueId);
    device.Shutdown();
    return stamped;
}
