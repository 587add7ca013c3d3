/*
 * Turns a page level and a text of digit pairs into the brightness and LED word that
 * SetKiwetMatrix hands to the board in one call, with no state kept between calls.
 */
#include "CrossPlatform/codetool/runner/KiwetMatrix.h"

#include "hardware/manager/OrvikInterface.h"

#include <algorithm>
#include <cmath>

int KiwetMatrix::LevelToBrightness(double level)
{
    if (std::isnan(level) || level <= 0.0)
        return 0;
    if (level > 10.0)
        return 255;
    // Level 5 gives 52.5 + 24.65 - 1.23 = 75.92, so 75; level 0.2 comes out negative and level 10
    // at 258, hence the limits below.
    const int value = int(std::trunc(2.1 * level * level + 4.93 * level - 1.23));
    return value <= 0 ? 0 : std::min(value, 255);
}

uint32_t KiwetMatrix::MaskFromText(const QString& text)
{
    uint32_t mask = 0;
    int column = -1;
    for (const QChar character : text) {
        if (character < QLatin1Char('0') || character > QLatin1Char('4'))
            continue;
        const int digit = character.unicode() - '0';
        if (column < 0) {
            column = digit;
            continue;
        }
        // The text "04 13" sets bits 0 and 6, so 0x41.
        mask |= 1u << LedBit(column, digit);
        column = -1;
    }
    return mask;
}

uint32_t KiwetMatrix::MatrixWord(const QString& text, bool replace)
{
    const uint32_t mask = MaskFromText(text);
    return replace ? mask : mask | AddBits;
}

bool KiwetMatrix::SetKiwetMatrix(OrvikInterface* board, const QString& text, double level, bool replace)
{
    if (!board || board->GetType() != BoardType)
        return false;
    return board->SetRgbLeds(int(MatrixWord(text, replace)), LevelToBrightness(level));
}
