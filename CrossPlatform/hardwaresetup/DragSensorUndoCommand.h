#pragma once
#include "CrossPlatform/hardwaresetup/DragDropSensorUndoCommandBase.h"

// Moves a sensor that occupies one port onto a free port of the same interface; undo moves it back.
class DragSensorUndoCommand : public DragDropSensorUndoCommandBase
{
public:
    DragSensorUndoCommand(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to);

    void redo() override;
    void undo() override;
};
