#include "CrossPlatform/graph/ZRedoUndoDataAreaTranslate.h"

#include "CrossPlatform/graph/VNPlotArea.h"

ZRedoUndoDataAreaTranslate::ZRedoUndoDataAreaTranslate(VNPlotArea* plotArea)
    : mPlotArea(plotArea)
{
    if (!plotArea)
        return;
    mLockOriginBefore = plotArea->IsLockOrigin();
    mLockScalesBefore = plotArea->IsLockScales();
}

void ZRedoUndoDataAreaTranslate::redo()
{
    if (!mPlotArea || !mPlotArea->AnyDependentAxisTranslationLocked())
        return;
    mPlotArea->SetLockOrigin(false);
    mPlotArea->SetLockScales(false);
}

void ZRedoUndoDataAreaTranslate::undo()
{
    if (!mPlotArea)
        return;
    if (mLockOriginBefore)
        mPlotArea->SetLockOrigin(true);
    if (mLockScalesBefore)
        mPlotArea->SetLockScales(true);
}
