#pragma once
#include "CrossPlatform/calculatorui/window/SetCalculatorExpressionCommand.h"

// A row's text that renames and redefines the calculation while its data source stays: the new name
// goes to the source's long name.
class SetCalculatorExpressionAndRenameCommand : public SetCalculatorExpressionCommand
{
public:
    SetCalculatorExpressionAndRenameCommand(
        CalculatorWidget* window, int row, const QString& newText, const QString& newName, bool keep);

    void undo() override;
    void redo() override;

private:
    QString mPreviousName;
    QString mNewName;
};
