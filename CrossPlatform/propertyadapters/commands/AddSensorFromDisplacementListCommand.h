#pragma once
#include "CrossPlatform/propertyadapters/commands/AddSensorUndoCommand.h"

// Brings the displaced sensor of the dropped id back from the unconnected sensors onto the channel;
// a deletable sensor on the channel makes way into the removed-sensor store and comes back on undo,
// while the added sensor returns to the unconnected sensors. Main thread.
class AddSensorFromDisplacementListCommand : public AddSensorUndoCommand
{
public:
    AddSensorFromDisplacementListCommand(Korvel::IInterfaceChannel* channel, int sensorId, bool addFlag);

    void undo() override;
    void redo() override;
};
