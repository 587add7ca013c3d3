#include "CrossPlatform/import/container/Compartment.h"

#include "CrossPlatform/import/container/CompartmentRectangle.h"
#include "CrossPlatform/import/container/ZFlaggedValue.h"
#include "CrossPlatform/import/container/ZString.h"
#include "framework/core/numeric/ColourDoubles.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {
constexpr uint32_t StructuredLimit = 2048;
constexpr uint32_t RectangleLimit = 256;
// The marker an older writer left between the flags and the number of a flagged value.
constexpr quint32 OlderWriterMarker = 0xCCCCCCCCu;
} // namespace

int32_t Compartment::GetFloat(uint16_t id, float& value, int32_t n)
{
    uchar bytes[4];
    const int32_t result = GetValue(4, TypeFloat, id, bytes, n);
    if (result == Ok)
        value = qFromLittleEndian<float>(bytes);
    return result;
}

int32_t Compartment::GetInt16Array(uint16_t id, uint32_t count, int16_t* values, int32_t n)
{
    const uint64_t capacity = uint64_t(count) * 4;
    if (capacity > 0xFFFFFFFFu)
        return Fail(TypeMismatch, "GetInt16Array",
            QStringLiteral("%1 values are more than a record holds").arg(count));
    RecordEntry entry;
    const int32_t located = Locate(uint32_t(capacity), TypeInt32Array, id, n, nullptr, entry);
    if (located != Ok)
        return located;
    std::vector<uchar> bytes(entry.mLength);
    if (CopyEntryData(entry, bytes.data(), entry.mLength) != Ok)
        return ReadFailed;
    for (uint32_t i = 0; i < count; ++i)
        values[i] = int16_t(qFromLittleEndian<quint32>(bytes.data() + size_t(i) * 4) & 0xFFFFu);
    return Ok;
}

int32_t Compartment::GetColour(uint16_t id, uint32_t& colour, int32_t n)
{
    std::array<uchar, StructuredLimit> bytes;
    uint32_t length = 0;
    const int32_t result = GetValue(StructuredLimit, TypeColour, id, bytes.data(), n, &length);
    if (result != Ok)
        return result;
    if (length == 0 || length > 32 || length % 8 != 0)
        return TypeMismatch;
    double values[4] = { 0.0, 0.0, 0.0, 0.0 };
    for (uint32_t i = 0; i < length / 8; ++i)
        values[i] = qFromLittleEndian<double>(bytes.data() + size_t(i) * 8);
    ColourFromDoubles(colour, values, length);
    return Ok;
}

int32_t Compartment::GetFlaggedValue(uint16_t id, ZFlaggedValue& value, int32_t n)
{
    std::array<uchar, StructuredLimit> bytes;
    uint32_t length = 0;
    const int32_t result = GetValue(StructuredLimit, TypeFlaggedValue, id, bytes.data(), n, &length);
    if (result != Ok)
        return result;
    std::array<uchar, 4> flags = { 0, 0, 0, 0 };
    std::memcpy(flags.data(), bytes.data(), std::min<uint32_t>(length, 4));
    value.mFlags = qFromLittleEndian<quint32>(flags.data());
    value.mValue = 0.0;
    uint32_t textStart = std::min<uint32_t>(length, 4);
    if ((value.mFlags & ZFlaggedValue::HasValueFlag) != 0) {
        if (length >= 20 && qFromLittleEndian<quint32>(bytes.data() + 8) == OlderWriterMarker) {
            value.mValue = qFromLittleEndian<double>(bytes.data() + 12);
            textStart = 20;
        } else if (length >= 12) {
            value.mValue = qFromLittleEndian<double>(bytes.data() + 4);
            textStart = 12;
        }
    }
    value.mText.reset();
    if (textStart < length) {
        const uint32_t units = (length - textStart) / 2;
        std::vector<char16_t> text(units + 1, 0);
        for (uint32_t i = 0; i < units; ++i)
            text[i] = char16_t(qFromLittleEndian<quint16>(bytes.data() + textStart + size_t(i) * 2));
        value.mText = std::make_unique<ZString>();
        value.mText->SetText(QString::fromUtf16(text.data(), int(units)));
    }
    return Ok;
}

int32_t Compartment::GetRectangle(uint16_t id, CompartmentRectangle& rectangle, int32_t n)
{
    std::array<uchar, RectangleLimit> bytes;
    uint32_t length = 0;
    const int32_t result = GetValue(RectangleLimit, TypeRectangle, id, bytes.data(), n, &length);
    if (result != Ok)
        return result;
    if (length == 0 || length > 16 || length % 4 != 0)
        return TypeMismatch;
    int32_t values[4] = { 0, 0, 0, 0 };
    for (uint32_t i = 0; i < length / 4; ++i)
        values[i] = qFromLittleEndian<qint32>(bytes.data() + size_t(i) * 4);
    rectangle.mLeft = values[0];
    rectangle.mRight = values[1];
    rectangle.mTop = values[2];
    rectangle.mBottom = values[3];
    return Ok;
}
