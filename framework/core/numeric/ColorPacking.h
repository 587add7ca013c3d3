#pragma once
#include "framework/core/numeric/FourDoubles.h"

#include <cstdint>

// Packing of colour components into 32-bit ARGB words (alpha in the top byte).
// Threading: pure functions; any thread.

// 0xFF000000 | r << 16 | g << 8 | b, each component taken modulo 256.
std::uint32_t MakeRgb(int r, int g, int b);
// The four doubles are the components for bits 24-31, 16-23, 8-15 and 0-7; bitCount chooses how many
// are packed (8, 16, 24 or 32, rounded down; below 8 none). Returns the bits packed.
int PackColorComponents(const FourDoubles& components, int bitCount, std::uint32_t* word);
// Below 32 bits gives 0 and leaves the record; otherwise the four bytes, top byte first, and 32.
int UnpackColorComponents(std::uint32_t word, int bitCount, FourDoubles* components);
