#pragma once
#include <QUndoCommand>

// Moves one run into another trial; undo moves it back to the trial it came from. Main thread only.
class ReassignTrialOfRunCommand : public QUndoCommand
{
public:
    ReassignTrialOfRunCommand(int runNumber, int newTrialNumber);

    void redo() override;
    void undo() override;

private:
    int mRunNumber = 0;
    int mPreviousTrialNumber = 0;
    int mNewTrialNumber = 0;
};
