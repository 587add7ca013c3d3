#pragma once
#include <QPointer>
#include <QUndoCommand>

#include <memory>

class VNVideoPlayer;
class VideoPlayerMemento;

// The display's state when built; undo puts it back, redo changes nothing. Main thread only.
class CreateMementoCommand : public QUndoCommand
{
public:
    static constexpr int Id = 45;

    explicit CreateMementoCommand(VNVideoPlayer* display);
    ~CreateMementoCommand() override;

    void undo() override;
    void redo() override { }
    int id() const override { return Id; }

private:
    QPointer<VNVideoPlayer> mDisplay;
    std::unique_ptr<VideoPlayerMemento> mMemento;
};
