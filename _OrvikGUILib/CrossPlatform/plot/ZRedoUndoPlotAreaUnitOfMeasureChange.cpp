#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoPlotAreaUnitOfMeasureChange.h"

#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

ZRedoUndoPlotAreaUnitOfMeasureChange::ZRedoUndoPlotAreaUnitOfMeasureChange(
    ZPlotArea* plotArea, int newUnit, const QString& newUnitName)
    : mPlotArea(plotArea)
    , mNewUnit(newUnit)
{
    if (!plotArea)
        return;
    mOldUnit = plotArea->GetIndependentUnit();
    if (ZLinearAxis* axis = plotArea->GetIndependentAxis()) {
        mOldScaleState = axis->GetScaleValues().GetSnapshot();
        mHasScaleState = true;
    }
    setText(plotArea->ChangeIndependentAxisUnitText().arg(
        plotArea->GetIndependentSourceName(), plotArea->GetIndependentUnitName(), newUnitName));
}

void ZRedoUndoPlotAreaUnitOfMeasureChange::Apply(int unit)
{
    mPlotArea->ApplyIndependentUnit(unit);
    if (IPlotAreaOwner* owner = mPlotArea->GetOwner()) {
        owner->IndependentUnitChanged(mPlotArea, unit);
        owner->RefreshOtherGrids(mPlotArea);
    }
}

void ZRedoUndoPlotAreaUnitOfMeasureChange::redo()
{
    if (mPlotArea)
        Apply(mNewUnit);
}

void ZRedoUndoPlotAreaUnitOfMeasureChange::undo()
{
    if (!mPlotArea)
        return;
    Apply(mOldUnit);
    ZLinearAxis* axis = mPlotArea->GetIndependentAxis();
    if (axis && mHasScaleState)
        axis->SetScaleValueState(mOldScaleState);
}
