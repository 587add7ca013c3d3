/*
 * Cuts a wire in two around a newly made connector. The second wire is created by the first redo
 * and reused afterwards, while the connector is made again each time; undo leaves the joining to
 * RejoinSplitWire. Neither direction calls Simulate itself.
 */
#include "CrossPlatform/circuit/UndoInsertConnectorItemCreate.h"

#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/RejoinSplitWire.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

UndoInsertConnectorItemCreate::UndoInsertConnectorItemCreate(
    LinePathItem* wire, const QPointF& point, ICircuitDiagram* diagram)
    : QUndoCommand(ZResourceManager::GetString(13439))
    , mWire(wire)
    , mPoint(point)
    , mDiagram(diagram)
{
}

void UndoInsertConnectorItemCreate::redo()
{
    if (!mDiagram || !mWire || (!mFirstRedo && !mNewWire))
        return;
    mDiagram->ClearSelection();
    // Made anew on each redo, as the command keeps no pointer to the one from an earlier run.
    auto* inserted = new Connector(mDiagram.data(), mDiagram.data());
    inserted->SetCenter(mPoint);
    if (mFirstRedo) {
        mNewWire = new LinePathItem(mDiagram.data(), mDiagram.data());
        mFarEnd = mDiagram->SplitLine(mPoint, mWire.data(), mNewWire.data());
        mFirstRedo = false;
    } else {
        mNewWire->show();
        // Repeats the shortening for a wire that undo has joined again; the far end stored by the
        // first redo still applies.
        mWire->ResizeTo(mPoint);
    }
    Connector* far = mDiagram->FindConnectorAt(mFarEnd);
    // The far connector gains the new wire before it loses the old one, so it is not left without
    // both in between.
    mDiagram->InsertConnectorForComponent(far, mNewWire.data());
    mDiagram->RemoveConnectorForComponent(far, mWire.data());
    mDiagram->InsertConnectorForComponent(inserted, mWire.data());
    mDiagram->InsertConnectorForComponent(inserted, mNewWire.data());
    mWire->SetSelected(false, false);
    mNewWire->SetSelected(false, false);
    // Pieces of a horizontal or vertical wire share a y or an x: (40, 0) and (100, 0) pass, while
    // (40, 5) and (100, 0) are logged. The check only reports, and the redo carries on.
    if (mPoint.x() != mFarEnd.x() && mPoint.y() != mFarEnd.y())
        qDebug() << "UndoInsertConnectorItemCreate::redo"
                 << "mismatched points? mConnectorPointLoc = " << mPoint << ", mSourceLinePt = " << mFarEnd;
    mDiagram->ReattachItem(mWire.data());
    mDiagram->ReattachItem(mNewWire.data());
}

void UndoInsertConnectorItemCreate::undo()
{
    if (!mDiagram || !mWire || !mNewWire)
        return;
    mDiagram->ClearSelection();
    RejoinSplitWire(*mDiagram, *mWire, *mNewWire, mPoint, mFarEnd);
}

// Null until the first redo has run, and again if the second wire is destroyed.
LinePathItem* UndoInsertConnectorItemCreate::GetNewWire() const
{
    return mNewWire.data();
}
