#pragma once

#include <QPointer>
#include <QUndoCommand>

class CalculatorWidget;

// Appends empty calculator rows; undo takes at most as many empty rows off the end.
class AddEmptyCalculatorExpressionsCommand : public QUndoCommand
{
public:
    AddEmptyCalculatorExpressionsCommand(CalculatorWidget* window, int count);

    void undo() override;
    void redo() override;

private:
    QPointer<CalculatorWidget> mWindow;
    int mCount;
};
