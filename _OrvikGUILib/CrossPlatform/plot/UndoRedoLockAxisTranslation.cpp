#include "_OrvikGUILib/CrossPlatform/plot/UndoRedoLockAxisTranslation.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

UndoRedoLockAxisTranslation::UndoRedoLockAxisTranslation(ZPlotArea* plotArea, ZLinearAxis* axis, bool newLock,
    bool plotAreaOriginLocked, bool plotAreaScalesLocked)
    : mPlotArea(plotArea)
    , mAxis(axis)
    , mPlotAreaOriginLocked(plotAreaOriginLocked)
    , mPlotAreaScalesLocked(plotAreaScalesLocked)
    , mNewLock(newLock)
{
}

void UndoRedoLockAxisTranslation::redo()
{
    if (mAxis)
        mAxis->SetTranslationLocked(mNewLock);
}

void UndoRedoLockAxisTranslation::undo()
{
    if (mAxis)
        mAxis->SetTranslationLocked(!mNewLock);
    // The plot area's origin and scales locks are put back here once plot areas adopt axes.
    Q_UNUSED(mPlotArea);
    Q_UNUSED(mPlotAreaOriginLocked);
    Q_UNUSED(mPlotAreaScalesLocked);
}
