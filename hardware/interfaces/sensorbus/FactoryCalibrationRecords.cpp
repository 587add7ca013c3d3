/*
 * Appends decoded calibration numbers to the caller's list without clearing it, and appends
 * nothing when the bytes are too short.
 */
#include "hardware/interfaces/sensorbus/FactoryCalibrationRecords.h"

#include <QtEndian>

#include <cstring>

void FactoryCalibrationRecords::Decode(
    bool singleDouble, const quint8* bytes, int length, QVector<double>& values)
{
    if (singleDouble) {
        if (length < 8)
            return;
        const quint64 bits = qFromLittleEndian<quint64>(bytes);
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        values.append(value);
        return;
    }
    // A last group under four bytes is dropped; raw 98304 becomes 1.5.
    for (int offset = 0; offset + 4 <= length; offset += 4)
        values.append(qFromLittleEndian<qint32>(bytes + offset) / 65536.0);
}
