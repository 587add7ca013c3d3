/*
 * Makes text values from strings or data values and moves them to and from byte records. The low
 * byte of the attribute word is the state; setting a text replaces that byte alone, so the flags
 * above it carry over. A number goes through the formatter, with its decimals either given or
 * worked out from the value. Encode and Decode share one little-endian layout, whatever the host's
 * byte order.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QLocale>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
constexpr uint32_t kTextState = 2;
constexpr int kMinimumDecimals = 8;
constexpr int kMaximumDecimals = 15;
} // namespace

ZTextValue::ZTextValue(const QString& text)
    : mAttribute(kTextState)
    , mText(text)
{
}

ZTextValue::ZTextValue(const ZDataValue& value)
{
    SetFromDataValue(value);
}

void ZTextValue::SetText(const QString& text)
{
    // An empty text gets the text state too, so it is no empty record. An attribute of 0x100
    // becomes 0x102.
    mText = text;
    mAttribute = (mAttribute & ~0xFFu) | kTextState;
}

void ZTextValue::SetFromDataValue(const ZDataValue& value)
{
    // Clearing first means an unset value leaves an empty record, its flags dropped as well.
    Clear();
    if (value.IsUnset())
        return;
    // A count of 3 places gives 8 decimals, one of 20 gives 15.
    const int decimals = qBound(kMinimumDecimals, CountDecimalPlaces(value.GetRealValue()), kMaximumDecimals);
    SetFromDataValue(value, decimals);
}

void ZTextValue::SetFromDataValue(const ZDataValue& value, int fixedDecimals)
{
    mText = FormatNumber(value.GetRealValue(), fixedDecimals);
    mAttribute = (value.GetAttribute() & ~0xFFu) | kTextState;
}

void ZTextValue::Clear()
{
    mText.clear();
    mAttribute = 0;
}

int32_t ZTextValue::Encode(unsigned char* buffer) const
{
    // The buffer needs room for EncodedSize() bytes: "AB" takes 4 after the header, and 12 is
    // returned.
    const int32_t bytes = int32_t(mText.size()) * 2;
    qToLittleEndian<quint32>(mAttribute, buffer);
    qToLittleEndian<qint32>(bytes, buffer + 4);
    qToLittleEndian<quint16>(
        reinterpret_cast<const quint16*>(mText.utf16()), mText.size(), buffer + HeaderSize);
    return HeaderSize + bytes;
}

int32_t ZTextValue::Decode(const unsigned char* buffer, int64_t available)
{
    if (available < HeaderSize)
        return -1;
    const uint32_t attribute = qFromLittleEndian<quint32>(buffer);
    const qint32 bytes = qFromLittleEndian<qint32>(buffer + 4);
    // With 12 bytes available a length of 4 passes and 6 fails. This comes before the allocation,
    // so a damaged length never sizes the text.
    if (bytes < 0 || bytes % 2 != 0 || int64_t(bytes) > available - HeaderSize)
        return -1;
    QString text(bytes / 2, Qt::Uninitialized);
    qFromLittleEndian<quint16>(buffer + HeaderSize, bytes / 2, reinterpret_cast<quint16*>(text.data()));
    mAttribute = attribute;
    mText = text;
    return HeaderSize + bytes;
}

double ZTextValue::ParseNumber(const QString& text, bool& ok)
{
    bool error = false;
    // The number is returned even on an error, so callers look at ok first.
    const double value = ZNumberFormatter::ParseNumberText(text, &error);
    ok = !error;
    return value;
}

QString ZTextValue::FormatNumber(double value, int fixedDecimals)
{
    ZNumberFormatter formatter;
    formatter.SetFixedDecimals(fixedDecimals);
    return formatter.FormatValue(value);
}
