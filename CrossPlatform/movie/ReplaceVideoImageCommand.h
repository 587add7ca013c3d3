#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>
#include <QUuid>

#include <memory>

class VNVideoPlayer;
class VideoPlayerMemento;

// A picture file shown by a display in image mode; undo goes back to the still image or page from
// before and leaves the display in no mode. Main thread only.
class ReplaceVideoImageCommand : public QUndoCommand
{
public:
    static constexpr int Id = 27;

    ReplaceVideoImageCommand(VNVideoPlayer* display, const QString& imageFile, const QString& text);
    ~ReplaceVideoImageCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }

    // The undo of a shown picture after the display's state came back; also for a snapshot source.
    static void UndoShownPicture(VNVideoPlayer* display, const VideoPlayerMemento* memento, int pageAtStart,
        const QUuid& previousFileSetID, const QString& context);

private:
    std::unique_ptr<VideoPlayerMemento> mMemento;
    QPointer<VNVideoPlayer> mDisplay;
    QString mImageFile;
    QUuid mPreviousFileSetID;
    int mPageAtStart = 0;
};
