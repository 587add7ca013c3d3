// A digital adapter's stream in the format the first byte picks (event packets, state records or
// two-port records), with counting ports, sensors on the ports and the packets of a count sample from
// the second byte, fed in blocks of the size the third byte picks: every edge and count is of a port
// of the adapter, at a finite time of a known type, and the decoder reads only the blocks it is given.
#include "hardware/manager/AdapterRecord.h"
#include "hardware/manager/AdapterStreamDecoder.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int Adapters[] = { 266, 2055, 1128, 1129 };

class CheckingSink : public AdapterStreamDecoder::Sink
{
public:
    CheckingSink(int ports, uint8_t sensors, bool stamps)
        : mPorts(ports)
        , mSensors(sensors)
        , mStamps(stamps)
    {
    }
    void Edge(int port, double time, int32_t detail, uint8_t type) override
    {
        if (port < 0 || port >= mPorts || !std::isfinite(time) || detail < 0 || detail > 0xFF
            || (type != 1 && type != 2))
            __builtin_trap();
    }
    bool PortHoldsSensor(int port) override
    {
        if (port < 0 || port >= mPorts)
            __builtin_trap();
        return (mSensors >> port) & 1;
    }
    void DeliverCount(int port, int32_t count) override
    {
        if (!PortHoldsSensor(port) || count < 0)
            __builtin_trap();
    }
    void Overflow() override { ++mOverflows; }
    bool TakesStamps() override { return mStamps; }
    void Stamp(const uint8_t* stamp) override
    {
        // Every byte of the stamp is read, so that one outside the block is a read out of bounds.
        mStampBits ^= stamp[0] ^ stamp[1] ^ stamp[2] ^ stamp[3];
    }

private:
    const int mPorts;
    const uint8_t mSensors;
    const bool mStamps;
    int mOverflows = 0;
    uint8_t mStampBits = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const int adapter = Adapters[data[0] & 3];
    const bool stamps = data[0] & 4;
    const uint8_t counting = data[0] >> 4;
    const uint8_t sensors = data[1] & 0x0F;
    const int packetsPerSample = 1 + (data[1] >> 4);
    const int chunk = 1 + data[2];
    data += 3;
    size -= 3;

    AdapterRecord record;
    record.mPorts.resize(adapter == 266 || adapter == 2055 ? 4 : 2);
    int counted = 0;
    for (int port = 0; port < record.mPorts.size(); ++port) {
        record.mPorts[port].mCounting = (counting >> port) & 1;
        record.mPorts[port].mPacketsPerSample = packetsPerSample;
        counted += record.mPorts[port].mCounting ? 1 : 0;
    }
    // The set-up an event-packet adapter gets before a run.
    record.mEventsPerPacket = 5;
    record.mPacketSize = 16 + counted;
    CheckingSink sink(record.mPorts.size(), sensors, stamps);
    for (size_t offset = 0; offset < size; offset += static_cast<size_t>(chunk)) {
        const int length = static_cast<int>(std::min(size - offset, static_cast<size_t>(chunk)));
        // Each block is copied so that a read past its end is a read past an allocation.
        const QByteArray block(reinterpret_cast<const char*>(data + offset), length);
        AdapterStreamDecoder::Decode(
            adapter, record, reinterpret_cast<const uint8_t*>(block.constData()), block.size(), sink);
    }
    return 0;
}
