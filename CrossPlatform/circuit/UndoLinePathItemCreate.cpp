/*
 * Shows an already drawn wire on the first redo, then alternates between withdrawing and restoring
 * that same object. Simulate comes last in both directions, once the connectors are settled.
 */
#include "CrossPlatform/circuit/UndoLinePathItemCreate.h"

#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "framework/core/language/ZResourceManager.h"

// Notes the wire's orientation as it is now, or 0 for a null wire, so that a later redo can set it
// again after restoring.
UndoLinePathItemCreate::UndoLinePathItemCreate(
    LinePathItem* wire, const QPointF& start, const QPointF& end, ICircuitDiagram* diagram)
    : QUndoCommand(ZResourceManager::GetString(13448))
    , mWire(wire)
    , mDiagram(diagram)
    , mOrientation(wire ? wire->GetOrientation() : 0)
    , mStart(start)
    , mEnd(end)
{
}

void UndoLinePathItemCreate::redo()
{
    if (!mDiagram || !mWire)
        return;
    mDiagram->ClearSelection();
    // Nothing has been withdrawn yet on the first run, so there is nothing to restore.
    if (mFirstRedo) {
        mWire->show();
        mFirstRedo = false;
    } else {
        mDiagram->RestoreItem(mWire.data());
        mWire->SetOrientation(mOrientation);
    }
    mDiagram->ReattachItem(mWire.data());
    mDiagram->Simulate();
}

void UndoLinePathItemCreate::undo()
{
    if (!mDiagram || !mWire)
        return;
    mDiagram->ClearSelection();
    mDiagram->WithdrawItem(mWire.data());
    // Withdrawing leaves the marks as they were: the connector the wire started from is loose again.
    mDiagram->RefreshConnectorMarks();
    mDiagram->Simulate();
}
