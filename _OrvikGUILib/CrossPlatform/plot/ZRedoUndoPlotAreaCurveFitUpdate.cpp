#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoPlotAreaCurveFitUpdate.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

ZRedoUndoPlotAreaCurveFitUpdate::ZRedoUndoPlotAreaCurveFitUpdate(
    ZPlotArea* plotArea, const ZCheckListWithStateType& newSelections)
    : mPlotArea(plotArea)
    , mNewSelections(newSelections)
{
    if (plotArea)
        mOldSelections = plotArea->GetCurveFitSelections();
}

void ZRedoUndoPlotAreaCurveFitUpdate::Apply(const ZCheckListWithStateType& selections)
{
    if (!mPlotArea)
        return;
    mPlotArea->SetCurveFitSelections(selections);
    mPlotArea->SetShowCurveFits(selections.mState);
}

void ZRedoUndoPlotAreaCurveFitUpdate::redo()
{
    Apply(mNewSelections);
}

void ZRedoUndoPlotAreaCurveFitUpdate::undo()
{
    Apply(mOldSelections);
}
