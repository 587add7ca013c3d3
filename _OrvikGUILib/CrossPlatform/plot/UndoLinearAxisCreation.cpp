/*
 * Adds the axis at its place on redo and removes whatever stands there on undo. Since undo passes
 * only the place, later moves must have been undone first, which the order of an undo stack
 * ensures.
 */
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisCreation.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

UndoLinearAxisCreation::UndoLinearAxisCreation(
    ZPlotArea* plotArea, ZLinearAxis* axis, const ZAxisUsage& where)
    : mPlotArea(plotArea)
    , mAxis(axis)
    , mWhere(where)
{
    if (plotArea)
        setText(plotArea->LinearAxisCreationText());
}

void UndoLinearAxisCreation::redo()
{
    if (!mPlotArea || !mAxis)
        return;
    mPlotArea->AddAxis(mAxis, mWhere);
    mHoldsAxis = false;
}

void UndoLinearAxisCreation::undo()
{
    if (!mPlotArea || !mAxis)
        return;
    mPlotArea->RemoveAxis(mWhere);
    mHoldsAxis = true;
}
