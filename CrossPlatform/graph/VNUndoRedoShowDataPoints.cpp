#include "CrossPlatform/graph/VNUndoRedoShowDataPoints.h"

#include "CrossPlatform/graph/VNPlotArea.h"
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
    if (mBefore)
        RestoreFirstRenderSetSetting(mPlotArea, ZDataRenderBasicProperties::KindShowDataPoints, *mBefore);
}

void VNUndoRedoShowDataPoints::redo()
{
    if (!mBefore)
        mBefore = ReadFirstRenderSetSetting(mPlotArea, ZDataRenderBasicProperties::KindShowDataPoints);
    ApplyFirstRenderSetSetting(mPlotArea, ZDataRenderBasicProperties::KindShowDataPoints, mShown);
}
