#pragma once
#include "CrossPlatform/calculatorui/editors/CalculatorCommand.h"

class CalculatorWidget;

// An empty calculation of a name, for the user to define.
class InsertEmptyCalculatorExpressionCommand : public CalculatorCommand
{
public:
    InsertEmptyCalculatorExpressionCommand(
        CalculatorWidget* window, int row, const QString& name, bool reevaluate);

    void undo() override;
    void redo() override;

private:
    bool mFirstRun = true;
    bool mReevaluate;
    int mRow;
    QString mName;
};
