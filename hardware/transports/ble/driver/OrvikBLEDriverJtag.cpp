#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include "hardware/transports/ble/driver/OrvikBLEDriverState.h"

#include <algorithm>
#include <cstring>

using namespace OrvikBLEProtocol;

namespace {
constexpr int ChunkBits = 64;

bool Bit(const quint8* bits, int i)
{
    return (bits[i / 8] >> (i % 8)) & 1;
}
} // namespace

bool OrvikBLEDriver::SendJtagBit(bool tms, bool tdi, bool& tdo)
{
    const quint8 bits = quint8((tms ? 1 : 0) | (tdi ? 2 : 0));
    const State::Outcome outcome = m->Execute(0, SEND_JTAG_BIT, &bits, 1, CommandWaitMs);
    if (!outcome.Ok() || outcome.mData.isEmpty())
        return false;
    tdo = outcome.mData[0] != 0;
    return true;
}

bool OrvikBLEDriver::SendJtagBits(int count, const quint8* tms, const quint8* tdi, quint8* tdo)
{
    if (count <= 0 || !tms || !tdi)
        return false;
    if (tdo)
        std::memset(tdo, 0, size_t((count + 7) / 8));
    for (int first = 0; first < count; first += ChunkBits) {
        const int bits = std::min(ChunkBits, count - first);
        quint8 command[17] = {};
        command[0] = quint8(bits);
        for (int i = 0; i < bits; ++i) {
            command[1 + i / 8] |= quint8(Bit(tms, first + i) << (i % 8));
            command[9 + i / 8] |= quint8(Bit(tdi, first + i) << (i % 8));
        }
        const State::Outcome outcome
            = m->Execute(0, SEND_JTAG_BITS, command, int(sizeof command), CommandWaitMs);
        if (!outcome.Ok())
            return false;
        if (!tdo)
            continue;
        // The answer is the sensor's: it must hold the chunk's TDO bits.
        if (outcome.mData.size() < (bits + 7) / 8)
            return false;
        const auto* answer = reinterpret_cast<const quint8*>(outcome.mData.constData());
        for (int i = 0; i < bits; ++i)
            tdo[(first + i) / 8] |= quint8(Bit(answer, i) << ((first + i) % 8));
    }
    return true;
}
