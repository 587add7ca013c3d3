#pragma once
#include "CrossPlatform/calculatorui/editors/CalculatorCommand.h"

class CalculatorWidget;

// A row's text that assigns to a name another row (the definition row) already defines, after the user
// chose to redefine it.
class RedefineExpressionCommand : public CalculatorCommand
{
public:
    RedefineExpressionCommand(CalculatorWidget* window, int definitionRow, int editRow,
        const QString& newText, const QString& assignedName);

    QUuid GetReplacedExpressionEUID() const override { return mDefinitionPreviousId; }

    void undo() override;
    void redo() override;

private:
    CalculatorWidget* Window() const;

    bool mFirstRun = true;
    bool mRenamed = false;
    int mDefinitionRow;
    int mEditRow;
    QString mSavedLongName;
    QString mAssignedName;
    QString mEditPreviousText;
    QString mNewText;
    QString mDefinitionPreviousText;
    QUuid mDefinitionPreviousId;
    QUuid mEditPreviousId;
};
