/*
 * Takes a tool out of its owner and puts it back, with extra work for a VNCoordinateToolManager,
 * which must also stop and resume its subscriptions and data source events. Any other tool is just
 * removed and added. mDeleted records which side holds the tool and so decides whether the
 * destructor disposes of it.
 */
#include "CrossPlatform/graphtools/DeleteDeltaToolUndoCommand.h"

#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

#include <QGraphicsWidget>

DeleteDeltaToolUndoCommand::DeleteDeltaToolUndoCommand(
    VNSmartToolOwner* owner, ZGraphTool* tool, QGraphicsWidget* parentWidget, ZPlotArea* plotArea)
    : mOwner(owner)
    , mTool(tool)
    , mParentWidget(parentWidget)
    , mPlotArea(plotArea)
{
    if (tool)
        connect(tool, &QObject::destroyed, this, &DeleteDeltaToolUndoCommand::onToolAboutToBeDeleted);
}

DeleteDeltaToolUndoCommand::~DeleteDeltaToolUndoCommand()
{
    if (mDeleted && mTool)
        mTool->deleteLater();
}

// The tool is already being destroyed when this runs, so the pointer is only cleared and not used.
void DeleteDeltaToolUndoCommand::onToolAboutToBeDeleted()
{
    mTool = nullptr;
}

void DeleteDeltaToolUndoCommand::redo()
{
    if (!mOwner || !mTool)
        return;
    // Checked before the tool leaves the owner, so that undo knows whether to select it again.
    if (mOwner->GetCurrentTool() == mTool) {
        mOwner->SetCurrentTool(nullptr);
        mWasCurrent = true;
    }
    if (auto* manager = qobject_cast<VNCoordinateToolManager*>(mTool)) {
        // Read before SetShown hides the tool; undo passes the same record back.
        mHidden = manager->GetAnnotationsHidden();
        manager->SetDeletedByUser(true);
        manager->SetShown(false, mHidden);
        manager->ClearToolFloatingButtons();
        manager->SubscribePrimaryBundle(false);
        manager->SubscribeDeltaBundle(false);
        manager->DisconnectDataSourceEvents();
        manager->UpdateDeltaGeometry();
    }
    mOwner->RemoveTool(mTool);
    mDeleted = true;
}

void DeleteDeltaToolUndoCommand::undo()
{
    // Also needs the parent widget and plot area alive; without them the tool stays deleted.
    if (!mOwner || !mParentWidget || !mPlotArea || !mTool)
        return;
    if (auto* manager = qobject_cast<VNCoordinateToolManager*>(mTool)) {
        manager->ShowCrossHairs();
        manager->SetDeletedByUser(false);
        manager->SetShown(true, mHidden);
        manager->SubscribePrimaryBundle(true);
        manager->SubscribeDeltaBundle(true);
        manager->ConnectDataSourceEvents();
        manager->RefreshFloatingButtons();
    }
    if (mWasCurrent)
        mOwner->SetCurrentTool(mTool);
    mDeleted = false;
    mOwner->AddTool(mTool);
}
