/*
 * Adds a plot area on redo and takes it out on undo, passing one object back and forth between the
 * display and the command. mOwned tells which side holds it, and the destructor deletes it only
 * while the command does. Since the same object returns, later commands that point to it still
 * match after undo and redo.
 */
#include "CrossPlatform/graph/UndoPlotAreaCreate.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNMultiPlotAreaDisplay.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "framework/core/language/ZResourceManager.h"

UndoPlotAreaCreate::UndoPlotAreaCreate(VNLineGraph* graph, int index, bool creationFlag)
    : UndoPlotAreaCreate(graph, graph, index, creationFlag)
{
}

UndoPlotAreaCreate::UndoPlotAreaCreate(
    VNMultiPlotAreaDisplay* display, QObject* displayObject, int index, bool creationFlag)
    : mDisplay(display)
    , mGuard(displayObject)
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
    VNMultiPlotAreaDisplay* display = Display();
    if (!display)
        return;
    // The first redo has nothing to put back and makes a plot area, as does a redo after an undo
    // that found it gone.
    if (mPlotArea && mOwned)
        display->InsertPlotArea(mPlotArea, mIndex);
    else
        mPlotArea = display->CreatePlotArea(mIndex, mCreationFlag);
    mOwned = false;
    display->ClearPlotAreaBehaviorFlags(false);
    if (mPlotArea)
        display->PlotAreaAddedForTools(mPlotArea);
}

void UndoPlotAreaCreate::undo()
{
    VNMultiPlotAreaDisplay* display = Display();
    if (!display || !mPlotArea)
        return;
    // Only a plot area still in the graph can be taken back; one deleted meanwhile is forgotten.
    if (!display->TakePlotArea(display->IndexOfPlotArea(mPlotArea))) {
        mPlotArea = nullptr;
        return;
    }
    mOwned = true;
    mPlotArea->SetOwner(this);
    display->ClearPlotAreaBehaviorFlags(false);
    display->PlotAreaRemovedForTools(mPlotArea);
}

void UndoPlotAreaCreate::ForgetPlotArea(ZPlotArea* plotArea)
{
    // Clearing both fields keeps the destructor from deleting the plot area a second time.
    if (plotArea == mPlotArea) {
        mPlotArea = nullptr;
        mOwned = false;
    }
}
