/*
 * Splits a wire at a point, leaving the old wire on one side and a second wire on the other, then
 * hands the connectors over to match. SplitLine runs once; the far end it returns and the second
 * wire are kept for later redos and for undo, which passes them to RejoinSplitWire.
 */
#include "CrossPlatform/circuit/UndoDropComponentOnLine.h"

#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/GraphicsComponent.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/RejoinSplitWire.h"
#include "framework/core/language/ZResourceManager.h"

UndoDropComponentOnLine::UndoDropComponentOnLine(LinePathItem* wire, const QPointF& point,
    GraphicsComponent* item, bool skipSimulation, ICircuitDiagram* diagram)
    : QUndoCommand(ZResourceManager::GetString(13446))
    , mWire(wire)
    , mPoint(point)
    , mItem(item)
    , mSkipSimulation(skipSimulation)
    , mDiagram(diagram)
{
}

void UndoDropComponentOnLine::redo()
{
    // The first redo has no second wire yet; on a later one a null pointer means that wire was
    // destroyed, so there is nothing to show again.
    if (!mDiagram || !mWire || (!mFirstRedo && !mNewWire))
        return;
    if (mFirstRedo) {
        mNewWire = new LinePathItem(mDiagram.data(), mDiagram.data());
        mFarEnd = mDiagram->SplitLine(mPoint, mWire.data(), mNewWire.data());
        mFirstRedo = false;
    } else {
        mNewWire->show();
        mWire->ResizeTo(mPoint);
    }
    // Looked up by position on each redo, so the command holds no connector pointers between
    // steps.
    Connector* far = mDiagram->FindConnectorAt(mFarEnd);
    Connector* split = mDiagram->FindConnectorAt(mPoint);
    // With a split at (40, 0) and a far end at (100, 0), the connector at (100, 0) passes from the
    // old wire to the new one, and the one at (40, 0) joins both.
    mDiagram->InsertConnectorForComponent(far, mNewWire.data());
    mDiagram->RemoveConnectorForComponent(far, mWire.data());
    mDiagram->InsertConnectorForComponent(split, mWire.data());
    mDiagram->InsertConnectorForComponent(split, mNewWire.data());
    mDiagram->ReattachItem(mWire.data());
    mDiagram->ReattachItem(mNewWire.data());
    if (!mSkipSimulation)
        mDiagram->Simulate();
}

void UndoDropComponentOnLine::undo()
{
    if (!mDiagram || !mWire || !mNewWire)
        return;
    RejoinSplitWire(*mDiagram, *mWire, *mNewWire, mPoint, mFarEnd);
    mDiagram->Simulate();
}

LinePathItem* UndoDropComponentOnLine::GetNewWire() const
{
    return mNewWire.data();
}
