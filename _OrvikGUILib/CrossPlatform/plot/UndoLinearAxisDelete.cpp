/*
 * Finds the axis by its place on redo and keeps what RemoveAxis returns, so mAxis is null until
 * the first redo. Undo adds that same axis back before showing it, and does nothing if it has
 * gone.
 */
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisDelete.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

UndoLinearAxisDelete::UndoLinearAxisDelete(ZPlotArea* plotArea, const ZAxisUsage& where)
    : mPlotArea(plotArea)
    , mWhere(where)
{
    if (plotArea)
        setText(plotArea->LinearAxisDeletionText());
}

void UndoLinearAxisDelete::redo()
{
    if (!mPlotArea)
        return;
    mAxis = mPlotArea->RemoveAxis(mWhere);
    if (mAxis)
        mAxis->setVisible(false);
    mHoldsAxis = true;
}

void UndoLinearAxisDelete::undo()
{
    if (!mPlotArea || !mAxis)
        return;
    mPlotArea->AddAxis(mAxis, mWhere);
    mAxis->setVisible(true);
    mHoldsAxis = false;
}
