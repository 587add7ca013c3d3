#include "hardware/firmware/InterfaceUniqueId.h"

#include "hardware/transports/usb/TolvaneDevice.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <QtEndian>

namespace {
enum class Store { None, Memory, Flash, FlashData };

uint32_t ReadFrom(TolvaneDevice& device, Store store, quint32 address)
{
    quint8 bytes[4] = {};
    int received = 0;
    bool read = false;
    switch (store) {
    case Store::Memory:
        read = device.ReadMemory(bytes, address, 4, &received);
        break;
    case Store::Flash:
        read = device.ReadFlash(bytes, address, 4, &received);
        break;
    case Store::FlashData:
        read = device.ReadFlashData(bytes, address, 4, &received);
        break;
    case Store::None:
        return 0;
    }
    return read && received == 4 ? qFromLittleEndian<quint32>(bytes) : 0;
}

char ModeLetter(TolvaneDevice& device, int& major)
{
    int minor = 0;
    char text[64] = {};
    if (!device.ReadInterfaceInfo(major, minor, text, int(sizeof text)))
        return 0;
    return text[0];
}
} // namespace

uint32_t ReadUniqueId(UsbDriver* driver)
{
    if (!driver)
        return 0;
    TolvaneDevice device(driver);
    const int product = driver->GetProductId();
    int major = 0;
    Store store = Store::Memory;
    quint32 address = 0;
    switch (product) {
    case 2:
    case 256: {
        const char letter = ModeLetter(device, major);
        address = 0x40001F00;
        store = letter == 'B' || letter == 'F' ? Store::Memory : Store::None;
        break;
    }
    case 3:
        store = Store::Flash;
        address = 0xFFFC;
        break;
    case 5:
        store = Store::FlashData;
        address = 0x3FFF0;
        break;
    case 6:
        address = 0x20FF8000;
        break;
    case 9:
        ModeLetter(device, major);
        address = major == 1 ? 0x7FD00000 : 0x40008010;
        store = major == 1 || major == 2 ? Store::Memory : Store::None;
        break;
    case 10:
    case 11:
        address = 0x7FD00000;
        break;
    case 12:
    case 14:
        address = 0xA003FFF0;
        store = device.ReadHardwareVariant() == 2 ? Store::Memory : Store::None;
        break;
    case 13:
    case 15:
    case 16:
    case 33:
        address = 0x40008010;
        break;
    case 17:
        address = 0x20005FF0;
        break;
    case 32:
        address = device.ReadHardwareVariant() == 2 ? 0x20005FF0 : 0x40008010;
        break;
    default:
        if ((product >= 1024 && product <= 1279) || product == 0xFFFF)
            address = device.ReadHardwareVariant() == 1 ? 0x100001FC : 0x23F8;
        else
            store = Store::None;
        break;
    }
    const uint32_t id = ReadFrom(device, store, address);
    device.Shutdown();
    return id;
}
