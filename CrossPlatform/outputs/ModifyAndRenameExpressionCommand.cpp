/*
 * Changes a calculation's formula and its name as one undoable step. The first redo finds out
 * which calculation results; later redos and undos either rename that same calculation or, if the
 * identifier changed, leave the exchange to the base class.
 */
#include "CrossPlatform/outputs/ModifyAndRenameExpressionCommand.h"

#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "CrossPlatform/calculatorui/editors/CalculatorCommand.h"
#include "CrossPlatform/outputs/ICalculationOwner.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"

ModifyAndRenameExpressionCommand::ModifyAndRenameExpressionCommand(
    ICalculationOwner* owner, VNExpressionValueMonitor* monitor, const QString& text, const QString& newName)
    : ModifyExpressionCommand(owner, monitor, text)
    , mOldName(CalculatorCommand::LongNameOf(mOldId))
    , mNewName(newName)
{
}

void ModifyAndRenameExpressionCommand::redo()
{
    const bool first = mFirstRedo;
    mFirstRedo = false;
    ICalculationOwner* owner = Owner();
    if (!owner)
        return;
    if (first) {
        // The formula goes in under the old name, so that the calculation stays the same one; the
        // source takes the new name afterwards.
        QString applied = mNewText;
        if (!mOldName.isEmpty())
            ReplaceAssignedName(mOldName, mNewName, mNewText, applied);
        mTransaction->SetKind(ZCalcTransactionInfo::DoOrRedo);
        owner->ApplyExpressionText(applied, false, mNewId, mTransaction.get());
        if (Followed()) {
            // The identifier is taken over before the rename, which must act on the calculation
            // that now holds the formula.
            mNewId = FollowedId();
            RenameCalculation(mNewId, mNewName);
            DropReplaced();
        }
    } else if (mOldId == mNewId) {
        mTransaction->SetKind(ZCalcTransactionInfo::DoOrRedo);
        // The new text already uses the new name, so the rename comes first here.
        RenameCalculation(mNewId, mNewName);
        owner->ApplyExpressionText(mNewText, true, mNewId, mTransaction.get());
    } else {
        RedoAgain(owner);
    }
    owner->AddUserChange();
}

void ModifyAndRenameExpressionCommand::undo()
{
    ICalculationOwner* owner = Owner();
    if (!owner)
        return;
    if (mOldId == mNewId) {
        mTransaction->SetKind(ZCalcTransactionInfo::Undo);
        // Likewise the old name returns before the old text that uses it.
        RenameCalculation(mNewId, mOldName);
        owner->ApplyExpressionText(mOldText, true, mOldId, mTransaction.get());
    } else {
        UndoToOld(owner);
    }
    // Balances the AddUserChange of redo.
    owner->RemoveUserChange();
}
