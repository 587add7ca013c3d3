#pragma once
#include "CrossPlatform/propertyadapters/commands/SensorUndoCommand.h"

#include <QMap>
#include <QVector>

// Adds a sensor whose datasheet gives more than one input: it takes the channels the interface
// gives for the id from the dropped channel (GetChannelsForSensor, worked out when the command is
// made), and the probes of those of them that are empty are cleared while it sits there. Main thread.
class AddTwoPortSensorUndoCommand : public SensorUndoCommand
{
public:
    AddTwoPortSensorUndoCommand(Korvel::IInterfaceChannel* channel, int sensorId, bool addFlag);

    void undo() override;
    void redo() override;

    // Every channel that holds no sensor and has a probe keeps its probe in the command and loses it.
    void ClearChannelProbes();
    const QVector<ChannelIdentity>& GetChannels() const { return mChannels; }

private:
    int mSavedProbe = -1;
    QMap<ChannelIdentity, int> mSavedProbes;
    QVector<ChannelIdentity> mChannels;
};
