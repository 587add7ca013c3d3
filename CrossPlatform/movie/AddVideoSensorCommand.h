#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

#include <memory>

class VNVideoPlayer;
class VideoPlayerMemento;

// Adds a video sensor of a camera to the computer's interface through the hub. The first redo makes
// the sensor; undo takes it off, the hub keeping it, and a later redo brings the same sensor (same
// identity) back on the same devices. Given a movie display (the user chose a video sensor for it),
// undo also puts the display back as it was. Holds identities and a guarded display. Never merges.
// Main thread only.
class AddVideoSensorCommand : public QUndoCommand
{
public:
    static constexpr int Id = 36;
    static constexpr int Text = 10322;

    explicit AddVideoSensorCommand(const QUuid& cameraID);
    AddVideoSensorCommand(const QUuid& cameraID, VNVideoPlayer* display);
    ~AddVideoSensorCommand() override;

    void redo() override;
    void undo() override;
    int id() const override { return Id; }

    // The sensor the first redo made; null before and when the hub made none.
    const QUuid& GetVideoSensorEUID() const { return mSensorID; }

    // "Add" with the camera's name from the device list.
    static QString AddText(const QUuid& cameraID);

private:
    QUuid mSensorID;
    QUuid mCameraID;
    QUuid mMicrophoneID;
    QUuid mCompressorID;
    QPointer<VNVideoPlayer> mDisplay;
    std::unique_ptr<VideoPlayerMemento> mMemento;
    bool mFirstRedo = true;
};
