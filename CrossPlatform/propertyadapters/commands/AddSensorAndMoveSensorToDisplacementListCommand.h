#pragma once
#include "CrossPlatform/propertyadapters/commands/AddSensorAndMoveSensorToDisplacementListCommandBase.h"

// Adds a sensor of an id that waits nowhere to a channel that holds a sensor: a deletable old sensor
// makes way into the removed-sensor store, one in use (with data) goes to the unconnected sensors;
// undo puts the old sensor back on all its former channels. Photogate ids take the timing probe.
// Main thread.
class AddSensorAndMoveSensorToDisplacementListCommand
    : public AddSensorAndMoveSensorToDisplacementListCommandBase
{
public:
    AddSensorAndMoveSensorToDisplacementListCommand(Korvel::IInterfaceChannel* channel,
        const QVector<Korvel::IInterfaceChannel*>& displacedChannels, int sensorId, bool addFlag);

    void undo() override;
    void redo() override;
};
