#include "CrossPlatform/graph/VNUndoRedoSetLineThickness.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "framework/core/language/ZResourceManager.h"

VNUndoRedoSetLineThickness::VNUndoRedoSetLineThickness(VNPlotArea* plotArea, int32_t thickness)
    : QUndoCommand(ZResourceManager::GetString(11200))
    , mPlotArea(plotArea)
    , mThickness(thickness)
{
}

void VNUndoRedoSetLineThickness::undo()
{
    if (mBefore)
        RestoreFirstRenderSetSetting(
            mPlotArea, ZDataRenderBasicProperties::KindLineThicknessSetting, *mBefore);
}

void VNUndoRedoSetLineThickness::redo()
{
    if (!mBefore)
        mBefore = ReadFirstRenderSetSetting(mPlotArea, ZDataRenderBasicProperties::KindLineThicknessSetting);
    ApplyFirstRenderSetSetting(mPlotArea, ZDataRenderBasicProperties::KindLineThicknessSetting, mThickness);
}
