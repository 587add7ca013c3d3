#pragma once
#include <QUndoCommand>
#include <QUuid>

namespace Korvel {
class IVideoSensor;
}

// Removes a camera's video sensor from the set-up, the hub keeping it; undo restores that sensor on
// its camera, microphone and compressor. It holds identities only. When it leaves the stack it lets
// the device list forget the placeholders of a camera no longer present. Never merges. Main thread.
class RemoveVideoSensorCommand : public QUndoCommand
{
public:
    static constexpr int Id = 37;
    static constexpr int Text = 10324;

    explicit RemoveVideoSensorCommand(Korvel::IVideoSensor* videoSensor);
    ~RemoveVideoSensorCommand() override;

    void redo() override;
    void undo() override;
    int id() const override { return Id; }

    const QUuid& GetVideoSensorEUID() const { return mVideoSensorEUID; }

    // The sensor goes, kept by the hub; false when the hub has no such sensor.
    static bool Remove(const QUuid& euid);
    // The kept sensor comes back, on the given camera and devices when it came back on others (a null
    // camera keeps its own); false when the hub keeps no sensor of that identity.
    static bool Restore(const QUuid& euid, const QUuid& camera = QUuid(), const QUuid& microphone = QUuid(),
        const QUuid& compressor = QUuid());

private:
    QUuid mVideoSensorEUID;
    QUuid mCameraID;
    QUuid mMicrophoneID;
    QUuid mCompressorID;
};
