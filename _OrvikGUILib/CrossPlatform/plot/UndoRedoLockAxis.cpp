#include "_OrvikGUILib/CrossPlatform/plot/UndoRedoLockAxis.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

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
    // The plot area's origin and scales locks are put back here once plot areas keep them.
    Q_UNUSED(mPlotArea);
    Q_UNUSED(mPlotAreaOriginLocked);
    Q_UNUSED(mPlotAreaScalesLocked);
}
