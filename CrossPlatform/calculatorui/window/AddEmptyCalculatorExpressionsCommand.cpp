/*
 * Forwards both directions to the window with the same count. The guarded pointer makes them do
 * nothing once the window is destroyed.
 */
#include "CrossPlatform/calculatorui/window/AddEmptyCalculatorExpressionsCommand.h"

#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"

AddEmptyCalculatorExpressionsCommand::AddEmptyCalculatorExpressionsCommand(
    CalculatorWidget* window, int count)
    : mWindow(window)
    , mCount(count)
{
}

void AddEmptyCalculatorExpressionsCommand::redo()
{
    if (mWindow)
        mWindow->AddEmptyExpressions(mCount, false);
}

void AddEmptyCalculatorExpressionsCommand::undo()
{
    if (mWindow)
        mWindow->RemoveTrailingEmptyRows(mCount);
}
