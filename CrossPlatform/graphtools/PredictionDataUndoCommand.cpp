/*
 * Manages the two event subscriptions behind a prediction command: the owner listens to the tool's
 * removal request, and the command listens to the bundle for a deleted data set. MakeTool starts
 * the first and SubscribeBundle the second, and the destructor ends both. The bundle is looked up
 * by id at each use.
 */
#include "CrossPlatform/graphtools/PredictionDataUndoCommand.h"

#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

namespace {

ZData::IDataBundle2D* FindPredictionBundle(const QUuid& id)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataBundle* bundle = repository && !id.isNull() ? repository->FindBundle(id) : nullptr;
    return dynamic_cast<ZData::IDataBundle2D*>(bundle);
}

} // namespace

PredictionDataUndoCommand::PredictionDataUndoCommand(
    VNSmartToolOwner* owner, ZPlotArea* plotArea, const QFont& font)
    : mOwner(owner)
    , mPlotArea(plotArea)
    , mFont(font)
{
}

PredictionDataUndoCommand::~PredictionDataUndoCommand()
{
    // The bundle must not keep a handler that points to a destroyed command.
    UnsubscribeBundle();
    // The owner is held by a plain pointer, so it has to outlive a command whose tool is still
    // alive.
    if (mSubscribedTool && mTool && mOwner)
        mTool->RemovalRequested.RemoveHandler(
            ZOneArgDelegate(mOwner, &VNSmartToolOwner::OnToolRemovalRequested));
}

ZGraphTool* PredictionDataUndoCommand::MakeTool(int kind)
{
    if (!mOwner)
        return nullptr;
    mTool = mOwner->CreateToolOnPlotArea(kind, mPlotArea, QVariant::fromValue(mFont));
    if (!mTool)
        return nullptr;
    // Set only after a tool was made, so the destructor removes a handler only where this command
    // added one.
    mSubscribedTool = true;
    mTool->RemovalRequested.AddHandler(ZOneArgDelegate(mOwner, &VNSmartToolOwner::OnToolRemovalRequested));
    return mTool;
}

void PredictionDataUndoCommand::SetDataMode(ZGraphTool* tool, ZData::IDataBundle2D* bundle)
{
    // Records tool, bundle id and mode without listening to the bundle; that takes a separate
    // SubscribeBundle call.
    mTool = tool;
    SetBundle(bundle);
    mMode = DataMode;
}

ZData::IDataBundle2D* PredictionDataUndoCommand::GetBundle() const
{
    return FindPredictionBundle(mBundleId);
}

void PredictionDataUndoCommand::SetBundle(ZData::IDataBundle2D* bundle)
{
    mBundleId = bundle ? bundle->GetEUID() : QUuid();
}

void PredictionDataUndoCommand::TakeOver(const PredictionDataUndoCommand& other)
{
    mMode = other.mMode;
    mBundleId = other.mBundleId;
    // Must follow the new bundle id, because SubscribeBundle compares that id with the subscribed
    // one and moves the handler if they differ.
    SubscribeBundle();
    setText(other.text());
}

void PredictionDataUndoCommand::SubscribeBundle()
{
    // Keeps a repeated call from adding the handler twice; it also returns when both ids are null.
    if (mSubscribedBundleId == mBundleId)
        return;
    UnsubscribeBundle();
    ZData::IDataBundle2D* bundle = GetBundle();
    if (!bundle)
        return;
    bundle->InputDataSetDeleted.AddHandler(
        ZTwoArgDelegate(this, &PredictionDataUndoCommand::OnInputDataSetDeleted));
    // Stored only after the handler was added. If the bundle was not found, the id stays null and
    // a later call tries again.
    mSubscribedBundleId = mBundleId;
}

void PredictionDataUndoCommand::UnsubscribeBundle()
{
    // Uses the subscribed id, since mBundleId may already name the next bundle, as it does in
    // TakeOver.
    ZData::IDataBundle2D* bundle = FindPredictionBundle(mSubscribedBundleId);
    mSubscribedBundleId = QUuid();
    if (bundle)
        bundle->InputDataSetDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &PredictionDataUndoCommand::OnInputDataSetDeleted));
}

void PredictionDataUndoCommand::OnInputDataSetDeleted(
    ZData::IDataBundle&, ZData::ZInputDataSetDeletedEventArgs&)
{
    // The tool may be gone before its data, in which case the guarded pointer is null and the
    // event is ignored.
    if (mTool)
        mTool->DetachFromGraph();
}
