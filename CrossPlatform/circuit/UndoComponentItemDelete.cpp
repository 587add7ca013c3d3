/*
 * Takes one item out of the diagram and puts the same object back, simulating after either change.
 * The terminal points are read once, in the constructor, so the command has to be made while the
 * item is still in place.
 */
#include "CrossPlatform/circuit/UndoComponentItemDelete.h"

#include "CrossPlatform/circuit/GraphicsComponent.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "framework/core/language/ZResourceManager.h"

UndoComponentItemDelete::UndoComponentItemDelete(GraphicsComponent* item, ICircuitDiagram* diagram)
    : QUndoCommand(ZResourceManager::GetString(13427))
    , mItem(item)
    , mDiagram(diagram)
{
    // A null item leaves the list empty, and redo and undo then return early.
    if (item)
        mTerminals = item->GetDiagramTerminalPoints();
}

void UndoComponentItemDelete::redo()
{
    if (!mItem || !mDiagram)
        return;
    mItem->SetHovered(false);
    mItem->SetSelected(false, false);
    mDiagram->RemoveItem(mItem.data(), false);
    mItem->RemoveFromDiagram();
    mDiagram->Simulate();
}

void UndoComponentItemDelete::undo()
{
    if (!mItem || !mDiagram)
        return;
    mItem->AddToDiagram();
    mDiagram->ClearSelection();
    for (const QPointF& point : qAsConst(mTerminals))
        mDiagram->AddConnectorForComponentAt(point, mItem.data());
    mDiagram->Simulate();
}
