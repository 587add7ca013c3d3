#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>
#include <QUuid>

#include <memory>

class VNVideoPlayer;
class VideoPlayerMemento;
namespace OrvikVideo {
class IVideoRecorder;
}

// Gives a display a camera of its own (no sensor). The push's redo makes the recorder; later redos
// bind that same recorder with the devices it chose, which the command holds a use of. Undo takes
// the camera off and leaves the display in no mode. Main thread only.
class ChooseCameraCommand : public QUndoCommand
{
public:
    static constexpr int Id = 20;

    ChooseCameraCommand(VNVideoPlayer* display, int displayMode, const QUuid& cameraID, const QString& text);
    ~ChooseCameraCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }

private:
    QPointer<VNVideoPlayer> mDisplay;
    QPointer<OrvikVideo::IVideoRecorder> mRecorder;
    std::unique_ptr<VideoPlayerMemento> mMemento;
    int mDisplayMode = 0;
    QUuid mCameraID;
    QUuid mMicrophoneID;
    QUuid mCompressorID;
    bool mFirstRedo = true;
};
