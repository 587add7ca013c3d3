/*
 * Runs one of two undo steps, chosen by mMode. In creation mode the first redo makes the tool and
 * its bundle and connects the tool's events to the owner; in data mode the command works on a
 * sketch that is already drawn. Later redos build nothing new: they restore the data set that undo
 * deleted and reattach or detach the same tool. The destructor takes back the handlers CreateTool
 * added.
 */
#include "CrossPlatform/graphtools/CreateFreeFormPredictionDataUndoCommand.h"

#include "CrossPlatform/graphtools/VNContinuousPredictionTool.h"
#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

CreateFreeFormPredictionDataUndoCommand::CreateFreeFormPredictionDataUndoCommand(
    VNSmartToolOwner* owner, ZPlotArea* plotArea, const QFont& font)
    : PredictionDataUndoCommand(owner, plotArea, font)
{
    setText(ZResourceManager::GetString(TextId));
}

CreateFreeFormPredictionDataUndoCommand::~CreateFreeFormPredictionDataUndoCommand()
{
    if (!mSubscribedTool || !mTool || !mOwner)
        return;
    mTool->ToolBundleEvent.RemoveHandler(
        ZTwoArgDelegate(mOwner, &VNSmartToolOwner::OnContinuousPredictionFinished));
    // Mirrors the cast in CreateTool: a tool of another class never got this handler.
    if (auto* tool = qobject_cast<VNContinuousPredictionTool*>(mTool.data()))
        tool->DrawingStateChanged.RemoveHandler(
            ZTwoArgDelegate(mOwner, &VNSmartToolOwner::OnPredictionDrawingChanged));
}

void CreateFreeFormPredictionDataUndoCommand::CreateTool()
{
    if (!MakeTool(ToolKind))
        return;
    mTool->ToolBundleEvent.AddHandler(
        ZTwoArgDelegate(mOwner, &VNSmartToolOwner::OnContinuousPredictionFinished));
    auto* tool = qobject_cast<VNContinuousPredictionTool*>(mTool.data());
    if (!tool)
        return;
    // SubscribeBundle takes no argument, so the bundle has to be set before it.
    SetBundle(mOwner->CreatePredictionBundle(tool));
    SubscribeBundle();
    tool->DrawingStateChanged.AddHandler(
        ZTwoArgDelegate(mOwner, &VNSmartToolOwner::OnPredictionDrawingChanged));
}

void CreateFreeFormPredictionDataUndoCommand::redo()
{
    ZData::IDataBundle2D* bundle = GetBundle();
    if (mMode == CreationMode) {
        // The flag is cleared before CreateTool, so a creation that failed is not tried again.
        if (mFirstRedo) {
            mFirstRedo = false;
            CreateTool();
        } else if (mTool && mOwner && bundle) {
            bundle->RestorePredictionDataSet();
            mTool->ReattachToGraph();
            mOwner->SetPredictionActive(true);
        }
        return;
    }
    // The first data redo has nothing to restore and just detaches the tool; a later one must also
    // bring back the data set undo deleted.
    if (mFirstRedo) {
        mFirstRedo = false;
        if (mTool)
            mTool->DetachFromGraph();
    } else if (bundle && mOwner && mTool) {
        bundle->RestorePredictionDataSet();
        mOwner->SetPredictionActive(false);
        mTool->DetachFromGraph();
    }
}

void CreateFreeFormPredictionDataUndoCommand::undo()
{
    ZData::IDataBundle2D* bundle = GetBundle();
    if (mMode == CreationMode) {
        if (!mOwner || !mTool)
            return;
        if (bundle)
            bundle->DeletePredictionDataSet();
        mOwner->SetPredictionActive(false);
        mTool->DetachFromGraph();
        return;
    }
    if (bundle)
        bundle->DeletePredictionDataSet();
}

bool CreateFreeFormPredictionDataUndoCommand::mergeWith(const QUndoCommand* other)
{
    if (!other || other->id() != id())
        return false;
    // The equal id is what makes this cast valid, so no other command class on the stack may
    // return it.
    const auto& command = static_cast<const CreateFreeFormPredictionDataUndoCommand&>(*other);
    ZData::IDataBundle2D* bundle = GetBundle();
    // With bundle A held here, a command holding B or none is refused and stays a step of its own.
    if (bundle && command.GetBundle() != bundle)
        return false;
    TakeOver(command);
    return true;
}
