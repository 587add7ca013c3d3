/*
 * Adds a named calculation without a formula in an undoable way. The id from the first redo is
 * kept, so a later redo can restore the same data source before it inserts the row again. Undo
 * deletes the source and then takes the row out.
 */
#include "CrossPlatform/calculatorui/window/InsertEmptyCalculatorExpressionCommand.h"

#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"
#include "framework/core/language/ZResourceManager.h"

InsertEmptyCalculatorExpressionCommand::InsertEmptyCalculatorExpressionCommand(
    CalculatorWidget* window, int row, const QString& name, bool reevaluate)
    : CalculatorCommand(window, ZResourceManager::GetString(15469))
    , mReevaluate(reevaluate)
    , mRow(row)
    , mName(name)
{
}

void InsertEmptyCalculatorExpressionCommand::redo()
{
    mTransaction->SetKind(0);
    auto* window = qobject_cast<CalculatorWidget*>(mWindow.data());
    if (!mFirstRun) {
        UndeleteDataSource(mExpressionId);
        if (window)
            mExpressionId = window->InsertNamedEmptyExpressionAt(mRow, mName, mExpressionId, mReevaluate);
        return;
    }
    // A new calculation has no unit until one is typed: its units cell only hints at one.
    if (window)
        mExpressionId = window->InsertNamedEmptyExpressionAt(mRow, mName, QUuid(), mReevaluate);
    mFirstRun = false;
}

void InsertEmptyCalculatorExpressionCommand::undo()
{
    mTransaction->SetKind(0);
    DeleteCalculationDataSource(mExpressionId);
    DeleteCreatedDefinitions();
    if (auto* window = qobject_cast<CalculatorWidget*>(mWindow.data()))
        window->RemoveExpressionAt(mRow, true, nullptr);
}
