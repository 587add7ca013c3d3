#include "CrossPlatform/calculatorui/window/SetCalculatorConfigurationCommand.h"

#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "framework/core/language/ZResourceManager.h"

SetCalculatorConfigurationCommand::SetCalculatorConfigurationCommand(
    CalculatorWidget* window, int row, const ZCalcExpressionSettings& configuration)
    : CalculatorCommand(window, ZResourceManager::GetString(15466))
    , mRow(row)
    , mPrevious(configuration)
    , mNew(configuration)
{
    if (window)
        window->GetRowConfiguration(row, mPrevious);
}

void SetCalculatorConfigurationCommand::redo()
{
    if (auto* window = qobject_cast<CalculatorWidget*>(mWindow.data()))
        window->SetRowConfiguration(mRow, mNew, false);
}

void SetCalculatorConfigurationCommand::undo()
{
    if (auto* window = qobject_cast<CalculatorWidget*>(mWindow.data()))
        window->SetRowConfiguration(mRow, mPrevious, true);
}
