/*
 * Places one item at either of two absolute positions through the shared MoveTo. The first redo
 * skips only setPos; the geometry update, the reattaching and the simulation still run.
 */
#include "CrossPlatform/circuit/UndoComponentItemMove.h"

#include "CrossPlatform/circuit/GraphicsComponent.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "framework/core/language/ZResourceManager.h"

UndoComponentItemMove::UndoComponentItemMove(
    GraphicsComponent* item, const QPointF& oldPosition, const QPointF& newPosition, ICircuitDiagram* diagram)
    : QUndoCommand(ZResourceManager::GetString(13446))
    , mItem(item)
    , mOldPosition(oldPosition)
    , mNewPosition(newPosition)
    , mDiagram(diagram)
{
}

void UndoComponentItemMove::redo()
{
    MoveTo(mNewPosition, !mFirstRedo);
    // Later redos follow an undo that moved the item back, so they have to set the position
    // themselves.
    mFirstRedo = false;
}

void UndoComponentItemMove::undo()
{
    MoveTo(mOldPosition, true);
}

void UndoComponentItemMove::MoveTo(const QPointF& position, bool move)
{
    if (!mDiagram || !mItem)
        return;
    mDiagram->ClearSelection();
    if (move)
        mItem->setPos(position);
    // Follows setPos, so that the update and the reattaching work from the new position.
    mDiagram->UpdateItemGeometry(mItem.data());
    mDiagram->ReattachItem(mItem.data());
    mDiagram->Simulate();
}
