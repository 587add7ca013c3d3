#pragma once
#include <QString>

#include <cstdint>

class OrvikInterface;

// The coding board's LED matrix as programs and page commands name it: a level on the page's scale 0
// to 10 becomes a brightness, and a text of digit pairs (column, then row, each 0 to 4) becomes the
// board's LED word. Column c, row r is bit c + 5 * (4 - r).
class KiwetMatrix
{
public:
    // The word's marks: both bits add the mask to the lit LEDs; bit 31 alone makes bits 0 to 23 the
    // colour of the colour LED.
    static constexpr uint32_t AddBits = 0xC0000000u;
    static constexpr uint32_t ColourLedBit = 0x80000000u;

    // 0 for a level up to 0 (and NaN), 255 above 10, else a curve that the eye sees as even steps.
    static int LevelToBrightness(double level);
    static int LedBit(int column, int row) { return column + 5 * (4 - row); }
    // Characters other than 0 to 4 are skipped; a last digit without its pair is ignored.
    static uint32_t MaskFromText(const QString& text);
    // The mask, with the add bits unless it replaces what is lit.
    static uint32_t MatrixWord(const QString& text, bool replace);
    // Lights the LEDs of the text on a coding board (type 1056) at the brightness of the level; false
    // for no board or another type, else whether the board took it. Main thread.
    static bool SetKiwetMatrix(OrvikInterface* board, const QString& text, double level, bool replace);

    static constexpr int BoardType = 1056;
};
