#pragma once
#include "CrossPlatform/calculatorui/editors/CalculatorCommand.h"

class CalculatorWidget;

// A text accepted for a row of the calculator window. The first redo stores what the accept flow has
// just parsed; later runs parse the texts again and bind them to the ids learned then.
class SetCalculatorExpressionCommand : public CalculatorCommand
{
public:
    SetCalculatorExpressionCommand(CalculatorWidget* window, int row, const QString& newText, bool keep);

    QUuid GetReplacedExpressionEUID() const override { return mPreviousId; }

    void undo() override;
    void redo() override;

protected:
    CalculatorWidget* Window() const;
    void RedoAgain();
    void UndoSet();

    bool mFirstRun = true;
    int mRow;
    QString mPreviousText;
    QString mNewText;
    QUuid mPreviousId;
};
