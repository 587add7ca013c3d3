/*
 * Applies mOn on redo and its opposite on undo; the earlier state is not stored, so the command
 * fits only a real change.
 */
#include "CrossPlatform/graph/UndoSmoothingState.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "framework/core/language/ZResourceManager.h"

UndoSmoothingState::UndoSmoothingState(VNLineGraph* graph, bool on)
    : QUndoCommand(ZResourceManager::GetString(on ? 11405 : 11406))
    , mGraph(graph)
    , mOn(on)
{
}

void UndoSmoothingState::undo()
{
    if (mGraph)
        mGraph->ApplySmoothingState(!mOn);
}

void UndoSmoothingState::redo()
{
    if (mGraph)
        mGraph->ApplySmoothingState(mOn);
}
