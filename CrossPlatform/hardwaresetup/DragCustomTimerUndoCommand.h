#pragma once
#include "CrossPlatform/hardwaresetup/DragDropSensorUndoCommandBase.h"

// Moves the probe and every user-built timer of a port onto another port, each timer announced as
// swapped; undo moves them back.
class DragCustomTimerUndoCommand : public DragDropSensorUndoCommandBase
{
public:
    static constexpr int Text = 11941;

    DragCustomTimerUndoCommand(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to);

    void redo() override;
    void undo() override;
};
