#pragma once
#include <cstddef>
#include <cstdint>

// Base64 (standard alphabet, "=" padding) of stored bytes, written as NUL-ended text. Pure
// functions, any thread.

// Bytes the output of an encoding of `length` input bytes needs, the NUL included.
constexpr std::size_t Base64EncodedSize(std::size_t length)
{
    return 4 * ((length + 2) / 3) + 1;
}

// Writes the encoding of the bytes and a NUL; output holds Base64EncodedSize(length) bytes.
void Base64Encode(const std::uint8_t* bytes, std::size_t length, char* output);

// Encodes the first piece followed by the second as one sequence (a range that wraps around the end
// of a ring buffer). The output holds Base64EncodedSize(firstLength + secondLength) bytes.
void Base64EncodeTwoPieces(const std::uint8_t* first, std::size_t firstLength, const std::uint8_t* second,
    std::size_t secondLength, char* output);

// 0..63 for the alphabet, 64 for "=", 0 for any other character.
int Base64CharValue(char c);
