/*
 * Decodes raw sensor bytes into values, with the width, decoder and input class fixed at compile
 * time for each kind. A macro can take one row through the shared block cursor or a run of rows
 * through its own offset in the record. Both paths use the same decoder, so they give the same
 * value for the same bytes.
 */
#pragma once
#include "hardware/macros/OrvikMeasurementMacro.h"

#include <QtEndian>

#include <cstring>

// The raw kinds: each reads its fixed number of little-endian bytes at the block cursor, advances the
// cursor past them and yields the decoded value at the row's time. The analog scales map a signed
// 32-bit full scale of 2^31 to 20 units; the 1- and 2-byte forms are that scale on the value shifted
// left by 21 and 15 bits.
template <int32_t Size, double (*Decode)(const uint8_t*), int32_t InputClass>
class OrvikMacroRaw : public OrvikMeasurementMacro
{
public:
    OrvikMacroRaw()
    {
        mDataSize = Size;
        mInputClass = InputClass;
    }

    // The cursor is shared, so the macros must run in the order of their bytes in the row: each
    // one leaves it at the start of the next one's bytes.
    void Compute() override
    {
        Block& block = CurrentBlock();
        mHasValue = true;
        mTime = block.mTime;
        mValue = Decode(block.mCursor);
        block.mCursor += Size;
    }

    // Every row at the macro's own place in it.
    void StepRows(int32_t count) override
    {
        // The cursor is neither read nor moved here; the place in the row comes from mRowOffset,
        // which must be set beforehand.
        const Block& block = CurrentBlock();
        const RowChain chain = BeginRows();
        // The cast makes the product pointer-sized, so a long block does not overflow 32 bits.
        const uint8_t* row
            = block.mRows + static_cast<std::ptrdiff_t>(block.mFirstRow) * block.mRecordSize + mRowOffset;
        for (int32_t index = 0; index < count; ++index, row += block.mRecordSize) {
            mHasValue = true;
            mTime = RowTime(index);
            mValue = Decode(row);
            Finish(chain);
            KeepRow(index);
        }
    }
};

namespace OrvikRawDecoding {
// Reads byte by byte position rather than through a typed pointer, so the bytes may sit at any
// alignment in the record.
template <typename T> T Read(const uint8_t* bytes)
{
    return qFromLittleEndian<T>(bytes);
}
// For the kind of size 0: it has no bytes in the row, so the pointer must not be read.
inline double Zero(const uint8_t*)
{
    return 0.0;
}
// Signed fixed point with 16 fraction bits: 98304 reads as 1.5.
inline double Direct4(const uint8_t* bytes)
{
    return Read<int32_t>(bytes) / 65536.0;
}
// Unsigned: 128 reads as 2.5, and the largest byte, 255, as about 4.98.
inline double Analog1(const uint8_t* bytes)
{
    return bytes[0] * 10.0 / 512.0;
}
// Unsigned too: 16384 reads as 5 and 32768 as 10, not as a negative value.
inline double Analog2(const uint8_t* bytes)
{
    return Read<uint16_t>(bytes) * 10.0 / 32768.0;
}
// Signed: 2^30 reads as 10 and -2^30 as -10.
inline double Analog4(const uint8_t* bytes)
{
    return Read<int32_t>(bytes) * 10.0 / 1073741824.0;
}
inline double Digital1(const uint8_t* bytes)
{
    return bytes[0];
}
inline double Digital2(const uint8_t* bytes)
{
    return Read<uint16_t>(bytes);
}
// The bytes FF FF give -1 here but 65535 in Digital2.
inline double TwosComplement2(const uint8_t* bytes)
{
    return Read<int16_t>(bytes);
}
inline double Digital4(const uint8_t* bytes)
{
    return Read<int32_t>(bytes);
}
inline double Float4(const uint8_t* bytes)
{
    const uint32_t bits = Read<uint32_t>(bytes);
    float value;
    // Copying the bits reinterprets them without breaking the aliasing rules; a cast would convert
    // the number instead.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
inline double Float8(const uint8_t* bytes)
{
    const uint64_t bits = Read<uint64_t>(bytes);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
} // namespace OrvikRawDecoding

using OrvikMacroDirect4 = OrvikMacroRaw<4, OrvikRawDecoding::Direct4, OrvikMeasurementMacro::DirectClass>;
using OrvikMacroRawAnalog1
    = OrvikMacroRaw<1, OrvikRawDecoding::Analog1, OrvikMeasurementMacro::RawAnalogClass>;
using OrvikMacroRawAnalog2
    = OrvikMacroRaw<2, OrvikRawDecoding::Analog2, OrvikMeasurementMacro::RawAnalogClass>;
using OrvikMacroRawAnalog4
    = OrvikMacroRaw<4, OrvikRawDecoding::Analog4, OrvikMeasurementMacro::RawAnalogClass>;
using OrvikMacroRawDigital0
    = OrvikMacroRaw<0, OrvikRawDecoding::Zero, OrvikMeasurementMacro::RawDigitalClass>;
using OrvikMacroRawDigital1
    = OrvikMacroRaw<1, OrvikRawDecoding::Digital1, OrvikMeasurementMacro::RawDigitalClass>;
using OrvikMacroRawDigital2
    = OrvikMacroRaw<2, OrvikRawDecoding::Digital2, OrvikMeasurementMacro::RawDigitalClass>;
using OrvikMacroRaw2sComp2
    = OrvikMacroRaw<2, OrvikRawDecoding::TwosComplement2, OrvikMeasurementMacro::RawDigitalClass>;
using OrvikMacroRawDigital4
    = OrvikMacroRaw<4, OrvikRawDecoding::Digital4, OrvikMeasurementMacro::RawDigitalClass>;
using OrvikMacroRawFloat4
    = OrvikMacroRaw<4, OrvikRawDecoding::Float4, OrvikMeasurementMacro::RawDigitalClass>;
using OrvikMacroRawFloat8
    = OrvikMacroRaw<8, OrvikRawDecoding::Float8, OrvikMeasurementMacro::RawDigitalClass>;
