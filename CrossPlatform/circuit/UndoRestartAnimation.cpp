#include "CrossPlatform/circuit/UndoRestartAnimation.h"

#include "CrossPlatform/circuit/ICircuitDiagram.h"

UndoRestartAnimation::UndoRestartAnimation(ICircuitDiagram* diagram)
    : mDiagram(diagram)
{
}

void UndoRestartAnimation::redo()
{
    if (mDiagram)
        mDiagram->Simulate();
}
