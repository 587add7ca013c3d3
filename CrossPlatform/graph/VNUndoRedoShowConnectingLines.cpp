#include "CrossPlatform/graph/VNUndoRedoShowConnectingLines.h"

#include "CrossPlatform/graph/PlotAreaRunSettings.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "framework/core/language/ZResourceManager.h"

VNUndoRedoShowConnectingLines::VNUndoRedoShowConnectingLines(VNPlotArea* plotArea, bool shown)
    : QUndoCommand(ZResourceManager::GetString(11212))
    , mPlotArea(plotArea)
    , mShown(shown)
{
}

void VNUndoRedoShowConnectingLines::undo()
{
    ApplyFirstRenderSetSetting(mPlotArea, ZDataRenderBasicProperties::KindShowConnectingLines, !mShown);
}

void VNUndoRedoShowConnectingLines::redo()
{
    ApplyFirstRenderSetSetting(mPlotArea, ZDataRenderBasicProperties::KindShowConnectingLines, mShown);
}
