#pragma once
#include <QString>
#include <QVector>

#include <array>
#include <cstdint>

class QDateTime;

namespace Korvel {
class IMeasurement;

// What the rest of the program may read of a hardware measurement's calibration: the kinds it
// supports, its two-point calibration and its polynomial calibration records (ids 0 to 3 the four
// records the sensor keeps, user records above 3). Main thread.
class ICalibrationInfo
{
public:
    // Kind bits of GetCalibrationKinds.
    static constexpr int32_t TwoPointKind = 1;
    static constexpr int32_t FactoryTwoPointKind = 8;
    static constexpr int32_t PolynomialKinds = 48;
    static constexpr int32_t YsiKind = 128;
    static constexpr int32_t ConstantKind = 256;
    static constexpr int32_t ConductivityKind = 512;

    virtual ~ICalibrationInfo() = default;

    virtual int32_t GetCalibrationKinds() = 0;
    // 0 none; 1 both points; 2 the first only; 3 the second only.
    virtual int32_t GetTwoPointMode() = 0;
    virtual bool GetCalibrationPoint1(double& reading, double& standard) = 0;
    virtual bool GetCalibrationPoint2(double& reading, double& standard) = 0;
    // The factory points: reading and standard of point 1, then of point 2.
    virtual bool GetFactoryCalibration(std::array<double, 4>& points) = 0;
    virtual bool CanCalibrate() = 0;
    virtual double GetCurrentValue() = 0;
    virtual IMeasurement* GetMeasurement() = 0;
    // The unit's name of the measurement, or of the measurement of its first input.
    virtual QString GetUnitName(bool ofFirstInput) = 0;
    virtual int32_t GetActiveRecordId() = 0;
    virtual bool IsCalibrationEnabled() = 0;
    // Whether the polynomial records are set aside for the raw values; false without records.
    virtual bool UsesRawValues() = 0;
    // Both lists answer their count.
    virtual int32_t GetSensorSlotIds(QVector<int32_t>& ids) = 0;
    virtual int32_t GetUserRecordIds(QVector<int32_t>& ids) = 0;
    virtual bool GetRecordName(int32_t id, QString& name) = 0;
    virtual bool GetRecordCoefficients(int32_t id, QVector<double>& coefficients) = 0;
    virtual bool GetRecordUnits(int32_t id, int32_t& independentUnit, int32_t& dependentUnit) = 0;
    virtual bool GetRecordTime(int32_t id, QDateTime& time) = 0;
};
} // namespace Korvel
