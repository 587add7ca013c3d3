#include "CrossPlatform/calculatorui/window/SetCalculatorExpressionCommand.h"

#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"
#include "framework/core/language/ZResourceManager.h"

SetCalculatorExpressionCommand::SetCalculatorExpressionCommand(
    CalculatorWidget* window, int row, const QString& newText, bool keep)
    : CalculatorCommand(window, ZResourceManager::GetString(15465))
    , mRow(row)
    , mNewText(newText)
{
    if (window)
        window->GetRowTextAndId(row, mPreviousText, mPreviousId);
    if (!keep)
        mTransaction->SetKind(4);
}

CalculatorWidget* SetCalculatorExpressionCommand::Window() const
{
    return qobject_cast<CalculatorWidget*>(mWindow.data());
}

void SetCalculatorExpressionCommand::redo()
{
    if (!mFirstRun) {
        RedoAgain();
        return;
    }
    SetKindUnlessKept(2);
    if (CalculatorWidget* window = Window()) {
        mExpressionId = window->SetRowText(mRow, mNewText, true, true, mExpressionId, mTransaction.get());
        InsertCreatedDefinitions(mRow, IsMeasurementSource(mExpressionId));
    }
    mFirstRun = false;
}

void SetCalculatorExpressionCommand::RedoAgain()
{
    SetKindUnlessKept(2);
    const bool swapped = mPreviousId != mExpressionId;
    if (swapped)
        UndeleteDataSource(mExpressionId);
    if (CalculatorWidget* window = Window())
        mExpressionId = window->SetRowText(mRow, mNewText, true, false, mExpressionId, mTransaction.get());
    ReinsertCreatedDefinitions(mRow);
    if (swapped)
        DeleteCalculationDataSource(mPreviousId);
}

void SetCalculatorExpressionCommand::undo()
{
    UndoSet();
}

void SetCalculatorExpressionCommand::UndoSet()
{
    const bool swapped = mPreviousId != mExpressionId;
    if (swapped)
        UndeleteDataSource(mPreviousId);
    SetKindUnlessKept(3);
    DeleteCreatedDefinitions();
    const int row = mRow >= 0 ? mRow : mTransaction->GetLineIndex();
    if (CalculatorWidget* window = Window())
        window->SetRowText(row, mPreviousText, true, false, mPreviousId, mTransaction.get());
    if (swapped)
        DeleteCalculationDataSource(mExpressionId);
}
