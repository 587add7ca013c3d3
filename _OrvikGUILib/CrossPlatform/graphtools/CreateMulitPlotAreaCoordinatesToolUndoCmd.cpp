/*
 * Makes a tool once and then moves that same object in and out of the owner and the graph. The
 * item's parent doubles as the ownership mark: undo clears it, redo restores it, and the
 * destructor deletes only a tool without one.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/CreateMulitPlotAreaCoordinatesToolUndoCmd.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolOwner.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSpanMultiplePlotAreaTool.h"
#include "framework/core/events/ZOneArgDelegate.h"

CreateMulitPlotAreaCoordinatesToolUndoCmd::CreateMulitPlotAreaCoordinatesToolUndoCmd(
    ZSmartToolOwner* owner, const QList<ZPlotArea*>& plotAreas)
    : mOwner(owner)
    , mPlotAreas(plotAreas)
{
}

CreateMulitPlotAreaCoordinatesToolUndoCmd::~CreateMulitPlotAreaCoordinatesToolUndoCmd()
{
    // Off its parent, the tool was last undone and belongs to nobody but this command.
    if (mTool && !mTool->parentItem())
        delete mTool.data();
}

void CreateMulitPlotAreaCoordinatesToolUndoCmd::redo()
{
    if (!mOwner)
        return;
    if (mFirstRun) {
        // Cleared before creation, so when the owner gives no tool, later redos do not try again.
        mFirstRun = false;
        mTool = dynamic_cast<ZSpanMultiplePlotAreaTool*>(mOwner->CreateTool(ToolKind, mPlotAreas));
        if (!mTool)
            return;
        // Connected once only; the object survives undo, and connecting again on redo would add
        // second handlers.
        mTool->ToolFocusChanged.AddHandler(ZOneArgDelegate(mOwner, &ZSmartToolOwner::OnToolFocusChanged));
        mTool->RemovalRequested.AddHandler(ZOneArgDelegate(mOwner, &ZSmartToolOwner::OnToolRemovalRequested));
        mTool->SetFont(mOwner->GetFont());
        // Remembered because undo clears the parent and redo needs it back.
        mParentItem = mTool->parentItem();
    } else {
        if (!mTool)
            return;
        // Reverses the removal done by undo; the first run makes no such call.
        mOwner->AddTool(mTool);
        mOwner->SetCurrentTool(mTool);
        mTool->ReattachToGraph();
        mTool->setParentItem(mParentItem);
    }
    if (ZSmartToolBox* handle = mTool->GetHandle()) {
        handle->setFocus(Qt::OtherFocusReason);
        handle->SetFocused(true);
    }
}

void CreateMulitPlotAreaCoordinatesToolUndoCmd::undo()
{
    if (!mOwner || !mTool)
        return;
    mTool->DetachFromGraph();
    mOwner->RemoveTool(mTool);
    mTool->setParentItem(nullptr);
}
