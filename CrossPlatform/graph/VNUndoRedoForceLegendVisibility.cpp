#include "CrossPlatform/graph/VNUndoRedoForceLegendVisibility.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "framework/core/language/ZResourceManager.h"

VNUndoRedoForceLegendVisibility::VNUndoRedoForceLegendVisibility(VNPlotArea* plotArea, bool shown)
    : QUndoCommand(ZResourceManager::GetString(11250))
    , mPlotArea(plotArea)
    , mShown(shown)
{
}

void VNUndoRedoForceLegendVisibility::undo()
{
    if (mPlotArea)
        mPlotArea->SetShowLegend(!mShown);
}

void VNUndoRedoForceLegendVisibility::redo()
{
    if (!mPlotArea)
        return;
    // Chosen now: the pane's first showing keeps it instead of taking the setting.
    if (mPlotArea->IsFirstShowPending())
        mPlotArea->SetFirstShowPending(false);
    mPlotArea->SetShowLegend(mShown);
}
