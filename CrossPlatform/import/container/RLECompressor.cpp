/*
 * Packs picture rows into runs and literals and unpacks them again. Compress leaves out the filler
 * bytes at the end of each row and Decompress puts zeros in their place, so both need the same row
 * measures. In both directions a null output only counts, and the return value is the number of
 * bytes. Compress checks no capacity: its output must hold the size that a call with null output
 * returns.
 */
#include "CrossPlatform/import/container/RLECompressor.h"

#include <cstring>

namespace {

// Writes into output up to its capacity; counts every byte either way.
class RleSink
{
public:
    RleSink(uint8_t* output, uint64_t capacity)
        : mOutput(output)
        , mCapacity(capacity)
    {
    }
    bool Put(const uint8_t* bytes, uint64_t count)
    {
        if (mOutput) {
            // The total never passes the capacity while there is an output, so this difference
            // cannot wrap, as a sum of total and count could. A piece that does not fit is refused
            // whole.
            if (count > mCapacity - mTotal)
                return false;
            std::memcpy(mOutput + mTotal, bytes, count);
        }
        mTotal += count;
        return true;
    }
    bool Repeat(const uint8_t* element, uint32_t size, uint32_t times)
    {
        for (uint32_t i = 0; i < times; ++i)
            if (!Put(element, size))
                return false;
        return true;
    }
    bool Zeros(uint64_t count)
    {
        if (mOutput) {
            if (count > mCapacity - mTotal)
                return false;
            std::memset(mOutput + mTotal, 0, count);
        }
        mTotal += count;
        return true;
    }
    uint64_t Total() const { return mTotal; }

private:
    uint8_t* mOutput;
    uint64_t mCapacity;
    uint64_t mTotal = 0;
};

} // namespace

RLECompressor::RLECompressor(
    uint32_t rows, uint32_t elementsPerRow, uint32_t bytesPerRow, uint32_t elementSize)
    : mRows(rows)
    , mElementsPerRow(elementsPerRow)
    , mBytesPerRow(bytesPerRow)
    , mElementSize(elementSize == 0 ? 1 : elementSize)
{
}

uint64_t RLECompressor::Decompress(uint64_t size, const uint8_t* input, uint8_t* output)
{
    RleSink sink(output, mCapacity);
    const uint64_t e = mElementSize;
    // With 5 elements of 2 bytes and 12 bytes per row, the row data is 10 and the filler 2.
    const uint64_t rowData = uint64_t(mElementsPerRow) * e;
    // A row narrower than its elements has no filler (the unsigned difference would wrap).
    const uint64_t filler = mBytesPerRow > rowData ? mBytesPerRow - rowData : 0;
    uint64_t pos = 0;
    uint64_t inRow = 0;
    if (!input)
        return 0;
    // A code takes at least two bytes, so a single byte left at the end is ignored.
    while (pos + 1 < size) {
        const uint8_t lead = input[pos];
        if (lead != 0) {
            // A code cut off by the end of the input ends the decoding; what was unpacked before
            // it still counts.
            if (pos + 1 + e > size)
                break;
            if (!sink.Repeat(input + pos + 1, mElementSize, lead))
                break;
            inRow += lead;
            pos += 1 + e;
        } else {
            const uint64_t n = input[pos + 1];
            pos += 2;
            if (pos + n * e > size)
                break;
            if (!sink.Put(input + pos, n * e))
                break;
            inRow += n;
            pos += n * e;
        }
        // The filler is added only when a code ends exactly at the row's end. Compress ensures
        // this by never letting a run or literal cross into the next row.
        if (inRow == mElementsPerRow) {
            if (!sink.Zeros(filler))
                break;
            inRow = 0;
        }
    }
    return sink.Total();
}

uint64_t RLECompressor::Compress(const uint8_t* input, uint8_t* output)
{
    uint64_t total = 0;
    const uint32_t e = mElementSize;
    const auto put = [&](const uint8_t* bytes, uint64_t count) {
        if (output)
            std::memcpy(output + total, bytes, count);
        total += count;
    };
    // Elements that do not fit in a row would make the loops read into the following row, and past
    // the input at the last one.
    if (!input || uint64_t(mElementsPerRow) * e > mBytesPerRow)
        return 0;
    for (uint32_t row = 0; row < mRows; ++row) {
        const uint8_t* data = input + uint64_t(row) * mBytesPerRow;
        uint32_t i = 0;
        while (i < mElementsPerRow) {
            // A stretch of equal elements from i.
            uint32_t same = 1;
            // The count has to fit in one byte, so 300 equal elements become runs of 255 and 45.
            while (i + same < mElementsPerRow && same < 255
                && std::memcmp(data + uint64_t(i) * e, data + uint64_t(i + same) * e, e) == 0)
                ++same;
            if (same >= 2) {
                const uint8_t count = uint8_t(same);
                put(&count, 1);
                put(data + uint64_t(i) * e, e);
                i += same;
                continue;
            }
            // Literal elements up to the next stretch of two equal ones.
            uint32_t n = 1;
            // For one-byte elements A B C C the literal stops at n = 2, before the pair, giving 0
            // 2 A B and then the run 2 C. The row bound is tested first, so the comparison never
            // looks past the row's last element.
            while (i + n < mElementsPerRow && n < 255
                && !(i + n + 1 < mElementsPerRow
                    && std::memcmp(data + uint64_t(i + n) * e, data + uint64_t(i + n + 1) * e, e) == 0))
                ++n;
            const uint8_t header[2] = { 0, uint8_t(n) };
            put(header, 2);
            put(data + uint64_t(i) * e, uint64_t(n) * e);
            i += n;
        }
    }
    return total;
}
