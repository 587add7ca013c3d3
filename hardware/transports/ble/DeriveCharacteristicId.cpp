#include "hardware/transports/ble/DeriveCharacteristicId.h"

#include <QtEndian>

namespace {
constexpr quint8 MakerUuidMark = 0x4A;
constexpr int FullUuidBytes = 16;
// The tail of the Bluetooth base UUID, 0000xxxx-0000-1000-8000-00805F9B34FB.
constexpr quint8 BaseUuidTail[] = { 0x5F, 0x9B, 0x34, 0xFB };
} // namespace

quint32 DeriveCharacteristicId(const quint8* bytes, int count)
{
    if (!bytes || count <= 0)
        return 0;
    if (bytes[0] == MakerUuidMark) {
        if (count < 6)
            return 0;
        return 0x4A000000u | quint32(bytes[3]) << 8 | bytes[5];
    }
    if (count < FullUuidBytes)
        return (count > 1 ? quint32(bytes[1]) << 8 : 0u) | bytes[0];
    if (bytes[12] == BaseUuidTail[0] && bytes[13] == BaseUuidTail[1] && bytes[14] == BaseUuidTail[2]
        && bytes[15] == BaseUuidTail[3])
        return quint32(bytes[3]) << 8 | bytes[2];
    quint32 sum = 0;
    for (int offset = 0; offset < FullUuidBytes; offset += 4)
        sum += qFromLittleEndian<quint32>(bytes + offset);
    return ~sum;
}
