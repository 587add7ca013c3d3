#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>
#include <QUuid>

#include <memory>

class VNVideoPlayer;
class VideoPlayerMemento;
namespace ZData {
class IVideoDataSource;
}

// Another video data source for a display, with the recorder of its sensor and one of its file
// sets shown; without a source the display lets its recorder go. Undo goes back to the recorder,
// source and file set from before. Main thread only.
class ReplaceSensorVideoCommand : public QUndoCommand
{
public:
    static constexpr int Id = 29;

    ReplaceSensorVideoCommand(VNVideoPlayer* display, ZData::IVideoDataSource* videoDataSource,
        const QUuid& fileSetID, const QString& text);
    ~ReplaceSensorVideoCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }

private:
    std::unique_ptr<VideoPlayerMemento> mMemento;
    QPointer<VNVideoPlayer> mDisplay;
    ZData::IVideoDataSource* mDataSource = nullptr;
    QUuid mFileSetID;
    QString mOldFileName;
};
