#pragma once
#include <cstddef>
#include <cstdint>

// A 32-bit colour value held as four doubles, one per byte from the most significant down, as the
// older programs' files keep colours. Any thread.

// Fills colour from the doubles present in size bytes; the bytes used: 0 below 8 (colour 0), else 8,
// 16, 24 or 32; missing lower bytes are 0.
size_t ColourFromDoubles(uint32_t& colour, const double* values, size_t size);
// Writes the four bytes of colour as doubles; 32, or 0 (nothing written) when size is below 32.
size_t ColourToDoubles(uint32_t colour, double* values, size_t size);
