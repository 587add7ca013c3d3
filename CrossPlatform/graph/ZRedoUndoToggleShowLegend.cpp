#include "CrossPlatform/graph/ZRedoUndoToggleShowLegend.h"

#include "CrossPlatform/graph/VNPlotArea.h"

ZRedoUndoToggleShowLegend::ZRedoUndoToggleShowLegend(VNPlotArea* plotArea, bool shownBefore)
    : mPlotArea(plotArea)
    , mShownBefore(shownBefore)
{
}

void ZRedoUndoToggleShowLegend::undo()
{
    if (mPlotArea)
        mPlotArea->SetShowLegend(mShownBefore);
}

void ZRedoUndoToggleShowLegend::redo()
{
    if (mPlotArea)
        mPlotArea->SetShowLegend(!mShownBefore);
}
