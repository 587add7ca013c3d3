#pragma once
#include "CrossPlatform/outputs/UndoExpressionCommand.h"

// The parameter enters or leaves the expression state. Entering without an expression creates one,
// which an undo deletes and a redo brings back under the same id.
class UseModeOrExpressionCommand : public UndoExpressionCommand
{
public:
    UseModeOrExpressionCommand(ICalculationOwner* owner, VNExpressionValueMonitor* monitor, bool on);

    void redo() override;
    void undo() override;

    bool IsOn() const { return mOn; }
    QUuid GetCreatedId() const { return mCreatedId; }

private:
    bool mOn;
    QUuid mCreatedId;
};
