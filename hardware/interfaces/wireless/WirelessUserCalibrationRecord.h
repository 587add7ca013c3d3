#pragma once
#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <array>

// The user calibration record that a wireless device keeps for each channel: entries of a type byte
// and a measurement id, in the order of the sensor's measurements, at most MaxBytes in all. The record
// is device input: Parse is the one way its bytes are read.
class WirelessUserCalibrationRecord
{
public:
    static constexpr int MaxBytes = 234;
    enum EntryType { TwoPointEntry = 1, OffsetEntry = 2, SelectionEntry = 3 };

    struct Entry
    {
        int mType = TwoPointEntry;
        int mMeasurementId = 0;
        // Two points: x1, y1, x2, y2.
        std::array<float, 4> mPoints {};
        float mOffset = 0.0f;
        int mSelection = 0;
    };

    enum class Outcome {
        Complete,
        // A record of no bytes or more than MaxBytes: nothing was read.
        BadLength,
        // An entry of a type no device writes; mFailedType holds it.
        UnknownType,
        // An entry that runs past the record's end; mFailedType holds its type.
        Truncated,
    };
    struct Parsed
    {
        // The entries before the first one that could not be read.
        QVector<Entry> mEntries;
        Outcome mOutcome = Outcome::Complete;
        int mFailedType = 0;
    };

    static Parsed Parse(const quint8* bytes, int count);
    // Appends the entry when the record then stays within MaxBytes; false, the record unchanged,
    // when it would not (or the type is unknown).
    static bool Append(QByteArray& record, const Entry& entry);
    // The bytes an entry of the type takes, its type byte included; 0 for an unknown type.
    static int EntryBytes(int type);
};
