#include "CrossPlatform/graph/VNUndoRedoShowDataPoints.h"

#include "CrossPlatform/graph/PlotAreaRunSettings.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "framework/core/language/ZResourceManager.h"

VNUndoRedoShowDataPoints::VNUndoRedoShowDataPoints(VNPlotArea* plotArea, bool shown)
    : QUndoCommand(ZResourceManager::GetString(11200))
    , mPlotArea(plotArea)
    , mShown(shown)
{
}

void VNUndoRedoShowDataPoints::undo()
{
    ApplyFirstRenderSetSetting(mPlotArea, ZDataRenderBasicProperties::KindShowDataPoints, !mShown);
}

void VNUndoRedoShowDataPoints::redo()
{
    ApplyFirstRenderSetSetting(mPlotArea, ZDataRenderBasicProperties::KindShowDataPoints, mShown);
}
