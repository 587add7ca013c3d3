#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIVideoSensor.h"

#include "hardware/measurements/IVideoSensor.h"

ZDataUndoRenameIVideoSensor::ZDataUndoRenameIVideoSensor(
    const QString& text, const QString& newName, Korvel::IVideoSensor* sensor)
    : ZDataUndoRenameCommand(text, newName)
    , mSensor(sensor)
{
    if (mSensor)
        mOldName = mSensor->GetName();
}

void ZDataUndoRenameIVideoSensor::undo()
{
    if (mSensor)
        mSensor->SetName(mOldName);
}

void ZDataUndoRenameIVideoSensor::redo()
{
    if (mSensor)
        mSensor->SetName(mNewName);
}
