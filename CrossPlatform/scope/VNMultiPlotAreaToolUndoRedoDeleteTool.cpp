/*
 * Takes a tool out of use and brings it back, working on the graph first and on the owner's list
 * second in both directions. mExecuted follows the last step that really ran, as an early return
 * leaves it unchanged.
 */
#include "CrossPlatform/scope/VNMultiPlotAreaToolUndoRedoDeleteTool.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolOwner.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSpanMultiplePlotAreaTool.h"
#include "framework/core/language/ZResourceManager.h"

VNMultiPlotAreaToolUndoRedoDeleteTool::VNMultiPlotAreaToolUndoRedoDeleteTool(
    ZSpanMultiplePlotAreaTool* tool, ZSmartToolOwner* owner)
    : mTool(tool)
    , mOwner(owner)
{
    setText(ZResourceManager::GetString(12837));
}

void VNMultiPlotAreaToolUndoRedoDeleteTool::redo()
{
    if (!mTool || !mOwner)
        return;
    mTool->DetachFromGraph();
    mOwner->RemoveTool(mTool);
    mExecuted = true;
}

void VNMultiPlotAreaToolUndoRedoDeleteTool::undo()
{
    if (!mTool || !mOwner)
        return;
    mTool->ReattachToGraph();
    mOwner->AddTool(mTool);
    mExecuted = false;
}
