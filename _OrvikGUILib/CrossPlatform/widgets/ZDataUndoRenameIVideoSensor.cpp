/*
 * Renames a video sensor by its stored EUID: undo and redo each look the sensor up and set the old
 * or the new name.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIVideoSensor.h"

#include "_OrvikGUILib/CrossPlatform/widgets/DataUndoTargets.h"
#include "hardware/measurements/IVideoSensor.h"

ZDataUndoRenameIVideoSensor::ZDataUndoRenameIVideoSensor(
    const QString& text, const QString& newName, Korvel::IVideoSensor* sensor)
    : ZDataUndoRenameCommand(text, newName)
{
    // A null sensor leaves the EUID null and the old name empty; the command can still be
    // constructed and pushed.
    if (!sensor)
        return;
    mSensorEUID = sensor->GetEUID();
    mOldName = sensor->GetName();
}

void ZDataUndoRenameIVideoSensor::undo()
{
    if (Korvel::IVideoSensor* sensor = DataUndoTargets::FindVideoSensor(mSensorEUID))
        sensor->SetName(mOldName);
}

void ZDataUndoRenameIVideoSensor::redo()
{
    if (Korvel::IVideoSensor* sensor = DataUndoTargets::FindVideoSensor(mSensorEUID))
        sensor->SetName(mNewName);
}
