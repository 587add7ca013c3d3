#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoEnableISensor.h"

#include "_OrvikGUILib/CrossPlatform/widgets/DataUndoTargets.h"
#include "hardware/manager/ISensor.h"

ZDataUndoEnableISensor::ZDataUndoEnableISensor(const QString& text, bool newState, Korvel::ISensor* sensor)
    : ZDataUndoEnableCommand(text, newState)
{
    if (!sensor)
        return;
    mSensorEUID = sensor->GetEUID();
    mOldState = sensor->IsOn();
}

void ZDataUndoEnableISensor::Apply(bool state)
{
    Korvel::ISensor* sensor = DataUndoTargets::FindSensor(mSensorEUID);
    if (!sensor)
        return;
    // On takes both flags: a sensor the user had turned off (or one placed turned off) is on only then.
    sensor->SetEnabled(state);
    sensor->SetUserTurnedOn(state);
}

void ZDataUndoEnableISensor::undo()
{
    Apply(mOldState);
}

void ZDataUndoEnableISensor::redo()
{
    Apply(mNewState);
}
