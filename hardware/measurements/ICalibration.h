#pragma once
#include "hardware/measurements/ICalibrationInfo.h"

namespace Korvel {

// A hardware measurement's calibration as the calibration tools change it: two-point points, commands
// to the sensor, polynomial records (each change announced through the hub's polynomial-calibration
// event), and the measurement's type and unit. Main thread.
class ICalibration : public ICalibrationInfo
{
public:
    virtual bool SetCalibrationPoint1(double reading, double standard) = 0;
    virtual bool SetCalibrationPoint2(double reading, double standard) = 0;
    virtual bool RestoreFactoryCalibration() = 0;
    virtual bool StoreCalibration() = 0;
    virtual bool DeleteSensorCalibration() = 0;
    virtual bool EnableCalibration() = 0;
    virtual bool DisableCalibration() = 0;
    // The new record's id; 0 without polynomial calibrations.
    virtual int32_t AddCalibrationRecord(const QString& name, const QVector<double>& coefficients,
        int32_t independentUnit, int32_t dependentUnit, const QDateTime& time, bool activate, int32_t id)
        = 0;
    virtual bool ActivateCalibrationRecord(int32_t id) = 0;
    virtual bool RenameCalibrationRecord(int32_t id, const QString& name) = 0;
    virtual bool RemoveCalibrationRecord(int32_t id) = 0;
    virtual bool CopyRecordToSensorSlot(int32_t id, int32_t slot) = 0;
    // Empties one of the sensor's four slots (announced as a copy into it) and writes the slots.
    virtual bool ClearSensorSlot(int32_t slot) = 0;
    // The type's text is kept for the custom type only.
    virtual void SetMeasType(int32_t type, const QString& name) = 0;
    // The unit becomes the default unit too.
    virtual void SetUnit(int32_t unit) = 0;
    // The unit becomes the custom unit of that name.
    virtual void SetCustomUnit(const QString& name) = 0;
    virtual bool HasSelectedInput() = 0;
    virtual QString GetSelectedRangeName() = 0;
    virtual ICalibration* GetSelectedCalibration() = 0;
};
} // namespace Korvel
