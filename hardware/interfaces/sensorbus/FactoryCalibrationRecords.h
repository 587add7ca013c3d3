#pragma once
#include <QVector>
#include <QtGlobal>

// The factory calibration records that a sensor-bus sensor keeps in its memory, as both interface
// families read them: 16 bytes a record.
class FactoryCalibrationRecords
{
public:
    static constexpr int RecordBytes = 16;

    // Appends the values of the records: one little-endian double for a sensor that keeps a single
    // value, else every signed 32-bit 16.16 fixed-point number.
    static void Decode(bool singleDouble, const quint8* bytes, int length, QVector<double>& values);
};
