// A sensor-bus interface's stream as it arrives in reads of a size the first byte picks, cut into
// records for three port queues of a size the second byte picks: every payload byte belongs to an
// accepted record of a valid port, no record passes a chunk's length, and a failed stream stays
// failed.
#include "hardware/transports/usb/SensorBusRecordReader.h"
#include "hardware/transports/usb/UsbFraming.h"

#include <cstddef>
#include <cstdint>

namespace {

class CheckingSink : public SensorBusRecordReader::Sink
{
public:
    explicit CheckingSink(int room)
        : mRoom(room)
    {
    }
    bool OnRecord(int channel, int length, bool) override
    {
        if (channel < 0 || channel >= 3 || length < 0 || length > UsbFraming::MaxRecordPayload || mLeft != 0)
            __builtin_trap();
        if (mQueued[channel] + length > mRoom)
            return false;
        mChannel = channel;
        mLeft = length;
        return true;
    }
    void OnPayload(int channel, const quint8* data, int length) override
    {
        if (channel != mChannel || length <= 0 || length > mLeft || data == nullptr)
            __builtin_trap();
        mLeft -= length;
        mQueued[channel] += length;
        mTotal += length;
    }
    int mRoom;
    int mChannel = -1;
    int mLeft = 0;
    int mQueued[3] = {};
    long mTotal = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t readSize = 1 + data[0] * 17;
    CheckingSink sink(data[1] * 64);
    SensorBusRecordReader reader(3);
    const uint8_t* bytes = data + 2;
    size_t left = size - 2;
    SensorBusRecordReader::Status last = SensorBusRecordReader::Status::Ok;
    while (left > 0) {
        const size_t take = left < readSize ? left : readSize;
        const auto status = reader.Read(bytes, int(take), sink);
        if (last != SensorBusRecordReader::Status::Ok && status != last)
            __builtin_trap();
        last = status;
        bytes += take;
        left -= take;
    }
    if (sink.mTotal > long(size))
        __builtin_trap();
    return 0;
}
