/*
 * Turns an item by relative steps of 90 degrees, so no angle is stored: from 30 degrees, redo adds
 * 90 and undo takes the same 90 off. Both directions simulate after the turn.
 */
#include "CrossPlatform/circuit/UndoRotateItem.h"

#include "CrossPlatform/circuit/CircuitGraphicsItem.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "framework/core/language/ZResourceManager.h"

UndoRotateItem::UndoRotateItem(CircuitGraphicsItem* item, ICircuitDiagram* diagram)
    : QUndoCommand(ZResourceManager::GetString(13432))
    , mItem(item)
    , mDiagram(diagram)
{
}

void UndoRotateItem::redo()
{
    Turn(90);
}

void UndoRotateItem::undo()
{
    Turn(-90);
}

void UndoRotateItem::Turn(double degrees)
{
    if (!mItem || !mDiagram)
        return;
    mDiagram->ClearSelection();
    mItem->RotateBy(degrees);
    mDiagram->Simulate();
}
