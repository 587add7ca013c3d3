#pragma once
#include "CrossPlatform/propertyadapters/commands/AddSensorUndoCommand.h"

#include <QVector>

// The base of the commands that add a sensor to a channel whose sensor must make way: the channels
// of that sensor (when it spans several inputs), handed over by the creator, are where undo puts it
// back. Main thread.
class AddSensorAndMoveSensorToDisplacementListCommandBase : public AddSensorUndoCommand
{
public:
    void undo() override = 0;
    void redo() override = 0;

    const QVector<ChannelIdentity>& GetDisplacedChannels() const { return mDisplacedChannels; }

protected:
    AddSensorAndMoveSensorToDisplacementListCommandBase(Korvel::IInterfaceChannel* channel,
        const QVector<Korvel::IInterfaceChannel*>& displacedChannels, int sensorId, bool addFlag);

    // Undo's last step: the sensor that made way goes back onto its former channels (or onto the
    // channel), whichever list of the manager holds it.
    void PutBackDisplacedSensor(OrvikInterface* iface, OrvikInterfaceChannel* channel);

    QVector<ChannelIdentity> mDisplacedChannels;
};
