#include "CrossPlatform/graphtools/CreateDeltaToolUndoCommand.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"
#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

#include <QtDebug>

#include <new>

CreateDeltaToolUndoCommand::CreateDeltaToolUndoCommand(VNSmartToolOwner* owner, QGraphicsWidget* parentItem,
    ZPlotArea* plotArea, bool alignmentMode, bool restoring)
    : mOwner(owner)
    , mParentItem(parentItem)
    , mPlotArea(plotArea)
    , mAlignmentMode(alignmentMode)
    , mRestoring(restoring)
{
}

CreateDeltaToolUndoCommand::~CreateDeltaToolUndoCommand()
{
    if (mUndone && mTool && !mTool->parentItem())
        delete mTool.data();
}

VNCoordinateToolManager* CreateDeltaToolUndoCommand::GetTool() const
{
    return mTool.data();
}

void CreateDeltaToolUndoCommand::redo()
{
    if (mOwner) {
        if (mFirstRedo) {
            if (mPlotArea) {
                QGraphicsWidget* parent = mPlotArea->GetDataArea();
                mTool = new (std::nothrow) VNCoordinateToolManager(
                    parent, mPlotArea, mOwner->GetLayerer(), Qt::green, mOwner->GetToolCount(), mRestoring);
                if (mTool) {
                    mTool->SetAlignmentMode(mAlignmentMode);
                    mTool->SetFont(mOwner->GetFont());
                    mOwner->SubscribeTool(mTool);
                    mOwner->AddTool(mTool);
                    if (mTool->GetFloatingButtons())
                        mTool->RefreshFloatingButtons();
                } else {
                    qDebug().noquote() << "failed to allocate memory for delta Create Tool" << Q_FUNC_INFO;
                }
            }
            mFirstRedo = false;
        } else if (mParentItem && mPlotArea && mTool) {
            mTool->SetToolVisible(true);
            mOwner->SetCurrentTool(mTool);
            mTool->ShowDeltaTool(false);
            mOwner->AddTool(mTool);
            mTool->setParentItem(mParentItem);
            mTool->UpdateDeltaGeometry();
            mTool->RefreshTexts();
            mTool->DeleteNearestMarkers();
        }
        mUndone = false;
    }
    if (mTool) {
        mTool->SubscribePrimaryBundle(true);
        mTool->SubscribeDeltaBundle(true);
        mTool->ConnectDataSourceEvents();
        mTool->RefreshFloatingButtons();
    }
}

void CreateDeltaToolUndoCommand::undo()
{
    if (!mOwner || !mTool)
        return;
    mTool->SetToolVisible(false);
    mTool->setParentItem(nullptr);
    mOwner->RemoveTool(mTool);
    if (mOwner->GetCurrentTool() == mTool)
        mOwner->SetCurrentTool(nullptr);
    mTool->UpdateDeltaGeometry();
    mTool->ClearToolFloatingButtons();
    mUndone = true;
    mTool->DeleteNearestMarkers();
    mTool->SubscribePrimaryBundle(false);
    mTool->SubscribeDeltaBundle(false);
    mTool->DisconnectDataSourceEvents();
}
