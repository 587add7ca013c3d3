#pragma once
#include "hardware/macros/OrvikPolynomialCalRecord.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>

// The 488-byte calibration block a sensor keeps in its memory: four polynomial records (the sensor
// slots 0 to 3) and, for one sensor type, a two-point calibration. Little-endian, fields written one by
// one; names are at most 16 UTF-16 code units, zero-filled, without terminator at full length. Read
// from the sensor: outside input, decoded through the one entry point Decode. Any thread.
class SensorCalibrationBlock
{
public:
    static constexpr int Size = 488;
    static constexpr uint16_t Magic = 0x74C5;
    static constexpr int SlotCount = 4;
    static constexpr int MaxCoefficients = 8;
    static constexpr int MaxNameUnits = 16;

    using Slots = std::array<std::optional<OrvikPolynomialCalRecord>, SlotCount>;
    // Point 1 reading and standard, point 2 reading and standard.
    using TwoPoint = std::array<double, 4>;

    // The block of the slot records (an empty slot, or a record of more than 8 coefficients, is written
    // empty) and the two-point calibration.
    static QByteArray Encode(const Slots& records, const TwoPoint& twoPoint);
    // False when the bytes are not a block (too short, or without the mark). Slots whose coefficient
    // count is not 1 to 8 come back empty.
    static bool Decode(const uint8_t* bytes, int size, Slots& records, TwoPoint& twoPoint);
};
