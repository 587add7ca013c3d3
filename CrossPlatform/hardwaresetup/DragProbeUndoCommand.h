#pragma once
#include "CrossPlatform/hardwaresetup/DragDropSensorUndoCommandBase.h"

// Moves the probe chosen for a port (a timing probe or the like, without a sensor of its own) onto
// another port; undo moves it back.
class DragProbeUndoCommand : public DragDropSensorUndoCommandBase
{
public:
    DragProbeUndoCommand(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to);

    void redo() override;
    void undo() override;

private:
    static void MoveProbe(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to);
};
