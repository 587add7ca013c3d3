#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameISensor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/SensorNameRegistry.h"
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
    Korvel::ISensor* sensor = DataUndoTargets::FindSensor(mSensorEUID);
    if (!sensor)
        return;
    // The list of names in use moves with every step, so an undone rename frees the new name again.
    SensorNameRegistry& names = SensorNameRegistry::Instance();
    names.Remove(sensor->GetName());
    names.Add(name);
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
