#include "CrossPlatform/calibration/CalibrateDeviceMeasurementCommand.h"

#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"

CalibrateDeviceMeasurementCommand::CalibrateDeviceMeasurementCommand(Korvel::ICalibration* calibration,
    const CalibrationPoints& oldPoints, const CalibrationPoints& newPoints, Korvel::ISensor* calibrated,
    Korvel::ISensor* previous, const QString& text)
    : CalibrateMeasurementCommand(calibration, oldPoints, newPoints, text)
    , mCalibratedSensor(calibrated ? calibrated->GetEUID() : QUuid())
    , mPreviousSensor(previous ? previous->GetEUID() : QUuid())
{
}

CalibrateDeviceMeasurementCommand::~CalibrateDeviceMeasurementCommand() = default;

void CalibrateDeviceMeasurementCommand::undo()
{
    SetSensorActive(mCalibratedSensor, false);
    SetSensorActive(mPreviousSensor, true);
    CalibrateMeasurementCommand::undo();
}

void CalibrateDeviceMeasurementCommand::redo()
{
    SetSensorActive(mPreviousSensor, false);
    SetSensorActive(mCalibratedSensor, true);
    CalibrateMeasurementCommand::redo();
}

void CalibrateDeviceMeasurementCommand::SetSensorActive(const QUuid& sensor, bool active)
{
    OrvikHardware* hub = sensor.isNull() ? nullptr : OrvikHardware::AvailableInstance();
    if (Korvel::ISensor* found = hub ? hub->FindSensorByEuid(sensor) : nullptr)
        found->SetUserTurnedOn(active);
}
