#pragma once
#include <QPointer>
#include <QUndoCommand>

#include <memory>

class VNVideoPlayer;
class VideoPlayerMemento;

// One synchronisation of the data and the movie, from its start to its end: every offset the user
// applies meanwhile lands here, so it is one entry; undo gives back the offset from before. While
// the display keeps it as its pending sync command, going clears that. Main thread only.
class SyncVideoCommand : public QUndoCommand
{
public:
    static constexpr int Id = 39;

    SyncVideoCommand(VNVideoPlayer* display, double oldOffset);
    ~SyncVideoCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }

    // Ignored while the command applies an offset itself.
    void Update(double offset);

private:
    bool mHasNewOffset = false;
    QPointer<VNVideoPlayer> mDisplay;
    std::unique_ptr<VideoPlayerMemento> mMemento;
    double mOldOffset = 0;
    double mNewOffset = 0;
    bool mApplying = false;
};
