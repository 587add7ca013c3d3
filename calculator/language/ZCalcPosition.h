#pragma once

// A place in formula text: 1-based line, and 1-based column counted in UTF-8 bytes.
struct ZCalcPosition
{
    int line = 1;
    int column = 1;
};
