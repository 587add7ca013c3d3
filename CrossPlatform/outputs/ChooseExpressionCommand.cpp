#include "CrossPlatform/outputs/ChooseExpressionCommand.h"

#include "CrossPlatform/outputs/ICalculationOwner.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/manager/ZCalcManager.h"

namespace {
constexpr int ChooseTextWithName = 13146;
constexpr int ChooseTextWithoutName = 16067;
} // namespace

ChooseExpressionCommand::ChooseExpressionCommand(
    ICalculationOwner* owner, VNExpressionValueMonitor* monitor, const QUuid& id)
    : UndoExpressionCommand(owner, monitor)
    , mPreviousId(FollowedId())
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcParserLib::ICalculationExpressionAccess* chosen
        = manager && !id.isNull() ? manager->GetDataSourceExpression(id) : nullptr;
    if (chosen)
        mChosenId = chosen->GetDataSourceId();
    HoldOutputUse();
    setText(TextFor(ChooseTextWithName, ChooseTextWithoutName));
}

void ChooseExpressionCommand::redo()
{
    mFirstRedo = false;
    ICalculationOwner* owner = Owner();
    if (!owner)
        return;
    owner->ChooseExpression(mChosenId);
    owner->AddUserChange();
}

void ChooseExpressionCommand::undo()
{
    ICalculationOwner* owner = Owner();
    if (!owner)
        return;
    owner->ChooseExpression(mPreviousId);
    owner->RemoveUserChange();
}
