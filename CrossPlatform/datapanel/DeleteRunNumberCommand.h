#pragma once
#include "CrossPlatform/graph/ExperimentControlCommand.h"

#include <QUuid>

// Deletes, restorably, the run of a number that the experiment controller does not list, straight
// through the repository's run control; undo brings back the run under the identifier found at the
// last redo. Main thread only.
class DeleteRunNumberCommand : public ExperimentControlCommand
{
public:
    explicit DeleteRunNumberCommand(int runNumber);

    void redo() override;
    void undo() override;

    int GetRunNumber() const { return mRunNumber; }
    const QUuid& GetRunId() const { return mRunId; }

private:
    int mRunNumber;
    QUuid mRunId;
};
