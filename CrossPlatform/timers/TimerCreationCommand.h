#pragma once
#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"

#include <QUndoCommand>
#include <QUuid>
#include <QVector>

#include <cstdint>

// Adds a catalog timer on given channels for the hardware set-up views: the sensors on those channels
// leave first, kept for undo; undo removes the timer and gives them back, redo brings the same timer
// back. An empty channel list is refused. Channels and sensors are named by identity and found again
// at every step. Main thread.
class TimerCreationCommand : public QUndoCommand
{
public:
    TimerCreationCommand(const QVector<Korvel::IInterfaceChannel*>& channels, int32_t timerId);
    ~TimerCreationCommand() override;

    void undo() override;
    void redo() override;

    // Null until a redo made the timer.
    const QUuid& GetCreatedSensor() const { return mCreated; }
    const QVector<QUuid>& GetReplacedSensors() const { return mReplaced; }

private:
    QVector<ChannelIdentity> mChannels;
    int32_t mTimerId;
    QUuid mCreated;
    QVector<QUuid> mReplaced;
};
