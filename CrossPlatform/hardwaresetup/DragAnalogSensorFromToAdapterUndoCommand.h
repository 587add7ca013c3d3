#pragma once
#include "CrossPlatform/hardwaresetup/DragDropSensorUndoCommandBase.h"

// Moves an analog sensor onto a port that holds an adapter sensor, which it displaces; undo moves the
// sensor back and puts the adapter on its port again without attaching or announcing it. The
// adapter is learnt at the first redo.
class DragAnalogSensorFromToAdapterUndoCommand : public DragDropSensorUndoCommandBase
{
public:
    DragAnalogSensorFromToAdapterUndoCommand(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to);

    void redo() override;
    void undo() override;

private:
    Korvel::ISensor* mReplacedSensor = nullptr;
};
