/*
 * Makes one graph call for redo and the same call with its two places swapped for undo. The places
 * hold indexes, so undo needs the graph laid out as redo left it.
 */
#include "CrossPlatform/graph/UndoLinearAxisPlotAreaChange.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "framework/core/language/ZResourceManager.h"

UndoLinearAxisPlotAreaChange::UndoLinearAxisPlotAreaChange(
    VNLineGraph* graph, const ZAxisUsage& from, const ZAxisUsage& to)
    : QUndoCommand(ZResourceManager::GetString(11437))
    , mGraph(graph)
    , mFrom(from)
    , mTo(to)
{
}

void UndoLinearAxisPlotAreaChange::undo()
{
    if (mGraph)
        mGraph->MoveAxisBetweenPlotAreas(mTo, mFrom);
}

void UndoLinearAxisPlotAreaChange::redo()
{
    if (mGraph)
        mGraph->MoveAxisBetweenPlotAreas(mFrom, mTo);
}
