#pragma once
#include "CrossPlatform/calculatorui/editors/EditExpressionCommand.h"

// An editor's text that renames the calculation and changes its formula while its data source stays:
// the new name goes to the source's long name.
class EditExpressionWithRenameCommand : public EditExpressionCommand
{
public:
    EditExpressionWithRenameCommand(ZCalcParserLib::ICalculationExpressionEditor* editor,
        ZCalcParserLib::ICalculationExpressionAccess* expression, const QString& newText,
        const QString& newName, bool keep);

    void undo() override;
    void redo() override;

private:
    QString mPreviousName;
    QString mNewName;
};
