#pragma once
#include "CrossPlatform/graph/ExperimentControlCommand.h"

#include <QUuid>

// A monitoring run started from the control bar, pushed once it runs. Undo stops it and discards its
// data; redo does not start it again. Main thread only.
class MonitorRunCommand : public ExperimentControlCommand
{
public:
    MonitorRunCommand() = default;
    ~MonitorRunCommand() override;

    void redo() override;
    void undo() override;

    // The parameter set of the monitoring run, whose data undo discards.
    void SetParameterId(const QUuid& id) { mParameterId = id; }

private:
    void DiscardData();

    QUuid mParameterId;
    bool mUndone = false;
    bool mDone = false;
};
