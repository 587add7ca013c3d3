#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>
#include <QUuid>

#include <memory>

class VNVideoPlayer;
class VideoPlayerMemento;

// Binds a display to a snapshot measurement: a blank still image until the camera gives one, and
// the analysis tools. Undo goes back to the picture or page from before. Main thread only.
class ReplaceVideoSnapshotMeasurementCommand : public QUndoCommand
{
public:
    static constexpr int Id = 30;

    ReplaceVideoSnapshotMeasurementCommand(VNVideoPlayer* display, const QString& text);
    ~ReplaceVideoSnapshotMeasurementCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }

private:
    std::unique_ptr<VideoPlayerMemento> mMemento;
    QPointer<VNVideoPlayer> mDisplay;
    QUuid mPreviousFileSetID;
    int mPageAtStart = 0;
    bool mFirstShow = true;
    bool mRecorderWasState1 = true;
};
