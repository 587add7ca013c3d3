#pragma once
#include "CrossPlatform/calculatorui/editors/CalculatorCommand.h"

class CalculatorWidget;

// Removes a row of the calculator window. Its data source and data parameter are kept for undo, which
// puts the calculation back at its row under its id.
class RemoveCalculatorExpressionCommand : public CalculatorCommand
{
public:
    RemoveCalculatorExpressionCommand(CalculatorWidget* window, int row);

    void undo() override;
    void redo() override;

private:
    int mRow;
    QString mText;
    bool mDataParameter = false;
    // Undo puts back only a row the redo took away; the trailing empty row is never taken.
    bool mRemoved = false;
};
