#pragma once
#include <QString>

#include <cstddef>
#include <memory>

// A text value read from or written to a compartment, held as UTF-16. A plain value; any thread.
class ZString
{
public:
    ZString() = default;
    // From an 8-bit NUL-terminated text, decoded as UTF-8; null gives the empty text.
    explicit ZString(const char* utf8);
    explicit ZString(const QString& text);
    virtual ~ZString() = default;
    ZString(const ZString&) = default;
    ZString& operator=(const ZString&) = default;

    // From UTF-16 units up to the first NUL, and never more than maximumUnits of them.
    void SetUtf16(const char16_t* text, size_t maximumUnits = size_t(-1));
    void SetText(const QString& text) { mText = text; }
    const QString& GetText() const { return mText; }

    // Into a buffer of capacity units: the whole text and a NUL when it fits, else the first
    // capacity - 1 units and a NUL; capacity 0 writes nothing.
    void CopyTo(char16_t* buffer, size_t capacity) const;
    // A NUL-terminated UTF-8 copy.
    std::unique_ptr<char[]> ToUtf8() const;

private:
    QString mText;
};
