#pragma once
#include <QUndoCommand>
#include <QUuid>

// Adds a camera of a capture device to the computer's interface through the hub; undo takes it off,
// the hub keeping it, and a later redo brings the same camera back. Least form: the camera set-up of
// the movie display grows from this one. Holds identities only. Main thread.
class AddVideoSensorCommand : public QUndoCommand
{
public:
    static constexpr int Text = 10336;

    explicit AddVideoSensorCommand(const QUuid& device);

    void redo() override;
    void undo() override;

    // The camera the first redo made; null before and when the hub made none.
    const QUuid& GetVideoSensorEUID() const { return mVideoSensor; }

private:
    QUuid mDevice;
    QUuid mVideoSensor;
};
