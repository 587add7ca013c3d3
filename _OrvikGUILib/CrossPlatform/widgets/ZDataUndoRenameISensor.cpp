#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameISensor.h"

#include "_OrvikGUILib/CrossPlatform/widgets/DataUndoTargets.h"
#include "hardware/manager/ISensor.h"

ZDataUndoRenameISensor::ZDataUndoRenameISensor(
    const QString& text, const QString& newName, Korvel::ISensor* sensor)
    : ZDataUndoRenameCommand(text, newName)
{
    if (!sensor)
        return;
    mSensorEUID = sensor->GetEUID();
    mOldName = sensor->GetName();
}

void ZDataUndoRenameISensor::Apply(const QString& name)
{
    if (Korvel::ISensor* sensor = DataUndoTargets::FindSensor(mSensorEUID))
        sensor->SetName(name);
}

void ZDataUndoRenameISensor::undo()
{
    Apply(mOldName);
}

void ZDataUndoRenameISensor::redo()
{
    Apply(mNewName);
}
