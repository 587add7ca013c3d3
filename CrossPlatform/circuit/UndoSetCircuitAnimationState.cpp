/*
 * Sets a display's play flag to one of two stored states. The old one is read at construction
 * rather than taken as the opposite, so asking a playing display to play leaves it playing after
 * undo.
 */
#include "CrossPlatform/circuit/UndoSetCircuitAnimationState.h"

#include "CrossPlatform/circuit/VNCircuitDisplay.h"
#include "framework/core/language/ZResourceManager.h"

UndoSetCircuitAnimationState::UndoSetCircuitAnimationState(VNCircuitDisplay* display, bool play)
    : QUndoCommand(ZResourceManager::GetString(play ? 13412 : 13411))
    , mDisplay(display)
    , mOldState(display ? display->IsPlayAnimation() : !play)
    , mNewState(play)
{
}

void UndoSetCircuitAnimationState::redo()
{
    if (mDisplay)
        mDisplay->SetPlayAnimation(mNewState);
}

void UndoSetCircuitAnimationState::undo()
{
    if (mDisplay)
        mDisplay->SetPlayAnimation(mOldState);
}
