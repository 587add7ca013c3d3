/*
 * Takes the plot area at a fixed index out on redo and puts it back there on undo, with its graph
 * tools kept in a separate list. In between the command owns both, and the destructor deletes
 * whatever was not handed back. Each redo takes by index again, so the display must then have the
 * layout it had when the command was made.
 */
#include "CrossPlatform/graph/UndoPlotAreaRemove.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNMultiPlotAreaDisplay.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"
#include "framework/core/language/ZResourceManager.h"

UndoPlotAreaRemove::UndoPlotAreaRemove(VNLineGraph* graph, int index)
    : UndoPlotAreaRemove(graph, graph, graph, index)
{
}

UndoPlotAreaRemove::UndoPlotAreaRemove(
    VNMultiPlotAreaDisplay* display, VNSmartToolOwner* tools, QObject* displayObject, int index)
    : mDisplay(display)
    , mTools(tools)
    , mGuard(displayObject)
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
    VNMultiPlotAreaDisplay* display = Display();
    if (!display)
        return;
    mPlotArea = display->TakePlotArea(mIndex);
    if (!mPlotArea)
        return;
    mOwned = true;
    mPlotArea->SetOwner(this);
    display->ClearPlotAreaBehaviorFlags(false);
    display->PlotAreaLeft();
    // Collected once the plot area is out; undo goes the other way, inserting it before the tools
    // are applied to it.
    mDetachedTools = mTools->CollectToolList(mPlotArea);
}

void UndoPlotAreaRemove::undo()
{
    VNMultiPlotAreaDisplay* display = Display();
    if (!display)
        return;
    if (mPlotArea)
        display->InsertPlotArea(mPlotArea, mIndex);
    mOwned = false;
    display->ClearPlotAreaBehaviorFlags(false);
    display->PlotAreaReturned();
    mTools->ApplyToolList(mDetachedTools, mPlotArea);
    // The tools belong to the display again, and an emptied list keeps the destructor from
    // deleting them.
    mDetachedTools.clear();
}

void UndoPlotAreaRemove::ForgetPlotArea(ZPlotArea* plotArea)
{
    if (plotArea == mPlotArea) {
        mPlotArea = nullptr;
        mOwned = false;
    }
}
