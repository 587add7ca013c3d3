#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNCircuitDisplay;

// Plays or stops a circuit display's current-flow animation; undo puts back the state it had. Does
// nothing once the display is gone.
class UndoSetCircuitAnimationState : public QUndoCommand
{
public:
    UndoSetCircuitAnimationState(VNCircuitDisplay* display, bool play);

    void redo() override;
    void undo() override;

private:
    QPointer<VNCircuitDisplay> mDisplay;
    bool mOldState;
    bool mNewState;
};
