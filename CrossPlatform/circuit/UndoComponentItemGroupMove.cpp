/*
 * Shifts a set of items by the difference between two positions, so their layout relative to each
 * other is kept. Redo and undo share MoveBy, which also reattaches, selects and simulates when
 * nothing has to move.
 */
#include "CrossPlatform/circuit/UndoComponentItemGroupMove.h"

#include "CrossPlatform/circuit/GraphicsComponent.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "framework/core/language/ZResourceManager.h"

UndoComponentItemGroupMove::UndoComponentItemGroupMove(const QList<GraphicsComponent*>& items,
    const QPointF& oldPosition, const QPointF& newPosition, ICircuitDiagram* diagram, bool firstRedo)
    : QUndoCommand(ZResourceManager::GetString(13447))
    , mOldPosition(oldPosition)
    , mNewPosition(newPosition)
    , mDiagram(diagram)
    , mFirstRedo(firstRedo)
{
    for (GraphicsComponent* item : items)
        mItems.append(item);
}

void UndoComponentItemGroupMove::redo()
{
    // Moving from (10, 10) to (30, 50) gives the offset (20, 40), and undo passes (-20, -40).
    MoveBy(mNewPosition - mOldPosition, !mFirstRedo);
    mFirstRedo = false;
}

void UndoComponentItemGroupMove::undo()
{
    MoveBy(mOldPosition - mNewPosition, true);
}

void UndoComponentItemGroupMove::MoveBy(const QPointF& offset, bool move)
{
    if (!mDiagram)
        return;
    mDiagram->ClearSelection();
    QList<GraphicsComponent*> items;
    for (const QPointer<GraphicsComponent>& item : qAsConst(mItems)) {
        if (!item)
            continue;
        // Collected before the move check, because the calls after the loop need the surviving
        // items on the first redo too.
        items.append(item.data());
        if (!move)
            continue;
        // The item's own position handling would snap and re-attach it on its own.
        item->SetPositionHandlingSuppressed(true);
        item->setPos(item->pos() + offset);
        item->SetPositionHandlingSuppressed(false);
    }
    // Runs after the loop, once each item has its final position, so none is joined to a neighbour
    // that has yet to move.
    mDiagram->ReattachItems(items);
    mDiagram->RefreshDiagram();
    mDiagram->SelectItems(items, true);
    mDiagram->Simulate();
}
