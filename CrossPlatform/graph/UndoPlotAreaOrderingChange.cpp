/*
 * Calls MovePlotArea with the indexes in order for redo and swapped for undo: a move from 0 to 2
 * is undone by one from 2 to 0.
 */
#include "CrossPlatform/graph/UndoPlotAreaOrderingChange.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "framework/core/language/ZResourceManager.h"

UndoPlotAreaOrderingChange::UndoPlotAreaOrderingChange(VNLineGraph* graph, int from, int to)
    : QUndoCommand(ZResourceManager::GetString(11416))
    , mGraph(graph)
    , mFrom(from)
    , mTo(to)
{
}

void UndoPlotAreaOrderingChange::undo()
{
    if (mGraph)
        mGraph->MovePlotArea(mTo, mFrom);
}

void UndoPlotAreaOrderingChange::redo()
{
    if (mGraph)
        mGraph->MovePlotArea(mFrom, mTo);
}
