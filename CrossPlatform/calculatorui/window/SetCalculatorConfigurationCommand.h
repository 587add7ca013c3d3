#pragma once
#include "CrossPlatform/calculatorui/editors/CalculatorCommand.h"
#include "calculator/expressions/ZCalcExpressionSettings.h"

class CalculatorWidget;

// A row's angle and timer modes.
class SetCalculatorConfigurationCommand : public CalculatorCommand
{
public:
    SetCalculatorConfigurationCommand(
        CalculatorWidget* window, int row, const ZCalcExpressionSettings& configuration);

    void undo() override;
    void redo() override;

private:
    int mRow;
    // Beyond the rows at construction: the new one, so undo changes nothing.
    ZCalcExpressionSettings mPrevious;
    ZCalcExpressionSettings mNew;
};
