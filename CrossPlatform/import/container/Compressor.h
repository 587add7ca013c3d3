#pragma once
#include <cstdint>

// A coder of picture rows. Without an output either call only counts the bytes it would write.
class Compressor
{
public:
    virtual ~Compressor() = default;
    // Codes rows · bytes-per-row bytes of input; returns the coded length.
    virtual uint64_t Compress(const uint8_t* input, uint8_t* output) = 0;
    // Decodes size bytes of input; returns the decoded length.
    virtual uint64_t Decompress(uint64_t size, const uint8_t* input, uint8_t* output) = 0;
};
