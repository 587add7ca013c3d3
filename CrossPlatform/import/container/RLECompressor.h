#pragma once
#include "CrossPlatform/import/container/Compressor.h"

#include <cstdint>

// The older desktop program's run-length coder of picture rows over elements of a few bytes: a run is
// a count 1..255 and one element, a literal a zero, a count 0..255 and that many elements. Rows are not
// marked; the decoder pads each completed row with zeros up to the bytes per row. Any thread.
class RLECompressor : public Compressor
{
public:
    RLECompressor(uint32_t rows, uint32_t elementsPerRow, uint32_t bytesPerRow, uint32_t elementSize);

    uint64_t Compress(const uint8_t* input, uint8_t* output) override;
    // Reads nothing beyond the size bytes of input. With a capacity set, writes nothing beyond it and
    // stops there.
    uint64_t Decompress(uint64_t size, const uint8_t* input, uint8_t* output) override;

    // The bytes an output may take; the default leaves the output unbounded, as the count asked for.
    void SetCapacity(uint64_t capacity) { mCapacity = capacity; }

private:
    uint32_t mRows;
    uint32_t mElementsPerRow;
    uint32_t mBytesPerRow;
    uint32_t mElementSize;
    uint64_t mCapacity = UINT64_MAX;
};
