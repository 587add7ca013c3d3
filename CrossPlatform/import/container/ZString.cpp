/*
 * Moves text between the QString kept inside and raw UTF-8 or UTF-16 buffers, coping with null
 * pointers and with input or output of limited length.
 */
#include "CrossPlatform/import/container/ZString.h"

#include <climits>
#include <cstring>

ZString::ZString(const char* utf8)
    : mText(utf8 ? QString::fromUtf8(utf8) : QString())
{
}

ZString::ZString(const QString& text)
    : mText(text)
{
}

void ZString::SetUtf16(const char16_t* text, size_t maximumUnits)
{
    size_t length = 0;
    while (text && length < maximumUnits && text[length] != 0)
        ++length;
    mText = length ? QString::fromUtf16(text, int(qMin<size_t>(length, size_t(INT_MAX)))) : QString();
}

void ZString::CopyTo(char16_t* buffer, size_t capacity) const
{
    if (capacity == 0 || !buffer)
        return;
    // One unit is held back for the NUL: with capacity 4, a text of 6 units is cut to 3.
    const size_t length = qMin(size_t(mText.size()), capacity - 1);
    std::memcpy(buffer, mText.utf16(), length * sizeof(char16_t));
    buffer[length] = 0;
}

std::unique_ptr<char[]> ZString::ToUtf8() const
{
    const QByteArray bytes = mText.toUtf8();
    std::unique_ptr<char[]> copy(new char[size_t(bytes.size()) + 1]);
    // QByteArray keeps a NUL behind its data, so size + 1 bytes bring the terminator along.
    std::memcpy(copy.get(), bytes.constData(), size_t(bytes.size()) + 1);
    return copy;
}
