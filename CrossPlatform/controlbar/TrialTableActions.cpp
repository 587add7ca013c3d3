/*
 * Hands out new undo commands for trials and runs the trial filter as a modal dialog.
 */
#include "CrossPlatform/controlbar/TrialTableActions.h"

#include "CrossPlatform/controlbar/AddTrialCommand.h"
#include "CrossPlatform/controlbar/DeleteTrialCommand.h"
#include "CrossPlatform/controlbar/ReassignTrialOfRunCommand.h"
#include "CrossPlatform/controlbar/TrialFilterDialog.h"
#include "framework/core/ui/IUserAsker.h"

TrialTableActions& TrialTableActions::Instance()
{
    static TrialTableActions actions;
    return actions;
}

QUndoCommand* TrialTableActions::AddTrial(int trialNumber, bool makeCurrent)
{
    // The command isn't kept here, so whoever receives the pointer must take it over, for example
    // by pushing it on an undo stack.
    return new AddTrialCommand(trialNumber, makeCurrent);
}

QUndoCommand* TrialTableActions::DeleteTrial(int trialNumber)
{
    return new DeleteTrialCommand(trialNumber);
}

QUndoCommand* TrialTableActions::ReassignTrialOfRun(int runNumber, int trialNumber)
{
    return new ReassignTrialOfRunCommand(runNumber, trialNumber);
}

bool TrialTableActions::ChooseTrials(QVector<int>& selected)
{
    TrialFilterDialog dialog;
    dialog.setModal(true);
    // On any other answer the caller's list is left as it was.
    if (IUserAsker::Instance().RunDialog(&dialog) != QDialog::Accepted)
        return false;
    selected = dialog.SelectedTrials();
    return true;
}
