#pragma once
#include <QtEndian>
#include <QtGlobal>

#include <array>

// One 32-byte slot of an interface's local pairing table, or an entry read from its Bluetooth
// module's own pairing list: table signature, sequence number, key type (255 when the module gives
// none), slot, the device address and the link key in the order the module writes them.
struct BtPairingEntry
{
    static constexpr int Bytes = 32;
    std::array<quint8, Bytes> mBytes {};

    quint16 Signature() const { return qFromLittleEndian<quint16>(mBytes.data()); }
    void SetSignature(quint16 value) { qToLittleEndian<quint16>(value, mBytes.data()); }
    quint16 Sequence() const { return qFromLittleEndian<quint16>(mBytes.data() + 2); }
    void SetSequence(quint16 value) { qToLittleEndian<quint16>(value, mBytes.data() + 2); }
    int KeyType() const { return mBytes[4]; }
    int Slot() const { return mBytes[5]; }
    void SetSlot(int slot) { mBytes[5] = quint8(slot & 0xFF); }
    const quint8* Address() const { return mBytes.data() + 6; }
    const quint8* Key() const { return mBytes.data() + 12; }
};
