#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"

#include <QString>
#include <QUuid>

namespace ZData {
// The face of a clock timer measurement: a measurement whose time values come from its own clock, on
// a grid of one period. Main thread only.
class IClockTimerMeasurement : public IDataMeasurement
{
public:
    ~IClockTimerMeasurement() override = default;

    // The second value is not used; true.
    virtual bool SetPeriod(double period, int32_t unused) = 0;
    virtual double GetPeriod() const = 0;
    // A user data set of time values from 0 to the length (fixed-length measurements only), named
    // after the pattern with "%1" the data set's number. Nothing, and the id untouched, for a
    // measurement that tracks runs.
    virtual void CreateUserDataSetWithLength(QUuid& dataSetId, const QString& pattern, double length) = 0;
    virtual void CreateUserDataSet(QUuid& dataSetId, const QString& pattern) = 0;
};
} // namespace ZData
