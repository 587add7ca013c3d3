/*
 * Adds a formula text as a calculation in an undoable way. The first redo creates it and remembers
 * its id; later ones restore that data source and insert the row under the same id. Undo deletes
 * the source and the definitions created with it, then removes the row.
 */
#include "CrossPlatform/calculatorui/window/InsertCalculatorExpressionCommand.h"

#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"
#include "framework/core/language/ZResourceManager.h"

InsertCalculatorExpressionCommand::InsertCalculatorExpressionCommand(
    CalculatorWidget* window, int row, const QString& text, bool reference)
    : CalculatorCommand(window, ZResourceManager::GetString(15469))
    , mRow(row)
    , mText(text)
{
    if (reference)
        mTransaction->SetReuseSource(true);
}

void InsertCalculatorExpressionCommand::redo()
{
    mTransaction->SetKind(0);
    // The source has to exist again before the row is inserted with its id.
    if (!mFirstRun)
        UndeleteDataSource(mExpressionId);
    if (auto* window = qobject_cast<CalculatorWidget*>(mWindow.data()))
        mExpressionId = window->InsertExpressionAt(mRow, mText, mFirstRun, mExpressionId, mTransaction.get());
    if (!mFirstRun) {
        ReinsertCreatedDefinitions(mRow);
        return;
    }
    // A new calculation has no unit until one is typed: its units cell only hints at one.
    InsertCreatedDefinitions(mRow, false);
    // From here on, redo restores the definitions instead of creating them.
    mFirstRun = false;
}

void InsertCalculatorExpressionCommand::undo()
{
    mTransaction->SetKind(0);
    DeleteCalculationDataSource(mExpressionId);
    DeleteCreatedDefinitions();
    if (auto* window = qobject_cast<CalculatorWidget*>(mWindow.data()))
        window->RemoveExpressionAt(mRow, true, mTransaction.get());
}
