#pragma once
#include <QUuid>

// What the circuit view model reports to its diagram. Main thread only.
class CircuitViewModelOwner
{
public:
    // The newest row of a bound measurement's bundle; NaN where a value is not a number.
    virtual void OnMeasurementValue(const QUuid& bundleId, double x, double y) = 0;
    // The repository deleted the measurement that the bundle showed; the bundle is gone.
    virtual void OnMeasurementDeleted(const QUuid& bundleId) = 0;

protected:
    ~CircuitViewModelOwner() = default;
};
