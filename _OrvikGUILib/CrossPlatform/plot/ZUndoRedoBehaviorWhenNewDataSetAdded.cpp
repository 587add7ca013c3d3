/*
 * Sets the new value on the plot area in redo and the old one in undo; pushing the command runs
 * redo, so the change happens then, not in the constructor.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZUndoRedoBehaviorWhenNewDataSetAdded.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

ZUndoRedoBehaviorWhenNewDataSetAdded::ZUndoRedoBehaviorWhenNewDataSetAdded(
    ZPlotArea* plotArea, int newValue, int oldValue)
    : mPlotArea(plotArea)
    , mNewValue(newValue)
    , mOldValue(oldValue)
{
}

void ZUndoRedoBehaviorWhenNewDataSetAdded::redo()
{
    if (mPlotArea)
        mPlotArea->SetBehaviorWhenNewDataSetAdded(mNewValue);
}

void ZUndoRedoBehaviorWhenNewDataSetAdded::undo()
{
    if (mPlotArea)
        mPlotArea->SetBehaviorWhenNewDataSetAdded(mOldValue);
}
