#pragma once
#include "CrossPlatform/graphtools/CurveFitStateUndoCommand.h"

// Reset as one undo step: the fit's initial values and locks go back to its type's defaults and the
// fit restarts; undo gives the fit its state before and restarts it too.
class ResetCurveFitUndoCommand : public CurveFitStateUndoCommand
{
public:
    static constexpr int TextId = 18129;

    ResetCurveFitUndoCommand(VNCurveFitEditor* panel, ICurveFitControls* fit);

    void redo() override;
};
