#include "CrossPlatform/calibration/CalibrateMeasurementCommand.h"

#include "hardware/measurements/ICalibration.h"

CalibrateMeasurementCommand::CalibrateMeasurementCommand(Korvel::ICalibration* calibration,
    const CalibrationPoints& oldPoints, const CalibrationPoints& newPoints, const QString& text)
    : CalibrateBaseCommand(calibration, text)
    , mOldPoints(oldPoints)
    , mNewPoints(newPoints)
{
}

CalibrateMeasurementCommand::~CalibrateMeasurementCommand() = default;

void CalibrateMeasurementCommand::undo()
{
    ApplyPoints(mOldPoints);
}

void CalibrateMeasurementCommand::redo()
{
    ApplyPoints(mNewPoints);
    EndFirstRun();
}

void CalibrateMeasurementCommand::ApplyPoints(const CalibrationPoints& points)
{
    Korvel::ICalibration* calibration = FindCalibration();
    if (!calibration)
        return;
    if (!calibration->SetCalibrationPoint1(points.mMeasured1, points.mStandard1))
        ReportFailure("setting point 1");
    if (!calibration->SetCalibrationPoint2(points.mMeasured2, points.mStandard2))
        ReportFailure("setting point 2");
    // The sensor is written only once both points are set.
    if (calibration->CanCalibrate() && !calibration->StoreCalibration())
        ReportFailure("writing the calibration to the sensor");
}
