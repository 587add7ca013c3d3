#pragma once
#include <QDateTime>
#include <QString>
#include <QVector>

#include <cstdint>

// One named, dated polynomial calibration: coefficients A, B, C, ... in ascending powers, with the units
// in which they were determined (catalog unit ids). Element "PolynomialCal" in the experiment file.
struct OrvikPolynomialCalRecord
{
    QString mName;
    QDateTime mDateTime;
    int32_t mIndUnits = 0;
    int32_t mDepUnits = 0;
    QVector<double> mCoefficients;
};
