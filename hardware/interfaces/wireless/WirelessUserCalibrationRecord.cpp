/*
 * Converts between a calibration record's bytes and its entries. Parse and Append both take the
 * entry sizes from EntryBytes and lay the fields out alike, so a new entry type needs a change in
 * all three. Floats travel as little-endian 32-bit patterns.
 */
#include "hardware/interfaces/wireless/WirelessUserCalibrationRecord.h"

#include <QtEndian>

#include <cstddef>
#include <cstring>

namespace {

// memcpy moves the bits unchanged into the float, without an aliasing or alignment problem.
float UserRecordFloatAt(const quint8* bytes)
{
    const quint32 bits = qFromLittleEndian<quint32>(bytes);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void AppendUserRecordFloat(QByteArray& record, float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char word[4];
    qToLittleEndian<quint32>(bits, word);
    record.append(word, 4);
}

} // namespace

// Two header bytes plus the fields: four floats make 18, one float 6, one byte 3.
int WirelessUserCalibrationRecord::EntryBytes(int type)
{
    switch (type) {
    case TwoPointEntry:
        return 18;
    case OffsetEntry:
        return 6;
    case SelectionEntry:
        return 3;
    default:
        return 0;
    }
}

WirelessUserCalibrationRecord::Parsed WirelessUserCalibrationRecord::Parse(const quint8* bytes, int count)
{
    Parsed parsed;
    if (!bytes || count < 1 || count > MaxBytes) {
        parsed.mOutcome = Outcome::BadLength;
        return parsed;
    }
    int at = 0;
    while (at < count) {
        const int type = bytes[at];
        const int size = EntryBytes(type);
        // Checked before anything beyond the type byte is read, since the id may already lie past
        // the end. Entries parsed so far stay in the result.
        if (size == 0 || size > count - at) {
            parsed.mOutcome = size == 0 ? Outcome::UnknownType : Outcome::Truncated;
            parsed.mFailedType = type;
            return parsed;
        }
        const quint8* field = bytes + at + 2;
        Entry entry;
        entry.mType = type;
        entry.mMeasurementId = bytes[at + 1];
        if (type == TwoPointEntry) {
            for (std::size_t i = 0; i < entry.mPoints.size(); ++i)
                entry.mPoints[i] = UserRecordFloatAt(field + 4 * i);
        } else if (type == OffsetEntry) {
            entry.mOffset = UserRecordFloatAt(field);
        } else {
            entry.mSelection = field[0];
        }
        parsed.mEntries.append(entry);
        at += size;
    }
    return parsed;
}

bool WirelessUserCalibrationRecord::Append(QByteArray& record, const Entry& entry)
{
    const int size = EntryBytes(entry.mType);
    // Tested before the first byte is written, so a refusal leaves the record whole. At 220 bytes
    // an offset entry still fits (226), a two-point entry does not (238).
    if (size == 0 || record.size() + size > MaxBytes)
        return false;
    record.append(char(entry.mType));
    record.append(char(quint8(entry.mMeasurementId)));
    if (entry.mType == TwoPointEntry) {
        for (float point : entry.mPoints)
            AppendUserRecordFloat(record, point);
    } else if (entry.mType == OffsetEntry) {
        AppendUserRecordFloat(record, entry.mOffset);
    } else {
        record.append(char(quint8(entry.mSelection)));
    }
    return true;
}
