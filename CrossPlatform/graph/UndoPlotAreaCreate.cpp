#include "CrossPlatform/graph/UndoPlotAreaCreate.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "framework/core/language/ZResourceManager.h"

UndoPlotAreaCreate::UndoPlotAreaCreate(VNLineGraph* graph, int index, bool creationFlag)
    : mGraph(graph)
    , mIndex(index)
    , mCreationFlag(creationFlag)
{
    setText(ZResourceManager::GetString(11412));
}

UndoPlotAreaCreate::~UndoPlotAreaCreate()
{
    if (mOwned)
        delete mPlotArea;
}

void UndoPlotAreaCreate::redo()
{
    if (!mGraph)
        return;
    if (mPlotArea && mOwned)
        mGraph->InsertPlotArea(mPlotArea, mIndex);
    else
        mPlotArea = mGraph->CreatePlotArea(mIndex, mCreationFlag);
    mOwned = false;
    mGraph->ClearPlotAreaBehaviorFlags(false);
    if (mPlotArea)
        mGraph->PlotAreaAddedForTools(mPlotArea);
}

void UndoPlotAreaCreate::undo()
{
    if (!mGraph || !mPlotArea)
        return;
    // Only a plot area still in the graph can be taken back; one deleted meanwhile is forgotten.
    if (!mGraph->TakePlotArea(mGraph->IndexOfPlotArea(mPlotArea))) {
        mPlotArea = nullptr;
        return;
    }
    mOwned = true;
    mPlotArea->SetOwner(this);
    mGraph->ClearPlotAreaBehaviorFlags(false);
    mGraph->PlotAreaRemovedForTools(mPlotArea);
}

void UndoPlotAreaCreate::ForgetPlotArea(ZPlotArea* plotArea)
{
    if (plotArea == mPlotArea) {
        mPlotArea = nullptr;
        mOwned = false;
    }
}
