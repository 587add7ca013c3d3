#pragma once
#include <QVector>

class QUndoCommand;

// What a trial table asks of the shell: the trial commands and the trial filter dialog live with the
// control bar, above the displays. The shell installs one at start-up; without it the table logs and
// does nothing. Main thread only.
class ITrialTableActions
{
public:
    virtual ~ITrialTableActions() = default;

    virtual QUndoCommand* AddTrial(int trialNumber, bool makeCurrent) = 0;
    virtual QUndoCommand* DeleteTrial(int trialNumber) = 0;
    virtual QUndoCommand* ReassignTrialOfRun(int runNumber, int trialNumber) = 0;
    // Runs the trial filter dialog through the asker; false when it was not accepted.
    virtual bool ChooseTrials(QVector<int>& selected) = 0;

    // The installed actions, or null.
    static ITrialTableActions* Instance();
    static void Install(ITrialTableActions* actions);
};
