#pragma once
#include <QUndoCommand>

#include <memory>

class HeldVideoRecorder;

namespace OrvikVideo {
class IVideoRecorder;
}

// Changes the recording volume of a camera recorder. Changes in a row on the same recorder are one entry
// (a slider drag). It holds a use of the recorder for its life, so undo still reaches it after the
// display let it go. Main thread only.
class RecordVolumeCommand : public QUndoCommand
{
public:
    static constexpr int Id = 41;
    static constexpr int Text = 10321;

    RecordVolumeCommand(OrvikVideo::IVideoRecorder* recorder, qint32 volume);
    ~RecordVolumeCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    void Apply(qint32 volume, const char* step);

    std::unique_ptr<HeldVideoRecorder> mRecorder;
    qint32 mOldVolume = {};
    qint32 mNewVolume;
};
