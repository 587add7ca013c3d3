#pragma once
#include "CrossPlatform/outputs/UndoExpressionCommand.h"

// The parameter follows a new calculation; an undo deletes it and a redo brings the same one back.
class CreateNewExpressionCommand : public UndoExpressionCommand
{
public:
    CreateNewExpressionCommand(ICalculationOwner* owner, VNExpressionValueMonitor* monitor);

    void redo() override;
    void undo() override;

    QUuid GetPreviousId() const { return mPreviousId; }
    QUuid GetCreatedId() const { return mCreatedId; }

private:
    QUuid mPreviousId;
    QUuid mCreatedId;
};
