#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoPlotAreaAdapterChange.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

ZRedoUndoPlotAreaAdapterChange::ZRedoUndoPlotAreaAdapterChange(
    ZPlotArea* plotArea, const ZAdapterToken& newAdapter)
    : mPlotArea(plotArea)
    , mNewDescription(newAdapter)
{
    ZLinearAxis* axis = plotArea ? plotArea->GetIndependentAxis() : nullptr;
    ZData::IDataBundle* bundle = axis ? axis->GetBundle() : nullptr;
    if (!bundle)
        return;
    // Undo must put back what the input carries now, not merely drop the new adapter.
    ZAdapterSetting current;
    ZAdapterToken currentToken;
    if (bundle->GetInputAdapter(axis->GetBundleInput(), newAdapter.GetCategory(), current))
        currentToken = ZAdapterToken(ZAdapterToken::KindSet, newAdapter.GetCategory(), current.mReserved,
            current.mParameter1, current.mParameter2, current.mParameter3);
    const ZAdapterToken undo = ZAdapterToken::MakeUndo(newAdapter, currentToken);
    if (undo.GetKind() != ZAdapterToken::KindNone)
        mOldDescription = undo;
}

void ZRedoUndoPlotAreaAdapterChange::Apply(const ZAdapterToken& description)
{
    if (mPlotArea && mPlotArea->GetIndependentAxis())
        mPlotArea->ApplyIndependentAdapter(description);
}

void ZRedoUndoPlotAreaAdapterChange::redo()
{
    Apply(mNewDescription);
}

void ZRedoUndoPlotAreaAdapterChange::undo()
{
    Apply(mOldDescription);
}
