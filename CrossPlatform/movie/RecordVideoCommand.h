#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>

#include <memory>

class VNVideoPlayer;
class VideoPlayerMemento;

// A recording that has ended: the push's redo only notes it (the movie is open already), later
// redos open the recorded movie again, undo goes back to the movie before. Main thread only.
class RecordVideoCommand : public QUndoCommand
{
public:
    static constexpr int Id = 25;

    RecordVideoCommand(VNVideoPlayer* display, const QString& newFileName, const QString& text);
    ~RecordVideoCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }

private:
    std::unique_ptr<VideoPlayerMemento> mMemento;
    QPointer<VNVideoPlayer> mDisplay;
    bool mFirstRedo = true;
    QString mNewFileName;
    QString mOldFileName;
};
