#pragma once
#include <QByteArray>

// The one allocator of the C texts that syntax-tree nodes and symbols own: copies on the C heap,
// released with CalcFreeText. A null text stays null.
char* CalcDupText(const char* text);
char* CalcDupText(const QByteArray& text);
void CalcFreeText(char* text);
inline char CalcAsciiLowerChar(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
// The text with the ASCII letters A to Z in lower case; every other byte, UTF-8 sequences included,
// stays.
QByteArray CalcAsciiLower(const char* text);
