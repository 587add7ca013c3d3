/*
 * Reads the camera's enabled state once at construction, then lets undo and redo write the old or
 * new state to whichever camera the lookup by EUID returns.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoEnableIVideoSensor.h"

#include "_OrvikGUILib/CrossPlatform/widgets/DataUndoTargets.h"
#include "hardware/measurements/IVideoSensor.h"

ZDataUndoEnableIVideoSensor::ZDataUndoEnableIVideoSensor(
    const QString& text, bool newState, Korvel::IVideoSensor* sensor)
    : ZDataUndoEnableCommand(text, newState)
{
    // Without a sensor the EUID stays null and the old state false.
    if (!sensor)
        return;
    mSensorEUID = sensor->GetEUID();
    mOldState = sensor->IsEnabled();
}

void ZDataUndoEnableIVideoSensor::undo()
{
    if (Korvel::IVideoSensor* sensor = DataUndoTargets::FindVideoSensor(mSensorEUID))
        sensor->SetEnabled(mOldState);
}

void ZDataUndoEnableIVideoSensor::redo()
{
    if (Korvel::IVideoSensor* sensor = DataUndoTargets::FindVideoSensor(mSensorEUID))
        sensor->SetEnabled(mNewState);
}
