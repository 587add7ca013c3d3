#include "CrossPlatform/graph/VNUndoRedoSetLineThickness.h"

#include "CrossPlatform/graph/PlotAreaRunSettings.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int32_t DefaultThickness = 2;
}

VNUndoRedoSetLineThickness::VNUndoRedoSetLineThickness(VNPlotArea* plotArea, int32_t thickness)
    : QUndoCommand(ZResourceManager::GetString(11200))
    , mPlotArea(plotArea)
    , mThickness(thickness)
{
}

void VNUndoRedoSetLineThickness::undo()
{
    ApplyFirstRenderSetSetting(
        mPlotArea, ZDataRenderBasicProperties::KindLineThicknessSetting, DefaultThickness);
}

void VNUndoRedoSetLineThickness::redo()
{
    ApplyFirstRenderSetSetting(mPlotArea, ZDataRenderBasicProperties::KindLineThicknessSetting, mThickness);
}
