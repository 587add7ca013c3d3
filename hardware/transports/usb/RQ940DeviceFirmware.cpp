/*
 * Sends each firmware-programming step as one vendor request and keeps no state between calls, so
 * the order of erasing, writing and restarting is the caller's. Numbers travel either in the
 * request's 16-bit value and index fields or as little-endian data bytes.
 */
#include "hardware/transports/usb/RQ940Device.h"
#include "hardware/transports/usb/VendorRequests.h"

#include <QtEndian>

namespace {
constexpr int ConfigEepromRequest = 162;
constexpr int ModeRequest = 163;
constexpr int RestartRequest = 165;
constexpr int EraseRequest = 166;
} // namespace

bool RQ940Device::SetMode(int mode)
{
    return VendorRequestOut(ModeRequest, mode, 0);
}

// The address is split over the two fields, low half first: 0x00012340 goes out as value 0x2340
// and index 1. The length then needs the data bytes.
bool RQ940Device::EraseFlash(quint32 address, quint32 length)
{
    quint8 data[4] = {};
    qToLittleEndian<quint32>(length, data);
    return VendorRequestOut(EraseRequest, int(address & 0xFFFF), int(address >> 16), data, 4);
}

bool RQ940Device::WriteMemory(quint32 address, const quint8* data, int length)
{
    return VendorRequestOut(VendorRequest::Memory, int(address & 0xFFFF), int(address >> 16), data, length);
}

bool RQ940Device::ReadMemory(quint32 address, quint8* buffer, int length)
{
    return RequestInExact(VendorRequest::Memory, int(address & 0xFFFF), int(address >> 16), buffer, length);
}

// Shares its request number with SetMode; only the transfer direction tells them apart. An answer
// of 0 from the device looks the same as a failed transfer.
quint32 RQ940Device::ReserveMemory(quint32 length)
{
    quint8 answer[4] = {};
    if (!RequestInExact(ModeRequest, int(length & 0xFFFF), int(length >> 16), answer, 4))
        return 0;
    return qFromLittleEndian<quint32>(answer);
}

bool RQ940Device::CopyToConfigEeprom(quint32 address, quint32 zero, quint32 length, quint32 checksum)
{
    quint8 data[16] = {};
    qToLittleEndian<quint32>(address, data);
    qToLittleEndian<quint32>(zero, data + 4);
    qToLittleEndian<quint32>(length, data + 8);
    qToLittleEndian<quint32>(checksum, data + 12);
    return VendorRequestOut(ConfigEepromRequest, 0, 0, data, 16);
}

bool RQ940Device::Restart(int mode)
{
    return VendorRequestOut(RestartRequest, mode, 0);
}
