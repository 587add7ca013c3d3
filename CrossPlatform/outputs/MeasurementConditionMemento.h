#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QUuid>

class IMeasurementConditionMementoHandler;

// A measurement condition as it was before its calculated measurement was deleted: the widget that
// recorded it, the measurement, the comparison and the threshold.
class MeasurementConditionMemento : public ZEventHandlerHost
{
public:
    MeasurementConditionMemento(
        IMeasurementConditionMementoHandler* handler, const QUuid& measurement, int comparison, double value)
        : mHandler(handler)
        , mMeasurement(measurement)
        , mComparison(comparison)
        , mValue(value)
    {
    }

    IMeasurementConditionMementoHandler* mHandler;
    QUuid mMeasurement;
    int mComparison;
    double mValue;
};
