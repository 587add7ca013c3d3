#pragma once
#include <QUndoCommand>
#include <QUuid>

#include <cstdint>

// Creates a trial under a given number and, when asked, makes it current; undo keeps the trial aside
// so a redo brings back the same trial. Main thread only.
class AddTrialCommand : public QUndoCommand
{
public:
    AddTrialCommand(int trialNumber, bool makeCurrent);

    void redo() override;
    void undo() override;

private:
    int mPreviousCurrentTrial = 0;
    int mTrialNumber = 0;
    QUuid mTrialId;
    bool mMakeCurrent = false;
};
