#pragma once
#include "CrossPlatform/propertyadapters/commands/SensorUndoBase.h"

// Adds a sensor of a datasheet id without hardware: it joins the unconnected sensors (the
// displacement list) and undo parks it in the removed-sensor store. A command dropped from the stack
// while undone has the manager delete the parked sensor; while done the sensor belongs to the set-up
// and stays. Main thread.
class AddDisconnectedSensorUndoCmd : public SensorUndoBase
{
public:
    explicit AddDisconnectedSensorUndoCmd(int sensorId);
    ~AddDisconnectedSensorUndoCmd() override;

    void undo() override;
    void redo() override;
};
