#include "CrossPlatform/graph/VNUndoRedoShowAllCurveFitsButtonState.h"

#include "CrossPlatform/graph/VNLineGraph.h"

VNUndoRedoShowAllCurveFitsButtonState::VNUndoRedoShowAllCurveFitsButtonState(
    VNLineGraph* graph, bool newState, bool oldState)
    : mGraph(graph)
    , mNewState(newState)
    , mOldState(oldState)
{
}

void VNUndoRedoShowAllCurveFitsButtonState::undo()
{
    if (mGraph)
        mGraph->SetShowAllCurveFits(mOldState);
}

void VNUndoRedoShowAllCurveFitsButtonState::redo()
{
    if (mGraph)
        mGraph->SetShowAllCurveFits(mNewState);
}
