/*
 * Swaps an analog sensor into a port occupied by an adapter sensor, and back. redo() records the
 * displaced sensor with the hub before the move overwrites the port; undo() finds it by identity
 * and stores it back once the moved sensor has left. The base class locates the ports and checks
 * the moved sensor first, so a refused step returns before it changes anything.
 */
#include "CrossPlatform/hardwaresetup/DragAnalogSensorFromToAdapterUndoCommand.h"

#include "CrossPlatform/propertyadapters/commands/SensorUndoBase.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

DragAnalogSensorFromToAdapterUndoCommand::DragAnalogSensorFromToAdapterUndoCommand(
    Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to)
    : DragDropSensorUndoCommandBase(from, to)
{
    SetSensorText(from, 11936, 11935);
}

void DragAnalogSensorFromToAdapterUndoCommand::redo()
{
    Ports ports;
    if (isObsolete() || !FindPorts(ports) || !CheckSensorMove(ports, false))
        return;
    // Read before MoveSensor(), which overwrites the target's sensor.
    OrvikSensor* replaced = ports.mTo->GetOrvikSensor();
    // The first redo accepts whatever the port holds, even nothing; later ones demand the same. If
    // it was empty then and holds a sensor now, the identities differ and the step is refused.
    if (!mReplacedLearnt) {
        mReplacedLearnt = true;
        mReplacedSensor = SensorUndoBase::UuidOf(replaced);
    } else if (SensorUndoBase::UuidOf(replaced) != mReplacedSensor
        && Refuse("the port holds other hardware")) {
        return;
    }
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (replaced && hub)
        hub->RememberRemovedSensor(replaced, { ports.mTo });
    MoveSensor(ports.mFrom, ports.mTo);
    ClearChannel(ports.mFrom);
    AnnounceChannel(ports.mTo);
}

void DragAnalogSensorFromToAdapterUndoCommand::undo()
{
    Ports ports;
    if (isObsolete() || !FindPorts(ports) || !CheckSensorMove(ports, true))
        return;
    // Moving back would overwrite a sensor that has since been put on the source port.
    if (ports.mFrom->GetSensor() && Refuse("the port it came from is taken"))
        return;
    // Move first, then clear: clearing first would leave no sensor to copy. The clearing also has
    // to precede StoreSensor() below, or it would wipe the adapter again.
    MoveSensor(ports.mTo, ports.mFrom);
    ClearChannel(ports.mTo);
    // Straight into the port: the adapter never left its interface, so it is neither attached again
    // nor announced.
    OrvikSensor* adapter = SensorUndoBase::FindSensor(mReplacedSensor);
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (adapter && hub) {
        hub->ForgetRemovedSensor(adapter);
        ports.mTo->StoreSensor(adapter);
    }
    AnnounceChannel(ports.mFrom);
}
