#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoEnableIVideoSensor.h"

#include "hardware/measurements/IVideoSensor.h"

ZDataUndoEnableIVideoSensor::ZDataUndoEnableIVideoSensor(
    const QString& text, bool newState, Korvel::IVideoSensor* sensor)
    : ZDataUndoEnableCommand(text, newState)
    , mSensor(sensor)
{
    if (mSensor)
        mOldState = mSensor->IsEnabled();
}

void ZDataUndoEnableIVideoSensor::undo()
{
    if (mSensor)
        mSensor->SetEnabled(mOldState);
}

void ZDataUndoEnableIVideoSensor::redo()
{
    if (mSensor)
        mSensor->SetEnabled(mNewState);
}
