#pragma once
#include "CrossPlatform/propertyadapters/commands/SensorUndoCommand.h"

// Adds a sensor to a channel whose enabled output must make way: the output is switched off while
// the sensor sits there and on again on undo. A photogate id sets the contact-switch probe. Main
// thread.
class AddSensorRemoveOutputCommand : public SensorUndoCommand
{
public:
    AddSensorRemoveOutputCommand(Korvel::IInterfaceChannel* channel, int sensorId, bool addFlag);

    void undo() override;
    void redo() override;

private:
    // The channel had an output when the command was made; the output itself is the channel's.
    bool mHasOutput = false;
};
