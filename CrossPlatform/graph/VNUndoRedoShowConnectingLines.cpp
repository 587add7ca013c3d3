#include "CrossPlatform/graph/VNUndoRedoShowConnectingLines.h"

#include "CrossPlatform/graph/VNPlotArea.h"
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
    if (mBefore)
        RestoreFirstRenderSetSetting(
            mPlotArea, ZDataRenderBasicProperties::KindShowConnectingLines, *mBefore);
}

void VNUndoRedoShowConnectingLines::redo()
{
    if (!mBefore)
        mBefore = ReadFirstRenderSetSetting(mPlotArea, ZDataRenderBasicProperties::KindShowConnectingLines);
    ApplyFirstRenderSetSetting(mPlotArea, ZDataRenderBasicProperties::KindShowConnectingLines, mShown);
}
