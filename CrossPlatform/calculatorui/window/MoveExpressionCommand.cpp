/*
 * Moves a row through the window's MoveExpression and works out the reverse move for undo.
 */
#include "CrossPlatform/calculatorui/window/MoveExpressionCommand.h"

#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "framework/core/language/ZResourceManager.h"

MoveExpressionCommand::MoveExpressionCommand(CalculatorWidget* window, int from, int to)
    : QUndoCommand(ZResourceManager::GetString(15472))
    , mWindow(window)
    , mFrom(from)
    , mTo(to)
{
}

void MoveExpressionCommand::redo()
{
    if (mWindow)
        mWindow->MoveExpression(mFrom, mTo);
}

void MoveExpressionCommand::undo()
{
    if (!mWindow)
        return;
    // A move from 1 to 4 lands on 3, so undo moves 3 before 1; from 3 to 1, undo moves 1 before 4.
    if (mFrom < mTo)
        mWindow->MoveExpression(mTo - 1, mFrom);
    else
        mWindow->MoveExpression(mTo, mFrom + 1);
}
