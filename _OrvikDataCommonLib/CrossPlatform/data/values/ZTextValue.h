#pragma once

#include <QString>
#include <cstdint>

class ZDataValue;

// The text counterpart of ZDataValue: a text with the same attribute word (state 2 for a text, 0 empty).
// A plain value: copy it freely between threads.
class ZTextValue
{
public:
    static constexpr int HeaderSize = 8;

    ZTextValue() = default;
    explicit ZTextValue(const QString& text);
    explicit ZTextValue(const ZDataValue& value);

    const QString& GetText() const { return mText; }
    uint32_t GetAttribute() const { return mAttribute; }
    void SetAttribute(uint32_t attribute) { mAttribute = attribute; }
    uint32_t GetState() const { return mAttribute & 0xFF; }
    bool IsEmptyRecord() const { return GetState() == 0; }

    void SetText(const QString& text);
    void SetFromDataValue(const ZDataValue& value);
    void SetFromDataValue(const ZDataValue& value, int fixedDecimals);
    void Clear();

    // Bytes of the encoding: attribute, byte length, UTF-16LE code units.
    int64_t EncodedSize() const { return HeaderSize + int64_t(mText.size()) * 2; }
    int32_t Encode(unsigned char* buffer) const;
    // Reads one record from at most `available` bytes; -1 (and nothing changed) when the record is cut off
    // or its length is impossible.
    int32_t Decode(const unsigned char* buffer, int64_t available);

    // Number texts of text values: read and written locale-independently.
    static double ParseNumber(const QString& text, bool& ok);
    static QString FormatNumber(double value, int fixedDecimals);

    bool operator==(const ZTextValue& other) const
    {
        return mAttribute == other.mAttribute && mText == other.mText;
    }
    bool operator!=(const ZTextValue& other) const { return !(*this == other); }

private:
    uint32_t mAttribute = 0;
    QString mText;
};

// A word and an implicitly shared text: vectors of them move by memcpy, not by copying every text.
Q_DECLARE_TYPEINFO(ZTextValue, Q_MOVABLE_TYPE);
