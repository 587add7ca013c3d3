/*
 * Carries one created item through its whole life: the first redo makes it through the diagram and
 * records its terminal points, undo detaches it without deleting it, and later redos put that same
 * object back. mRemoved tracks whether the item is currently taken out, and the destructor reads
 * it to decide whether the item must go with the command.
 */
#include "CrossPlatform/circuit/UndoComponentItemCreate.h"

#include "CrossPlatform/circuit/CircuitGraphicsItem.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "framework/core/language/ZResourceManager.h"

UndoComponentItemCreate::UndoComponentItemCreate(ICircuitDiagram* diagram, int kind, const QPointF& position)
    : QUndoCommand(ZResourceManager::GetString(13445))
    , mDiagram(diagram)
    , mKind(kind)
    , mPosition(position)
{
}

UndoComponentItemCreate::~UndoComponentItemCreate()
{
    // An item that is still on the diagram is left alone, for example when the command is
    // destroyed after a redo.
    if (!mRemoved || !mItem)
        return;
    if (auto* component = dynamic_cast<CircuitGraphicsItem*>(mItem.data()))
        component->DeleteLabel();
    mItem->deleteLater();
}

void UndoComponentItemCreate::redo()
{
    if (!mDiagram)
        return;
    if (mFirstRedo) {
        mFirstRedo = false;
        mItem = dynamic_cast<CircuitGraphicsItem*>(mDiagram->CreateComponent(mKind, mPosition));
        // Recorded once, because later redos add the connectors back by these points.
        if (mItem)
            mTerminals = mItem->GetDiagramTerminalPoints();
    } else if (mItem) {
        // The diagram has the item again from here, so destroying the command must no longer
        // delete it.
        mRemoved = false;
        mDiagram->ClearSelection();
        mDiagram->RestoreItemNoRefresh(mItem.data());
        for (const QPointF& point : qAsConst(mTerminals))
            mDiagram->AddConnectorForComponentAt(point, mItem.data());
        if (auto* component = dynamic_cast<CircuitGraphicsItem*>(mItem.data()))
            component->RefreshLabel();
    }
    if (!mItem)
        return;
    mDiagram->ReattachItem(mItem.data());
    mDiagram->Simulate();
}

void UndoComponentItemCreate::undo()
{
    if (!mDiagram)
        return;
    if (mItem) {
        mRemoved = true;
        mDiagram->RemoveFromSelection(mItem.data());
        mItem->SetSelected(false, false);
        mDiagram->RemoveItem(mItem.data(), false);
        mItem->RemoveFromDiagram();
    }
    mDiagram->Simulate();
}
