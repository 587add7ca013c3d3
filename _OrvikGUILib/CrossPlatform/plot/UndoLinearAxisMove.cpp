/*
 * Replays a move between two stored places, with undo swapping them. No axis is stored, so it must
 * still stand where the last step left it.
 */
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisMove.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

UndoLinearAxisMove::UndoLinearAxisMove(ZPlotArea* plotArea, const ZAxisUsage& from, const ZAxisUsage& to)
    : mPlotArea(plotArea)
    , mFrom(from)
    , mTo(to)
{
    if (plotArea)
        setText(plotArea->LinearAxisMoveText());
}

void UndoLinearAxisMove::redo()
{
    if (mPlotArea)
        mPlotArea->MoveAxis(mFrom, mTo);
}

void UndoLinearAxisMove::undo()
{
    if (mPlotArea)
        mPlotArea->MoveAxis(mTo, mFrom);
}
