#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameISensor.h"

#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"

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
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    Korvel::ISensor* sensor = hub && !mSensorEUID.isNull() ? hub->FindSensorByEuid(mSensorEUID) : nullptr;
    if (sensor)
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
