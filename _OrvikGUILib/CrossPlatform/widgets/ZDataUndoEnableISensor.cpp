#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoEnableISensor.h"

#include "_OrvikGUILib/CrossPlatform/widgets/DataUndoTargets.h"
#include "hardware/manager/ISensor.h"

ZDataUndoEnableISensor::ZDataUndoEnableISensor(const QString& text, bool newState, Korvel::ISensor* sensor)
    : ZDataUndoEnableCommand(text, newState)
{
    if (!sensor)
        return;
    mSensorEUID = sensor->GetEUID();
    mOldState = sensor->IsEnabled();
}

void ZDataUndoEnableISensor::Apply(bool state)
{
    if (Korvel::ISensor* sensor = DataUndoTargets::FindSensor(mSensorEUID))
        sensor->SetEnabled(state);
}

void ZDataUndoEnableISensor::undo()
{
    Apply(mOldState);
}

void ZDataUndoEnableISensor::redo()
{
    Apply(mNewState);
}
