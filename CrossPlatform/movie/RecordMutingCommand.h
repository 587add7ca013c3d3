#pragma once
#include <QUndoCommand>

#include <memory>

class HeldVideoRecorder;

namespace OrvikVideo {
class IVideoRecorder;
}

// Changes the recording muting of a camera recorder. Changes in a row on the same recorder are one entry
// (a slider drag). It holds a use of the recorder for its life, so undo still reaches it after the
// display let it go. Main thread only.
class RecordMutingCommand : public QUndoCommand
{
public:
    static constexpr int Id = 42;
    static constexpr int Text = 10320;

    RecordMutingCommand(OrvikVideo::IVideoRecorder* recorder, bool muting);
    ~RecordMutingCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    void Apply(bool muting, const char* step);

    std::unique_ptr<HeldVideoRecorder> mRecorder;
    bool mOldMuting = {};
    bool mNewMuting;
};
