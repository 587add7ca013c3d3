#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>
#include <QUuid>

#include <memory>

class VNVideoPlayer;
class VideoPlayerMemento;
namespace Korvel {
class IVideoSensor;
}
namespace OrvikVideo {
class IVideoRecorder;
}
namespace ZData {
class IVideoDataSource;
}

// Binds a display to the video sensor of a camera. The push's redo opens the camera through the
// sensor; later redos bind the same recorder, sensor and data source with the devices it chose.
// The command holds a use of that recorder from when it knows it until it goes, so a recorder the
// display let go is still there to bind. Undo gives up the display's use. Main thread only.
class ChooseSensorCommand : public QUndoCommand
{
public:
    static constexpr int Id = 35;

    ChooseSensorCommand(VNVideoPlayer* display, const QUuid& cameraID, const QString& text);
    ~ChooseSensorCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }

private:
    QPointer<VNVideoPlayer> mDisplay;
    QPointer<OrvikVideo::IVideoRecorder> mRecorder;
    Korvel::IVideoSensor* mSensor = nullptr;
    ZData::IVideoDataSource* mDataSource = nullptr;
    std::unique_ptr<VideoPlayerMemento> mMemento;
    QUuid mCameraID;
    QUuid mMicrophoneID;
    QUuid mCompressorID;
    bool mFirstRedo = true;
};
