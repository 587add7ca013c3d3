#pragma once
#include <QUndoCommand>

// Base of the undo commands that switch a sensor or video sensor on or off: redo sets the new state,
// undo the old one that the subclass read at construction. Main thread only.
class ZDataUndoEnableCommand : public QUndoCommand
{
public:
    ZDataUndoEnableCommand(const QString& text, bool newState);

    bool GetNewState() const { return mNewState; }
    bool GetOldState() const { return mOldState; }

    void undo() override = 0;
    void redo() override = 0;

protected:
    bool mNewState;
    bool mOldState = false;
};
