/*
 * Turns bytes into Base64 text and maps single Base64 characters back to values. Both public
 * encoders wrap their input in a TwoPieceReader, so one Encode loop serves plain and split input,
 * and a group of three bytes may straddle the split without extra padding.
 */
#include "framework/core/encoding/Base64.h"

namespace {
const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Reads the bytes of two pieces as one sequence.
class TwoPieceReader
{
public:
    TwoPieceReader(const std::uint8_t* first, std::size_t firstLength, const std::uint8_t* second,
        std::size_t secondLength)
        : mFirst(first)
        , mFirstLength(firstLength)
        , mSecond(second)
        , mTotal(firstLength + secondLength)
    {
    }

    std::size_t Size() const { return mTotal; }
    // Not bounds-checked; i must be below Size(). With an empty second piece the null mSecond is
    // never reached.
    std::uint8_t At(std::size_t i) const { return i < mFirstLength ? mFirst[i] : mSecond[i - mFirstLength]; }

private:
    const std::uint8_t* mFirst;
    std::size_t mFirstLength;
    const std::uint8_t* mSecond;
    std::size_t mTotal;
};

void Encode(const TwoPieceReader& in, char* out)
{
    const std::size_t size = in.Size();
    std::size_t i = 0;
    // Adding to i instead of subtracting from size keeps the unsigned test right for inputs
    // shorter than 3.
    for (; i + 3 <= size; i += 3) {
        const unsigned b0 = in.At(i), b1 = in.At(i + 1), b2 = in.At(i + 2);
        *out++ = Alphabet[b0 >> 2];
        *out++ = Alphabet[((b0 & 3) << 4) | (b1 >> 4)];
        *out++ = Alphabet[((b1 & 15) << 2) | (b2 >> 6)];
        *out++ = Alphabet[b2 & 63];
    }
    // One leftover byte gives two characters and two pads, two give three and one: "M" becomes
    // "TQ==", "Ma" becomes "TWE=".
    const std::size_t rest = size - i;
    if (rest == 1) {
        const unsigned b0 = in.At(i);
        *out++ = Alphabet[b0 >> 2];
        *out++ = Alphabet[(b0 & 3) << 4];
        *out++ = '=';
        *out++ = '=';
    } else if (rest == 2) {
        const unsigned b0 = in.At(i), b1 = in.At(i + 1);
        *out++ = Alphabet[b0 >> 2];
        *out++ = Alphabet[((b0 & 3) << 4) | (b1 >> 4)];
        *out++ = Alphabet[(b1 & 15) << 2];
        *out++ = '=';
    }
    *out = '\0';
}
}

void Base64Encode(const std::uint8_t* bytes, std::size_t length, char* output)
{
    Encode(TwoPieceReader(bytes, length, nullptr, 0), output);
}

void Base64EncodeTwoPieces(const std::uint8_t* first, std::size_t firstLength, const std::uint8_t* second,
    std::size_t secondLength, char* output)
{
    Encode(TwoPieceReader(first, firstLength, second, secondLength), output);
}

int Base64CharValue(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    if (c == '=')
        return 64;
    // Same value as for 'A', so a caller cannot detect a bad character from the result.
    return 0;
}
