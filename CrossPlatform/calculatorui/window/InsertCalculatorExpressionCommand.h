#pragma once
#include "CrossPlatform/calculatorui/editors/CalculatorCommand.h"

class CalculatorWidget;

// A text accepted on the window's trailing empty row: a new calculation.
class InsertCalculatorExpressionCommand : public CalculatorCommand
{
public:
    InsertCalculatorExpressionCommand(CalculatorWidget* window, int row, const QString& text, bool reference);

    void undo() override;
    void redo() override;

private:
    bool mFirstRun = true;
    int mRow;
    QString mText;
};
