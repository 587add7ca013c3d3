/*
 * Makes a point prediction tool in creation mode and appends its first point in data mode, as
 * mMode selects. CreateTool connects the tool's events to the owner and the destructor takes them
 * back. SetFirstPoint has to come before the first data redo, which hands the stored values to the
 * bundle; from then on undo and redo delete and restore the data set instead. Both modes share the
 * tool and bundle kept by the base class.
 */
#include "CrossPlatform/graphtools/CreatePointPredictionDataUndoCommand.h"

#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZPointPredictionDrawingTool.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

CreatePointPredictionDataUndoCommand::CreatePointPredictionDataUndoCommand(
    VNSmartToolOwner* owner, ZPlotArea* plotArea, const QFont& font)
    : PredictionDataUndoCommand(owner, plotArea, font)
{
    setText(ZResourceManager::GetString(TextId));
}

CreatePointPredictionDataUndoCommand::~CreatePointPredictionDataUndoCommand()
{
    if (!mSubscribedTool || !mTool || !mOwner)
        return;
    mTool->RemovalRequested.RemoveHandler(ZOneArgDelegate(mOwner, &VNSmartToolOwner::OnToolRemovalRequested));
    mTool->ToolBundleEvent.RemoveHandler(
        ZTwoArgDelegate(mOwner, &VNSmartToolOwner::OnPointPredictionFinished));
    auto* tool = qobject_cast<ZPointPredictionDrawingTool*>(mTool.data());
    if (!tool)
        return;
    tool->DrawingStateChanged.RemoveHandler(
        ZTwoArgDelegate(mOwner, &VNSmartToolOwner::OnPredictionDrawingChanged));
    tool->PredictionDataRequested.RemoveHandler(
        ZOneArgDelegate(mOwner, &VNSmartToolOwner::OnPointPredictionBundleRequest));
    tool->FirstPointAdded.RemoveHandler(
        ZOneArgDelegate(mOwner, &VNSmartToolOwner::OnFirstPointPredictionAdded));
}

void CreatePointPredictionDataUndoCommand::SetFirstPoint(
    const QVector<ZDataValue>& x, const QVector<ZDataValue>& y)
{
    // The values are just kept here; calls after the first completed data redo have no effect.
    mX = x;
    mY = y;
}

void CreatePointPredictionDataUndoCommand::CreateTool()
{
    if (!MakeTool(ToolKind))
        return;
    // This event is reached through mTool itself, so it is connected even when the cast below
    // fails.
    mTool->ToolBundleEvent.AddHandler(ZTwoArgDelegate(mOwner, &VNSmartToolOwner::OnPointPredictionFinished));
    auto* tool = qobject_cast<ZPointPredictionDrawingTool*>(mTool.data());
    if (!tool)
        return;
    tool->DrawingStateChanged.AddHandler(
        ZTwoArgDelegate(mOwner, &VNSmartToolOwner::OnPredictionDrawingChanged));
    tool->PredictionDataRequested.AddHandler(
        ZOneArgDelegate(mOwner, &VNSmartToolOwner::OnPointPredictionBundleRequest));
    tool->FirstPointAdded.AddHandler(ZOneArgDelegate(mOwner, &VNSmartToolOwner::OnFirstPointPredictionAdded));
}

void CreatePointPredictionDataUndoCommand::redo()
{
    ZData::IDataBundle2D* bundle = GetBundle();
    // Null both when the tool is gone and when it is of another class.
    auto* tool = qobject_cast<ZPointPredictionDrawingTool*>(mTool.data());
    if (mMode == CreationMode) {
        if (mFirstRedo) {
            mFirstRedo = false;
            CreateTool();
            return;
        }
        // The tool is not reattached here; the data branch below does that.
        if (mOwner)
            mOwner->SetPredictionActive(true);
        if (tool)
            tool->SetPredictionActive(true);
        return;
    }
    if (mFirstRedo) {
        // Without a bundle the next redo is again the first.
        if (!mOwner || !bundle)
            return;
        mFirstRedo = false;
        mOwner->SetPredictionActive(true);
        // Appended once. A later redo restores the whole data set, so the point is not added
        // twice.
        bundle->AppendDataPoints(mX, mY);
        return;
    }
    if (mTool && bundle && mOwner) {
        mTool->ReattachToGraph();
        bundle->RestorePredictionDataSet();
        mOwner->SetPredictionActive(true);
    }
}

void CreatePointPredictionDataUndoCommand::undo()
{
    ZData::IDataBundle2D* bundle = GetBundle();
    // Undoing the creation leaves the bundle's data set alone; deleting it belongs to the data
    // step.
    if (mMode == CreationMode) {
        if (mTool)
            mTool->DetachFromGraph();
    } else if (mTool && bundle) {
        bundle->DeletePredictionDataSet();
        mTool->DetachFromGraph();
    }
    // Reached in both modes, even when the tool or bundle is gone, so the owner does not stay in
    // the active state.
    if (mOwner)
        mOwner->SetPredictionActive(false);
}

bool CreatePointPredictionDataUndoCommand::mergeWith(const QUndoCommand* other)
{
    if (!other || other->id() != id())
        return false;
    // Bundles are not compared here: the equal id is enough. QUndoStack deletes the other command
    // once this returns true, so its state must be taken over now.
    TakeOver(static_cast<const CreatePointPredictionDataUndoCommand&>(*other));
    return true;
}
