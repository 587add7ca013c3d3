#pragma once
#include "CrossPlatform/outputs/UndoExpressionCommand.h"

// The parameter follows another calculation, chosen from the calculations menu or named by the text.
class ChooseExpressionCommand : public UndoExpressionCommand
{
public:
    ChooseExpressionCommand(ICalculationOwner* owner, VNExpressionValueMonitor* monitor, const QUuid& id);

    void redo() override;
    void undo() override;

    QUuid GetPreviousId() const { return mPreviousId; }
    // Null when the calculator has no expression for the requested id.
    QUuid GetChosenId() const { return mChosenId; }

private:
    QUuid mPreviousId;
    QUuid mChosenId;
};
