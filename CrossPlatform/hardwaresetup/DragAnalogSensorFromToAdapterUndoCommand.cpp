#include "CrossPlatform/hardwaresetup/DragAnalogSensorFromToAdapterUndoCommand.h"

#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

DragAnalogSensorFromToAdapterUndoCommand::DragAnalogSensorFromToAdapterUndoCommand(
    Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to)
    : DragDropSensorUndoCommandBase(from, to)
{
    SetSensorText(11936, 11935);
}

void DragAnalogSensorFromToAdapterUndoCommand::redo()
{
    if (isObsolete())
        return;
    if (!IsSensorMovePossible() && Refuse("no sensor, or not another port of its interface"))
        return;
    if (!mReplacedSensor)
        mReplacedSensor = mToChannel->GetSensor();
    MoveSensor(mFromChannel, mToChannel);
    ClearChannel(mFromChannel);
    AnnounceChannel(mToChannel);
}

void DragAnalogSensorFromToAdapterUndoCommand::undo()
{
    if (isObsolete())
        return;
    MoveSensor(mToChannel, mFromChannel);
    ClearChannel(mToChannel);
    // Straight into the port: the adapter never left its interface, so it is neither attached again
    // nor announced.
    auto* target = dynamic_cast<OrvikInterfaceChannel*>(mToChannel);
    if (mReplacedSensor && target)
        target->StoreSensor(static_cast<OrvikSensor*>(mReplacedSensor));
    AnnounceChannel(mFromChannel);
}
