#pragma once
#include <QUndoCommand>
#include <QUuid>

#include <vector>

class DeleteRunCommand;

// Deletes a trial with its runs and keeps a current trial: the last remaining one, or a new trial 1
// when none remains. Undo restores the runs and the trial and makes it current again if it was.
// Main thread only.
class DeleteTrialCommand : public QUndoCommand
{
public:
    explicit DeleteTrialCommand(int trialNumber);
    ~DeleteTrialCommand() override;
    DeleteTrialCommand(const DeleteTrialCommand&) = delete;
    DeleteTrialCommand& operator=(const DeleteTrialCommand&) = delete;

    void redo() override;
    void undo() override;

private:
    int mTrialNumber = 0;
    QUuid mTrialId;
    QUuid mReplacementTrialId;
    bool mWasCurrent = false;
    std::vector<DeleteRunCommand*> mRunCommands;
};
