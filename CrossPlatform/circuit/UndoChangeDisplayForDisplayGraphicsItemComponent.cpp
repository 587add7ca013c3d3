/*
 * Swaps an item's display type by passing the same two stored types to ChangeDisplay in opposite
 * order; the QPointer turns both directions into no-ops once the item is destroyed.
 */
#include "CrossPlatform/circuit/UndoChangeDisplayForDisplayGraphicsItemComponent.h"

#include "CrossPlatform/circuit/DisplayGraphicsItem.h"

UndoChangeDisplayForDisplayGraphicsItemComponent::UndoChangeDisplayForDisplayGraphicsItemComponent(
    DisplayGraphicsItem* item, int oldType, int newType)
    : mItem(item)
    , mOldType(oldType)
    , mNewType(newType)
{
}

void UndoChangeDisplayForDisplayGraphicsItemComponent::redo()
{
    if (mItem)
        mItem->ChangeDisplay(mOldType, mNewType);
}

void UndoChangeDisplayForDisplayGraphicsItemComponent::undo()
{
    if (mItem)
        mItem->ChangeDisplay(mNewType, mOldType);
}
