#pragma once
#include "CrossPlatform/calibration/CalibrateBaseCommand.h"
#include "CrossPlatform/calibration/CalibrationPoints.h"

// New two-point calibration points of one measurement: redo sets point 1, then point 2, then writes
// the calibration into the sensor once when the sensor keeps it; undo does the same with the old
// points. A write that fails is logged and reported to the pusher (SetFailureReport).
class CalibrateMeasurementCommand : public CalibrateBaseCommand
{
public:
    CalibrateMeasurementCommand(Korvel::ICalibration* calibration, const CalibrationPoints& oldPoints,
        const CalibrationPoints& newPoints, const QString& text);
    ~CalibrateMeasurementCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return 11; }

protected:
    void ApplyPoints(const CalibrationPoints& points);

private:
    CalibrationPoints mOldPoints;
    CalibrationPoints mNewPoints;
};
