#pragma once
#include "CrossPlatform/tables/ITrialTableActions.h"

// The control bar's trial commands and trial filter dialog, for the trial tables. One per process.
// Main thread only.
class TrialTableActions : public ITrialTableActions
{
public:
    static TrialTableActions& Instance();

    QUndoCommand* AddTrial(int trialNumber, bool makeCurrent) override;
    QUndoCommand* DeleteTrial(int trialNumber) override;
    QUndoCommand* ReassignTrialOfRun(int runNumber, int trialNumber) override;
    bool ChooseTrials(QVector<int>& selected) override;

private:
    TrialTableActions() = default;
};
