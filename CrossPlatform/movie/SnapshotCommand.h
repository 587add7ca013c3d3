#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>

#include <memory>

class VNVideoPlayer;
class VideoPlayerMemento;
namespace OrvikVideo {
class ZSnapshot;
}

// A still picture taken from the camera or the player. The push's redo takes it and keeps a copy;
// later redos give the display that copy again; undo puts the display back as it was. Main thread.
class SnapshotCommand : public QUndoCommand
{
public:
    static constexpr int Id = 26;

    SnapshotCommand(VNVideoPlayer* display, const QString& text);
    ~SnapshotCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }

private:
    std::unique_ptr<VideoPlayerMemento> mMemento;
    QPointer<VNVideoPlayer> mDisplay;
    bool mFirstRedo = true;
    std::unique_ptr<OrvikVideo::ZSnapshot> mImage;
};
