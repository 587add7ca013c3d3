#include "CrossPlatform/graph/UndoPlotAreaRemove.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"
#include "framework/core/language/ZResourceManager.h"

UndoPlotAreaRemove::UndoPlotAreaRemove(VNLineGraph* graph, int index)
    : mGraph(graph)
    , mIndex(index)
{
    setText(ZResourceManager::GetString(11417));
}

UndoPlotAreaRemove::~UndoPlotAreaRemove()
{
    qDeleteAll(mDetachedTools);
    if (mOwned)
        delete mPlotArea;
}

void UndoPlotAreaRemove::redo()
{
    if (!mGraph)
        return;
    mPlotArea = mGraph->TakePlotArea(mIndex);
    if (!mPlotArea)
        return;
    mOwned = true;
    mPlotArea->SetOwner(this);
    mGraph->ClearPlotAreaBehaviorFlags(false);
    mGraph->PlotAreaLeft();
    mDetachedTools = mGraph->CollectToolList(mPlotArea);
}

void UndoPlotAreaRemove::undo()
{
    if (!mGraph)
        return;
    if (mPlotArea)
        mGraph->InsertPlotArea(mPlotArea, mIndex);
    mOwned = false;
    mGraph->ClearPlotAreaBehaviorFlags(false);
    mGraph->PlotAreaReturned();
    mGraph->ApplyToolList(mDetachedTools, mPlotArea);
    mDetachedTools.clear();
}

void UndoPlotAreaRemove::ForgetPlotArea(ZPlotArea* plotArea)
{
    if (plotArea == mPlotArea) {
        mPlotArea = nullptr;
        mOwned = false;
    }
}
