#pragma once
#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"
#include "CrossPlatform/propertyadapters/commands/SensorUndoBase.h"

#include <QVector>

// Removes a sensor that is in use (the user confirmed it): with the sensors on a digital adapter's
// ports, with the default sensor 221 put on the port of an adapted sensor, and with the channel
// probes of a locked timing sensor kept for undo. Nothing is deleted. Main thread.
class RemoveDisconnectedSensorUndoCmd : public SensorUndoBase
{
public:
    // The channel may be null.
    RemoveDisconnectedSensorUndoCmd(Korvel::ISensor* sensor, Korvel::IInterfaceChannel* channel);

    void undo() override;
    void redo() override;

private:
    // The companion the undo of this command leaves on the removed ports.
    static constexpr int StaysRemovedId = 21132;

    QVector<QUuid> mCompanions;
    QVector<int> mSavedProbes;
    ChannelIdentity mChannel;
};
