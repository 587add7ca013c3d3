/*
 * Switches a plot area's independent source by token and back. The constructor records the old
 * token, name and scales, so it must run before the source changes.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoIndependentMeasurementChange.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

ZRedoUndoIndependentMeasurementChange::ZRedoUndoIndependentMeasurementChange(
    ZPlotArea* plotArea, const ZDataToken& newToken, const ZDataToken& oldToken)
    : mPlotArea(plotArea)
    , mOldToken(oldToken)
    , mNewToken(newToken)
{
    if (!plotArea)
        return;
    ZLinearAxis* axis = plotArea->GetIndependentAxis();
    // A null old token means the caller named none, so the axis's current one is used if it has a
    // bundle.
    if (oldToken == ZDataToken::Null() && axis && axis->GetBundle())
        mOldToken = axis->GetInputToken();
    mOldName = plotArea->GetIndependentSourceName();
    mScalesBefore.Take(axis);
    // Both names go into one arg call, so a "%2" inside the old name is not taken for a
    // placeholder.
    setText(plotArea->ChangeIndependentAxisText().arg(mOldName, ZRenderSet::GetDataSourceName(newToken)));
}

void ZRedoUndoIndependentMeasurementChange::redo()
{
    if (mPlotArea)
        mPlotArea->SetIndependentMeasurement(mNewToken);
}

void ZRedoUndoIndependentMeasurementChange::undo()
{
    if (!mPlotArea)
        return;
    // The source goes back first, so that the remembered scales have the last word.
    mPlotArea->SetIndependentMeasurement(mOldToken);
    mScalesBefore.GiveBack();
}
