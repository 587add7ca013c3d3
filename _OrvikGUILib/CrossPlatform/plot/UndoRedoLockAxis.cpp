/*
 * Calls the lock setter chosen by the derived class through a member pointer, with the new value
 * on redo and its opposite on undo.
 */
#include "_OrvikGUILib/CrossPlatform/plot/UndoRedoLockAxis.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

UndoRedoLockAxis::UndoRedoLockAxis(LockSetter setter, ZPlotArea* plotArea, ZLinearAxis* axis, bool newLock,
    bool plotAreaOriginLocked, bool plotAreaScalesLocked)
    : mSetter(setter)
    , mPlotArea(plotArea)
    , mAxis(axis)
    , mPlotAreaOriginLocked(plotAreaOriginLocked)
    , mPlotAreaScalesLocked(plotAreaScalesLocked)
    , mNewLock(newLock)
{
}

void UndoRedoLockAxis::redo()
{
    if (mAxis)
        (mAxis.data()->*mSetter)(mNewLock);
}

void UndoRedoLockAxis::undo()
{
    if (mAxis)
        (mAxis.data()->*mSetter)(!mNewLock);
    // These values come from the creator, which must read them before the axis's lock is switched.
    if (mPlotArea) {
        mPlotArea->SetLockOrigin(mPlotAreaOriginLocked);
        mPlotArea->SetLockScales(mPlotAreaScalesLocked);
    }
}
