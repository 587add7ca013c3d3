#include "_OrvikGUILib/CrossPlatform/plot/UndoRedoLockAxisScaling.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

UndoRedoLockAxisScaling::UndoRedoLockAxisScaling(ZPlotArea* plotArea, ZLinearAxis* axis, bool newLock,
    bool plotAreaOriginLocked, bool plotAreaScalesLocked)
    : mPlotArea(plotArea)
    , mAxis(axis)
    , mPlotAreaOriginLocked(plotAreaOriginLocked)
    , mPlotAreaScalesLocked(plotAreaScalesLocked)
    , mNewLock(newLock)
{
}

void UndoRedoLockAxisScaling::redo()
{
    if (mAxis)
        mAxis->SetScalingLocked(mNewLock);
}

void UndoRedoLockAxisScaling::undo()
{
    if (mAxis)
        mAxis->SetScalingLocked(!mNewLock);
    // The plot area's origin and scales locks are put back here once plot areas adopt axes.
    Q_UNUSED(mPlotArea);
    Q_UNUSED(mPlotAreaOriginLocked);
    Q_UNUSED(mPlotAreaScalesLocked);
}
