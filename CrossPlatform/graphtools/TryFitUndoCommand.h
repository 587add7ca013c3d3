#pragma once
#include "CrossPlatform/graphtools/CurveFitStateUndoCommand.h"

#include <QList>

// Try Fit as one undo step: the panel's pending initial values and locks, copied when the command is
// made, go to the fit, which restarts; undo gives the fit its state before and restarts it too.
class TryFitUndoCommand : public CurveFitStateUndoCommand
{
public:
    static constexpr int TextId = 18117;

    TryFitUndoCommand(VNCurveFitEditor* panel, ICurveFitControls* fit);

    void redo() override;

private:
    QList<double> mValues;
    QList<bool> mLocks;
};
