/*
 * Redo detaches the tool and then removes it from the owner, and undo runs the opposite steps in
 * opposite order, so the tool is on the list before it is reattached.
 */
#include "CrossPlatform/graphtools/VNMultiPlotAreaToolUndoRedoDeleteTool.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolOwner.h"

VNMultiPlotAreaToolUndoRedoDeleteTool::VNMultiPlotAreaToolUndoRedoDeleteTool(
    ZGraphTool* tool, ZSmartToolOwner* owner)
    : mTool(tool)
    , mOwner(owner)
{
}

void VNMultiPlotAreaToolUndoRedoDeleteTool::redo()
{
    if (!mTool || !mOwner)
        return;
    mTool->DetachFromGraph();
    mOwner->RemoveTool(mTool);
}

void VNMultiPlotAreaToolUndoRedoDeleteTool::undo()
{
    if (!mTool || !mOwner)
        return;
    mOwner->AddTool(mTool);
    mTool->ReattachToGraph();
}
