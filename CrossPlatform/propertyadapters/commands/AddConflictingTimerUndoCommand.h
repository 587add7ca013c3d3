#pragma once
#include "CrossPlatform/propertyadapters/commands/AddSensorUndoCommand.h"
#include "CrossPlatform/timers/DisplacedSensor.h"

#include <QVector>

// Adds a sensor to a channel that forms a timing pair with a partner channel: the sensors in its way
// (registered by the creator before the push) leave their ports first, to the unconnected sensors when
// they hold recorded data, else to the removed-sensor store, and undo puts each back on its former
// channels after the new sensor has left. Main thread.
class AddConflictingTimerUndoCommand : public AddSensorUndoCommand
{
public:
    AddConflictingTimerUndoCommand(Korvel::IInterfaceChannel* channel, int sensorId, bool addFlag);

    void undo() override;
    void redo() override;

    // Called before the push, once per sensor in the way; a null sensor is ignored.
    void AddConflictingSensor(Korvel::ISensor* sensor, bool displace);
    int CountConflicts() const { return mConflicts.size(); }

private:
    QVector<DisplacedSensor> mConflicts;
};
