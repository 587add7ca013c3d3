#pragma once
#include <QUndoCommand>
#include <QUuid>

namespace Korvel {
class IVideoSensor;
}

// Removes a camera whose device is absent from the set-up, the hub keeping it; undo restores it.
// It holds the camera's identity only. Least form: the movie display's own removal grows from this
// one. Never merges. Main thread.
class RemoveDisconnectedVideoSensorCommand : public QUndoCommand
{
public:
    explicit RemoveDisconnectedVideoSensorCommand(Korvel::IVideoSensor* videoSensor);

    void redo() override;
    void undo() override;

private:
    QUuid mVideoSensorEUID;
};
