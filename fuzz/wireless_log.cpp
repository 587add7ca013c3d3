// A wireless sensor's log memory as the device hands it over: its blocks parsed with the five sample
// channels of different sample sizes. Only whole samples reach the reader, no block is read past the
// bytes, and every sample byte of the log reaches the reader or waits as a channel's partial sample.
#include "hardware/interfaces/wireless/WirelessLogParser.h"

#include <cstddef>
#include <cstdint>

namespace {

const QVector<int> LogFuzzSampleSizes { 2, 3, 1, 4, 8 };

class CheckingReader : public WirelessLogParser::Reader
{
public:
    explicit CheckingReader(int length)
        : mLength(length)
    {
    }
    bool OnSampleBlock(int channel, int offset) override
    {
        if (channel < 0 || channel >= LogFuzzSampleSizes.size() || offset < 0 || offset + 2 > mLength)
            __builtin_trap();
        return true;
    }
    void OnSamples(int channel, const quint8* bytes, int count) override
    {
        if (!bytes || count <= 0 || count % LogFuzzSampleSizes[channel] != 0)
            __builtin_trap();
        mDelivered += count;
        // Every byte is read, as a decoder would.
        volatile quint8 sum = 0;
        for (int i = 0; i < count; ++i)
            sum = quint8(sum + bytes[i]);
    }
    int mLength;
    qint64 mDelivered = 0;
};

// The sample bytes of the channels with a sample size, walking the blocks as the device wrote them.
qint64 SampleBytesInLog(const uint8_t* data, int length, int parsed)
{
    qint64 total = 0;
    for (int offset = 0; offset + 2 <= parsed;) {
        const int tag = data[offset];
        const int size = data[offset + 1] == 0 ? 256 : data[offset + 1];
        if (offset + 2 + size > length)
            break;
        if (tag >= 64 && tag - 64 < LogFuzzSampleSizes.size())
            total += size;
        offset += size + 2;
    }
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int length = size > 1u << 20 ? 1 << 20 : static_cast<int>(size);
    CheckingReader reader(length);
    WirelessLogParser parser(reader);
    parser.SetSampleSizes(LogFuzzSampleSizes);
    const WirelessLogParser::Result result = parser.Parse(data, length);
    if (result.mOffset < 0 || result.mOffset > length)
        __builtin_trap();
    qint64 pending = 0;
    for (int channel = 0; channel < LogFuzzSampleSizes.size(); ++channel) {
        if (parser.PendingBytes(channel) >= LogFuzzSampleSizes[channel])
            __builtin_trap();
        pending += parser.PendingBytes(channel);
    }
    if (reader.mDelivered + pending != SampleBytesInLog(data, length, result.mOffset))
        __builtin_trap();
    return 0;
}
