#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>
#include <QUuid>

#include <memory>

class VNVideoPlayer;
class VideoPlayerMemento;
namespace OrvikVideo {
class IVideoPlayer;
}
namespace ZData {
class IVideoDataSource;
}

// A new movie file for a display. Built before anything changes: its redo lets go of the run's
// video data source and opens the movie; undo binds the source again and shows the movie or file
// set from before. Main thread only.
class ReplaceVideoCommand : public QUndoCommand
{
public:
    static constexpr int Id = 28;

    ReplaceVideoCommand(VNVideoPlayer* display, OrvikVideo::IVideoPlayer* player, const QString& newFileName,
        const QString& text);
    ~ReplaceVideoCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }

private:
    std::unique_ptr<VideoPlayerMemento> mMemento;
    QPointer<VNVideoPlayer> mDisplay;
    QString mNewFileName;
    QString mOldFileName;
    QUuid mPreviousFileSetID;
    ZData::IVideoDataSource* mPreviousSource = nullptr;
};
