// Arbitrary byte streams through the older analog interfaces' record decoder: the first byte sets the
// values per sample frame, the rest is the stream, fed in two cuts. Every record the decoder hands
// out must lie within what it was given.
#include "hardware/interfaces/halvex/HalvexStreamDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    HalvexStreamDecoder decoder;
    decoder.SetFrameValues(data[0] % (HalvexStreamDecoder::MostFrameValues + 2));
    const auto check = [&decoder](const HalvexStreamDecoder::Record& record) {
        if (record.mKind == HalvexStreamDecoder::Kind::Frame
            && (record.mCount != decoder.FrameValues() || (record.mCount > 0 && !record.mValues)))
            std::abort();
        return true;
    };
    const int length = static_cast<int>(size - 1);
    const int cut = length / 2;
    decoder.Feed(data + 1, cut, check);
    decoder.Feed(data + 1 + cut, length - cut, check);
    if (decoder.Buffered() < 0 || decoder.Buffered() > HalvexStreamDecoder::BufferBytes)
        std::abort();
    return 0;
}
