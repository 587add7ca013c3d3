/*
 * Flips a switch through one shared call for both directions. No state is stored, so undo restores
 * the earlier one only if the switch has not changed in between.
 */
#include "CrossPlatform/circuit/UndoToggleSwitchComponent.h"

#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/SwitchSPSTGraphicsItem.h"
#include "framework/core/language/ZResourceManager.h"

// The text is picked before the first toggle, from the state the switch is about to leave; a null
// item counts as open.
UndoToggleSwitchComponent::UndoToggleSwitchComponent(SwitchSPSTGraphicsItem* item, ICircuitDiagram* diagram)
    : QUndoCommand(ZResourceManager::GetString(item && item->IsClosed() ? 13434 : 13433))
    , mItem(item)
    , mDiagram(diagram)
{
}

void UndoToggleSwitchComponent::redo()
{
    Toggle();
}

void UndoToggleSwitchComponent::undo()
{
    Toggle();
}

void UndoToggleSwitchComponent::Toggle()
{
    // The switch asks the diagram for the new run itself.
    if (mItem && mDiagram)
        mItem->Toggle();
}
