#include "CrossPlatform/outputs/CreateNewExpressionCommand.h"

#include "CrossPlatform/outputs/ICalculationOwner.h"

namespace {
constexpr int CreateTextWithName = 13145;
constexpr int CreateTextWithoutName = 16066;
} // namespace

CreateNewExpressionCommand::CreateNewExpressionCommand(
    ICalculationOwner* owner, VNExpressionValueMonitor* monitor)
    : UndoExpressionCommand(owner, monitor)
    , mPreviousId(FollowedId())
{
    HoldOutputUse();
    setText(TextFor(CreateTextWithName, CreateTextWithoutName));
}

void CreateNewExpressionCommand::redo()
{
    const bool first = mFirstRedo;
    mFirstRedo = false;
    ICalculationOwner* owner = Owner();
    if (!owner)
        return;
    if (first) {
        owner->CreateNewExpression(mCreatedId);
    } else if (!mCreatedId.isNull()) {
        UndeleteCalculation(mCreatedId);
        owner->SelectExpression(mCreatedId, nullptr, owner->IsExpressionState());
    }
    owner->AddUserChange();
}

void CreateNewExpressionCommand::undo()
{
    ICalculationOwner* owner = Owner();
    if (!owner)
        return;
    owner->ChooseExpression(mPreviousId);
    owner->RemoveUserChange();
    RemoveCalculation(mCreatedId);
}
