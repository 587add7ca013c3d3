#pragma once
#include "CrossPlatform/propertyadapters/commands/SensorUndoCommand.h"

#include <QVector>

// Removes a sensor that may be deleted, or (without a sensor) a probe, from a channel. The sensor is
// never deleted: it waits in the removed-sensor store, with the sensors taken off a digital adapter's
// ports, until undo brings the same objects back. Main thread.
class RemoveSensorUndoCommand : public SensorUndoCommand
{
public:
    // The sensor to remove, or null to take the probe of the id off the channel; the add flag matters
    // only when undo has to add a sensor of the id again.
    RemoveSensorUndoCommand(
        Korvel::ISensor* sensor, Korvel::IInterfaceChannel* channel, int sensorId, bool addFlag);

    void undo() override;
    void redo() override;

private:
    Targets FindRemovalTargets();

    QVector<int> mSavedProbes;
    QVector<QUuid> mCompanions;
};
