/*
 * Takes a wire out of the diagram and later adds the same object back. It stores no terminal
 * points, so undo leaves the joining of the ends to ReattachItem.
 */
#include "CrossPlatform/circuit/UndoLineItemDelete.h"

#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "framework/core/language/ZResourceManager.h"

UndoLineItemDelete::UndoLineItemDelete(ICircuitDiagram* diagram, LinePathItem* wire)
    : QUndoCommand(ZResourceManager::GetString(13436))
    , mDiagram(diagram)
    , mWire(wire)
{
}

void UndoLineItemDelete::redo()
{
    if (!mDiagram || !mWire)
        return;
    mDiagram->RemoveItem(mWire.data(), false);
    mWire->SetHovered(false);
    mWire->SetSelected(false, false);
    mWire->RemoveFromDiagram();
    mDiagram->Simulate();
}

void UndoLineItemDelete::undo()
{
    if (!mDiagram || !mWire)
        return;
    mDiagram->ClearSelection();
    // The wire has to be back in the diagram before its ends are joined.
    mWire->AddToDiagram();
    mDiagram->ReattachItem(mWire.data());
    mDiagram->Simulate();
}
