#pragma once
#include "CrossPlatform/propertyadapters/commands/AddSensorAndMoveSensorToDisplacementListCommandBase.h"

// Brings the displaced sensor of the dropped id back onto a channel whose sensor is in use: the old
// sensor goes to the unconnected sensors, and undo sends the added sensor back there and the old one
// onto its channels. Each sensor is in one place at a time: on its channels or among the unconnected
// sensors. Main thread.
class AddUsedSensorAndMoveUsedSensorToDisplacementListCommand
    : public AddSensorAndMoveSensorToDisplacementListCommandBase
{
public:
    AddUsedSensorAndMoveUsedSensorToDisplacementListCommand(Korvel::IInterfaceChannel* channel,
        const QVector<Korvel::IInterfaceChannel*>& displacedChannels, int sensorId, bool addFlag);

    void undo() override;
    void redo() override;
};
