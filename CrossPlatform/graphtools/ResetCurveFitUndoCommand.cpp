/*
 * Resets a curve fit's parameters on the first redo and, on later ones, puts back the state held
 * in mNewData; either way the fit is then restarted.
 */
#include "CrossPlatform/graphtools/ResetCurveFitUndoCommand.h"

#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"

constexpr int ResetCurveFitUndoCommand::TextId;

ResetCurveFitUndoCommand::ResetCurveFitUndoCommand(VNCurveFitEditor* panel, ICurveFitControls* fit)
    : CurveFitStateUndoCommand(panel, fit, TextId)
{
}

void ResetCurveFitUndoCommand::redo()
{
    ICurveFitControls* fit = Fit();
    if (!fit)
        return;
    if (mFirstRedo) {
        // Must come before ResetParameters, or mOldData would hold the defaults instead of the
        // user's state.
        fit->Save(mOldData);
        fit->ResetParameters();
        if (mPanel) {
            for (int index = 0; index < fit->GetCountOfShownParameters(); ++index)
                mPanel->ShowParameterValue(
                    index, fit->GetParameterInitialValue(index), fit->IsParameterLocked(index));
        }
    } else if (!Restore(mNewData)) {
        // A failed restore skips the restart.
        return;
    }
    RestartFit();
}
