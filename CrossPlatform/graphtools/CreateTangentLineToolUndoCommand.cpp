/*
 * Builds a tangent line tool on the first redo, then takes the same object out of the owner's list
 * and puts it back as the user steps through the stack. Ownership passes with it through
 * mOwnsTool, which decides whether the destructor deletes the tool.
 */
#include "CrossPlatform/graphtools/CreateTangentLineToolUndoCommand.h"

#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "CrossPlatform/graphtools/VNTangentLineTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

CreateTangentLineToolUndoCommand::CreateTangentLineToolUndoCommand(
    QGraphicsWidget* parentWidget, VNSmartToolOwner* owner, ZPlotArea* plotArea, int count)
    : mOwner(owner)
    , mParentWidget(parentWidget)
    , mPlotArea(plotArea)
    , mCount(count)
{
}

CreateTangentLineToolUndoCommand::~CreateTangentLineToolUndoCommand()
{
    // The QPointer is null if something else deleted the tool first, and deleting null does
    // nothing.
    if (mOwnsTool)
        delete mTool.data();
}

VNTangentLineTool* CreateTangentLineToolUndoCommand::GetTool() const
{
    return mTool.data();
}

void CreateTangentLineToolUndoCommand::redo()
{
    if (!mParentWidget || !mOwner || !mPlotArea)
        return;
    if (mFirstRun) {
        mTool = new VNTangentLineTool(mParentWidget, mPlotArea, mOwner->GetLayerer());
        // The owner's event lists refuse a handler they hold already.
        mOwner->SubscribeTool(mTool);
        mTool->SetFont(mOwner->GetFont());
        mOwner->AddTool(mTool);
        mFirstRun = false;
    } else if (mTool) {
        mTool->SetRemoved(false);
        mOwner->AddTool(mTool);
    }
    mOwnsTool = false;
}

void CreateTangentLineToolUndoCommand::undo()
{
    if (!mTool)
        return;
    mTool->SetRemoved(true);
    // Without an owner there is no list to leave, but the command still takes the tool over.
    if (mOwner)
        mOwner->RemoveTool(mTool);
    mOwnsTool = true;
}
