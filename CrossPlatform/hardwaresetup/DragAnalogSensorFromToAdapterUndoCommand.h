#pragma once
#include "CrossPlatform/hardwaresetup/DragDropSensorUndoCommandBase.h"

// Moves an analog sensor onto a port that holds an adapter sensor, which it displaces; undo moves the
// sensor back and puts the adapter on its port again without attaching or announcing it. The
// adapter is learnt at the first redo and kept meanwhile in the manager's removed-sensor store, where
// its identity finds it again.
class DragAnalogSensorFromToAdapterUndoCommand : public DragDropSensorUndoCommandBase
{
public:
    DragAnalogSensorFromToAdapterUndoCommand(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to);

    void redo() override;
    void undo() override;

private:
    bool mReplacedLearnt = false;
    // Null when the port held nothing.
    QUuid mReplacedSensor;
};
