#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoEnableISensor.h"

#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"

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
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    Korvel::ISensor* sensor = hub && !mSensorEUID.isNull() ? hub->FindSensorByEuid(mSensorEUID) : nullptr;
    if (sensor)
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
