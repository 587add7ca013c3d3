#pragma once
#include "CrossPlatform/calibration/CalibrateMeasurementCommand.h"

#include <QUuid>

namespace Korvel {
class ISensor;
} // namespace Korvel

// The calibration of a sensor that is not the active one on its interface: redo turns the formerly
// active sensor off and the calibrated one on before it sets the points, undo the other way round. The
// sensors are named by identifier and looked up at each step; one that is gone is left alone.
class CalibrateDeviceMeasurementCommand : public CalibrateMeasurementCommand
{
public:
    CalibrateDeviceMeasurementCommand(Korvel::ICalibration* calibration, const CalibrationPoints& oldPoints,
        const CalibrationPoints& newPoints, Korvel::ISensor* calibrated, Korvel::ISensor* previous,
        const QString& text);
    ~CalibrateDeviceMeasurementCommand() override;

    void undo() override;
    void redo() override;

private:
    static void SetSensorActive(const QUuid& sensor, bool active);

    QUuid mCalibratedSensor;
    QUuid mPreviousSensor;
};
