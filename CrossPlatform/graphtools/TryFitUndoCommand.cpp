/*
 * Writes the values and locks copied from the panel into the fit on the first redo, restores
 * mNewData on later ones, and restarts the fit.
 */
#include "CrossPlatform/graphtools/TryFitUndoCommand.h"

#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"

constexpr int TryFitUndoCommand::TextId;

TryFitUndoCommand::TryFitUndoCommand(VNCurveFitEditor* panel, ICurveFitControls* fit)
    : CurveFitStateUndoCommand(panel, fit, TextId)
{
    if (panel) {
        mValues = panel->mPendingValues;
        mLocks = panel->mPendingLocks;
    }
}

void TryFitUndoCommand::redo()
{
    ICurveFitControls* fit = Fit();
    if (!fit)
        return;
    if (mFirstRedo) {
        fit->Save(mOldData);
        for (int index = 0; index < mValues.size(); ++index) {
            fit->SetParameterInitialValue(index, mValues[index]);
            // With 3 values and 2 locks, index 2 gets its value while its lock stays unchanged.
            if (index < mLocks.size())
                fit->SetParameterLocked(index, mLocks[index]);
        }
    } else if (!Restore(mNewData)) {
        return;
    }
    RestartFit();
}
