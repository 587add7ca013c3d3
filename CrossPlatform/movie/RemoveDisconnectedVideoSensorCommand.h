#pragma once
#include <QUndoCommand>
#include <QUuid>

namespace Korvel {
class IVideoSensor;
}

// Removes a video sensor whose camera is absent from the set-up, the hub keeping it; undo restores it
// on its camera, microphone and compressor. It holds identities only and, unlike the removal of a
// present camera, leaves the device list's placeholders alone. Never merges. Main thread.
class RemoveDisconnectedVideoSensorCommand : public QUndoCommand
{
public:
    static constexpr int Id = 38;

    explicit RemoveDisconnectedVideoSensorCommand(Korvel::IVideoSensor* videoSensor);

    void redo() override;
    void undo() override;
    int id() const override { return Id; }

private:
    QUuid mVideoSensorEUID;
    QUuid mCameraID;
    QUuid mMicrophoneID;
    QUuid mCompressorID;
    // The sensor the last redo took away.
    QUuid mRemovedEUID;
};
