#include "CrossPlatform/outputs/ChooseAndModifyExpressionCommand.h"

#include "CrossPlatform/outputs/ICalculationOwner.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"

namespace {
constexpr int ChooseModifyTextWithName = 13147;
constexpr int ChooseModifyTextWithoutName = 16068;
} // namespace

ChooseAndModifyExpressionCommand::ChooseAndModifyExpressionCommand(
    ICalculationOwner* owner, VNExpressionValueMonitor* monitor, const QUuid& id, const QString& text)
    : UndoExpressionCommand(owner, monitor)
    , mNewText(text)
    , mPreviousId(FollowedId())
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcParserLib::ICalculationExpressionAccess* chosen
        = manager && !id.isNull() ? manager->GetDataSourceExpression(id) : nullptr;
    if (chosen) {
        mChosenId = chosen->GetDataSourceId();
        mOldText = chosen->GetText(0);
    }
    mTransaction.reset(manager ? manager->CreateTransactionInfo(ZCalcTransactionInfo::DoOrRedo)
                               : new ZCalcTransactionInfo(ZCalcTransactionInfo::DoOrRedo));
    setText(TextFor(ChooseModifyTextWithName, ChooseModifyTextWithoutName));
}

ChooseAndModifyExpressionCommand::~ChooseAndModifyExpressionCommand() = default;

void ChooseAndModifyExpressionCommand::redo()
{
    const bool first = mFirstRedo;
    mFirstRedo = false;
    ICalculationOwner* owner = Owner();
    if (!owner)
        return;
    if (first) {
        owner->ChooseExpression(mChosenId);
        owner->ApplyExpressionText(mNewText, false, QUuid(), mTransaction.get());
        mResultId = FollowedId();
        // As every later redo: a calculation the calculator replaced goes, not left under its name.
        if (mChosenId != mResultId && !mResultId.isNull())
            DeleteCalculation(mChosenId);
    } else {
        const bool replaced = mChosenId != mResultId;
        if (replaced && !mResultId.isNull())
            UndeleteCalculation(mResultId);
        mTransaction->SetKind(ZCalcTransactionInfo::DoOrRedo);
        owner->ChooseExpression(mChosenId);
        owner->ApplyExpressionText(mNewText, true, mResultId, mTransaction.get());
        if (replaced)
            DeleteCalculation(mChosenId);
    }
    owner->AddUserChange();
}

void ChooseAndModifyExpressionCommand::undo()
{
    ICalculationOwner* owner = Owner();
    if (!owner)
        return;
    const bool replaced = mChosenId != mResultId;
    if (replaced)
        UndeleteCalculation(mChosenId);
    mTransaction->SetKind(ZCalcTransactionInfo::Undo);
    owner->ApplyExpressionText(mOldText, true, mChosenId, mTransaction.get());
    if (replaced)
        DeleteCalculation(mResultId);
    owner->ChooseExpression(mPreviousId);
    owner->RemoveUserChange();
}
