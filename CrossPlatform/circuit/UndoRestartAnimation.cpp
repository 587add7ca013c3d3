/*
 * Calls Simulate on each redo, including the one QUndoStack runs when the command is pushed.
 */
#include "CrossPlatform/circuit/UndoRestartAnimation.h"

#include "CrossPlatform/circuit/ICircuitDiagram.h"

UndoRestartAnimation::UndoRestartAnimation(ICircuitDiagram* diagram, const QString& text)
    : QUndoCommand(text)
    , mDiagram(diagram)
{
}

void UndoRestartAnimation::redo()
{
    if (mDiagram)
        mDiagram->Simulate();
}
