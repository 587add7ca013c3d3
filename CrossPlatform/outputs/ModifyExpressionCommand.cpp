#include "CrossPlatform/outputs/ModifyExpressionCommand.h"

#include "CrossPlatform/outputs/ICalculationOwner.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"

namespace {
constexpr int ModifyTextWithName = 13147;
constexpr int ModifyTextWithoutName = 16068;
} // namespace

ModifyExpressionCommand::ModifyExpressionCommand(
    ICalculationOwner* owner, VNExpressionValueMonitor* monitor, const QString& text)
    : UndoExpressionCommand(owner, monitor)
    , mNewText(text)
    , mOldId(FollowedId())
{
    if (ZCalcParserLib::ICalculationExpressionAccess* followed = Followed())
        mOldText = followed->GetText(0);
    ZCalcManager* manager = ZCalcManager::Instance();
    mTransaction.reset(manager ? manager->CreateTransactionInfo(ZCalcTransactionInfo::DoOrRedo)
                               : new ZCalcTransactionInfo(ZCalcTransactionInfo::DoOrRedo));
    setText(TextFor(ModifyTextWithName, ModifyTextWithoutName));
}

ModifyExpressionCommand::~ModifyExpressionCommand() = default;

void ModifyExpressionCommand::redo()
{
    const bool first = mFirstRedo;
    mFirstRedo = false;
    ICalculationOwner* owner = Owner();
    if (!owner)
        return;
    if (first) {
        owner->ApplyExpressionText(mNewText, false, QUuid(), mTransaction.get());
        mNewId = FollowedId();
        DropReplaced();
    } else {
        RedoAgain(owner);
    }
    owner->AddUserChange();
}

void ModifyExpressionCommand::undo()
{
    ICalculationOwner* owner = Owner();
    if (!owner)
        return;
    UndoToOld(owner);
    owner->RemoveUserChange();
}

void ModifyExpressionCommand::DropReplaced()
{
    // The calculator left the replaced calculation in place under its name: it goes as in every later
    // redo, or the parameter's next text would find that name taken.
    if (mOldId != mNewId && !mNewId.isNull())
        DeleteCalculation(mOldId);
}

void ModifyExpressionCommand::RedoAgain(ICalculationOwner* owner)
{
    const bool replaced = mOldId != mNewId;
    if (replaced && !mNewId.isNull())
        UndeleteCalculation(mNewId);
    mTransaction->SetKind(ZCalcTransactionInfo::DoOrRedo);
    owner->ApplyExpressionText(mNewText, true, mNewId, mTransaction.get());
    if (replaced)
        DeleteCalculation(mOldId);
}

void ModifyExpressionCommand::UndoToOld(ICalculationOwner* owner)
{
    const bool replaced = mOldId != mNewId;
    if (replaced)
        UndeleteCalculation(mOldId);
    mTransaction->SetKind(ZCalcTransactionInfo::Undo);
    owner->ApplyExpressionText(mOldText, true, mOldId, mTransaction.get());
    if (replaced)
        DeleteCalculation(mNewId);
}
