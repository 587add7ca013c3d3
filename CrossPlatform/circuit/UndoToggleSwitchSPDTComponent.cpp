/*
 * Changes a switch either by toggling it or by setting a given state, and undoes both ways by
 * setting the state recorded beforehand.
 */
#include "CrossPlatform/circuit/UndoToggleSwitchSPDTComponent.h"

#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/SwitchSPDTGraphicsItem.h"
#include "framework/core/language/ZResourceManager.h"

UndoToggleSwitchSPDTComponent::UndoToggleSwitchSPDTComponent(
    SwitchSPDTGraphicsItem* item, bool toggle, int state, ICircuitDiagram* diagram)
    : QUndoCommand(ZResourceManager::GetString(state != 0 ? 13433 : 13434))
    , mItem(item)
    , mDiagram(diagram)
    , mToggle(toggle)
    , mNewState(state)
{
}

void UndoToggleSwitchSPDTComponent::redo()
{
    if (!mItem || !mDiagram)
        return;
    // Recorded just before the first change rather than in the constructor; later redos keep that
    // value.
    if (mFirstRedo) {
        mOldState = mItem->GetState();
        mFirstRedo = false;
    }
    // When toggling, the state given to the constructor only chooses the command's text.
    if (mToggle)
        mItem->ToggleState();
    else
        mItem->SetState(mNewState);
}

void UndoToggleSwitchSPDTComponent::undo()
{
    if (mItem && mDiagram)
        mItem->SetState(mOldState);
}
