#pragma once
#include <QUndoCommand>

// The base of the steps that add, switch and remove whole interfaces; it has nothing of its own.
// Pushed by the interface chooser, the add-sensor dialog, the wireless list, the set-up display, the
// interface drawing, the set-up panel, the calibration and the code tool. Never merges. Main thread.
class HardwareUndoCommands : public QUndoCommand
{
public:
    using QUndoCommand::QUndoCommand;
};
