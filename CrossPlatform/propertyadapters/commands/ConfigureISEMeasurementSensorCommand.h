#pragma once
#include "CrossPlatform/propertyadapters/commands/SensorUndoBase.h"

// Switches an ion-selective electrode sensor from one of its measurements to another: the old one is
// hidden (its removal announced only when it holds no recorded data), the new one shown, and the
// sensor held against automatic removal. The sensor is found by its EUID at every step, so the command
// follows it through a removal and its undo. Main thread.
class ConfigureISEMeasurementSensorCommand : public SensorUndoBase
{
public:
    ConfigureISEMeasurementSensorCommand(Korvel::ISensor* sensor, int fromMeasurementId, int toMeasurementId);

    void undo() override;
    void redo() override;

    // One of the sensor's measurements of that id holds recorded data in the repository.
    bool HasRecordedData(int measurementId) const;

private:
    bool mFirstRedo = true;
    int mFromMeasurementId = 0;
    int mToMeasurementId = 0;
};
