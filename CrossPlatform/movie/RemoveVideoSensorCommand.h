#pragma once
#include <QUndoCommand>
#include <QUuid>

namespace Korvel {
class IVideoSensor;
}

// Removes a camera from the set-up, the hub keeping it; undo restores that camera with its
// measurements. It holds the camera's identity only. Least form: the movie display's own removal
// (which also closes its views) grows from this one. Never merges. Main thread.
class RemoveVideoSensorCommand : public QUndoCommand
{
public:
    static constexpr int Text = 10324;

    explicit RemoveVideoSensorCommand(Korvel::IVideoSensor* videoSensor);

    void redo() override;
    void undo() override;

    const QUuid& GetVideoSensorEUID() const { return mVideoSensorEUID; }

    // The camera goes, kept by the hub; false when the hub has no such camera.
    static bool Remove(const QUuid& euid);
    // The kept camera comes back; false when the hub keeps none of that identity.
    static bool Restore(const QUuid& euid);

private:
    QUuid mVideoSensorEUID;
};
