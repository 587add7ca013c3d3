/*
 * Switches a wire between two stored segments through the shared Apply. The new segment is read
 * from the wire in the constructor, so the command must be made after the resize.
 */
#include "CrossPlatform/circuit/UndoLinePathResize.h"

#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "framework/core/language/ZResourceManager.h"

UndoLinePathResize::UndoLinePathResize(LinePathItem* wire, const QLineF& oldSegment, ICircuitDiagram* diagram)
    : QUndoCommand(ZResourceManager::GetString(13449))
    , mWire(wire)
    , mOldSegment(oldSegment)
    , mNewSegment(wire ? wire->GetSegment() : QLineF())
    , mDiagram(diagram)
{
}

void UndoLinePathResize::redo()
{
    Apply(mFirstRedo ? nullptr : &mNewSegment);
    mFirstRedo = false;
}

void UndoLinePathResize::undo()
{
    Apply(&mOldSegment);
}

void UndoLinePathResize::Apply(const QLineF* segment)
{
    if (!mDiagram || !mWire)
        return;
    mDiagram->ClearSelection();
    // The wire is detached before its ends change, and EnsureItemConnectors pairs it again at the
    // final ends. A null segment keeps the ends as they are.
    mDiagram->DetachItem(mWire.data());
    if (segment)
        mWire->SetEndsQuiet(segment->p1(), segment->p2());
    mDiagram->EnsureItemConnectors(mWire.data());
    mDiagram->Simulate();
}
