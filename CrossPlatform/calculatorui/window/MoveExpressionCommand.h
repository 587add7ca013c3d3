#pragma once

#include <QPointer>
#include <QUndoCommand>

class CalculatorWidget;

// Moves a calculator row to before the row "to" (the row count places it last).
class MoveExpressionCommand : public QUndoCommand
{
public:
    MoveExpressionCommand(CalculatorWidget* window, int from, int to);

    void undo() override;
    void redo() override;

private:
    QPointer<CalculatorWidget> mWindow;
    int mFrom;
    int mTo;
};
