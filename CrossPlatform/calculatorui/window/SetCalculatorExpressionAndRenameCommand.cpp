#include "CrossPlatform/calculatorui/window/SetCalculatorExpressionAndRenameCommand.h"

#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"

SetCalculatorExpressionAndRenameCommand::SetCalculatorExpressionAndRenameCommand(
    CalculatorWidget* window, int row, const QString& newText, const QString& newName, bool keep)
    : SetCalculatorExpressionCommand(window, row, newText, keep)
    , mPreviousName(LongNameOf(mPreviousId))
    , mNewName(newName)
{
}

void SetCalculatorExpressionAndRenameCommand::redo()
{
    if (mFirstRun) {
        // The row keeps its symbol under the old name and the source's new long name renames it; a
        // text without the new name in it is applied as it is, so the definition is never lost.
        QString text;
        if (!ReplaceAssignedName(mPreviousName, mNewName, mNewText, text))
            text = mNewText;
        SetKindUnlessKept(2);
        mTransaction->SetKeepSourceName(true);
        if (CalculatorWidget* window = Window()) {
            mExpressionId = window->SetRowText(mRow, text, true, false, mExpressionId, mTransaction.get());
            RenameDataSource(mExpressionId, mNewName);
            InsertCreatedDefinitions(mRow, IsMeasurementSource(mExpressionId));
        }
        mFirstRun = false;
        return;
    }
    if (mPreviousId != mExpressionId) {
        RedoAgain();
        return;
    }
    SetKindUnlessKept(2);
    mTransaction->SetKeepSourceName(true);
    RenameDataSource(mExpressionId, mNewName);
    if (CalculatorWidget* window = Window())
        mExpressionId = window->SetRowText(mRow, mNewText, true, false, mExpressionId, mTransaction.get());
    ReinsertCreatedDefinitions(mRow);
}

void SetCalculatorExpressionAndRenameCommand::undo()
{
    if (mPreviousId != mExpressionId) {
        UndoSet();
        return;
    }
    SetKindUnlessKept(3);
    mTransaction->SetKeepSourceName(false);
    RenameDataSource(mExpressionId, mPreviousName);
    DeleteCreatedDefinitions();
    if (CalculatorWidget* window = Window())
        window->SetRowText(mRow, mPreviousText, true, false, mPreviousId, mTransaction.get());
}
