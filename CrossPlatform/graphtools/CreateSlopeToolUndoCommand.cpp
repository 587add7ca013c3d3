/*
 * Builds a slope tool on the first redo and afterwards moves that same object in and out of the
 * owner's list. mOwnsTool follows the moves: undo sets it, redo clears it, and the destructor
 * deletes the tool while it is set.
 */
#include "CrossPlatform/graphtools/CreateSlopeToolUndoCommand.h"

#include "CrossPlatform/graphtools/VNSlopeTool.h"
#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

CreateSlopeToolUndoCommand::CreateSlopeToolUndoCommand(
    VNSmartToolOwner* owner, QGraphicsWidget* parentWidget, ZPlotArea* plotArea, bool restoring)
    : mOwner(owner)
    , mParentWidget(parentWidget)
    , mPlotArea(plotArea)
    , mRestoring(restoring)
{
}

CreateSlopeToolUndoCommand::~CreateSlopeToolUndoCommand()
{
    if (mOwnsTool)
        delete mTool.data();
}

VNSlopeTool* CreateSlopeToolUndoCommand::GetTool() const
{
    return mTool.data();
}

void CreateSlopeToolUndoCommand::redo()
{
    // mFirstRedo stays true on this path, so a later redo can still build the tool.
    if (!mParentWidget || !mOwner || !mPlotArea)
        return;
    if (mFirstRedo) {
        mTool = new VNSlopeTool(
            mParentWidget, mPlotArea, mOwner->GetLayerer(), mOwner->GetToolCount(), mRestoring);
        // Done for a new tool only; undo does not unsubscribe, so putting it back needs no second
        // call.
        mOwner->SubscribeTool(mTool);
        mTool->SetFont(mOwner->GetFont());
        mOwner->AddTool(mTool);
        mFirstRedo = false;
    } else if (mTool) {
        mTool->SetDeleted(false);
        mOwner->AddTool(mTool);
        mTool->RefreshFloatingButtons();
    }
    mOwnsTool = false;
}

void CreateSlopeToolUndoCommand::undo()
{
    if (!mTool)
        return;
    mTool->SetDeleted(true);
    if (mOwner)
        mOwner->RemoveTool(mTool);
    mOwnsTool = true;
}
