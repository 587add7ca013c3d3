/*
 * Copies, frees and lower-cases C texts; the copies come from malloc, so they must be released
 * through CalcFreeText and not with delete.
 */
#include "calculator/tree/CalcText.h"

#include <cstdlib>
#include <cstring>
#include <new>

char* CalcDupText(const char* text)
{
    if (!text)
        return nullptr;
    const size_t length = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (!copy)
        throw std::bad_alloc();
    std::memcpy(copy, text, length + 1);
    return copy;
}

char* CalcDupText(const QByteArray& text)
{
    if (text.isNull())
        return nullptr;
    // An empty but non-null array yields an allocated empty text; bytes behind an embedded zero
    // are dropped.
    return CalcDupText(text.constData());
}

void CalcFreeText(char* text)
{
    std::free(text);
}

QByteArray CalcAsciiLower(const char* text)
{
    QByteArray lower(text ? text : "");
    for (char& c : lower)
        c = CalcAsciiLowerChar(c);
    return lower;
}
