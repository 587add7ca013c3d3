#pragma once
#include <QDateTime>
#include <QString>
#include <QVector>

#include <cstdint>

namespace Korvel {
class ICalibration;
} // namespace Korvel

// One stored polynomial calibration as the instrument commands keep it, read field by field from a
// measurement's store. Whether the index held a calibration at all is kept as well: an empty slot
// reads as nothing but its default name, and putting it back must empty the slot again.
struct StoredCalibrationRecord
{
    QString mName;
    QVector<double> mCoefficients;
    int32_t mIndependentUnits = 0;
    int32_t mDependentUnits = 0;
    QDateTime mDateTime;
    bool mHeld = false;

    static StoredCalibrationRecord Read(Korvel::ICalibration* calibration, int32_t index);
    // Stores the record under the wished index when that is free, else under the next free one;
    // answers the index used.
    int32_t AddTo(Korvel::ICalibration& calibration, bool activate, int32_t wished) const;
};
