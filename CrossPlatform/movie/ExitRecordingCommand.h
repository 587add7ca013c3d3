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

// The display lets its recorder go; undo binds the same recorder again with its three devices. The
// command holds a use of the recorder for its whole life, so undo still finds it. Main thread only.
class ExitRecordingCommand : public QUndoCommand
{
public:
    static constexpr int Id = 24;

    ExitRecordingCommand(VNVideoPlayer* display, const QString& text);
    ~ExitRecordingCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }

private:
    QPointer<VNVideoPlayer> mDisplay;
    std::unique_ptr<VideoPlayerMemento> mMemento;
    QPointer<OrvikVideo::IVideoRecorder> mRecorder;
    QUuid mCameraID;
    QUuid mMicrophoneID;
    QUuid mCompressorID;
};
