#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNVideoPlayer;

namespace OrvikVideo {
class IVideoPlayer;
}

// Mutes or unmutes the playback of a movie display's player. Changes in a row on the same player are
// one entry. Display and player are guarded: a step whose player is gone does nothing. Main thread
// only.
class ReplaceMutingCommand : public QUndoCommand
{
public:
    static constexpr int Id = 33;
    static constexpr int Text = 10320;

    ReplaceMutingCommand(VNVideoPlayer* display, OrvikVideo::IVideoPlayer* player, bool muting);
    ~ReplaceMutingCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    void Apply(bool muting, const char* step);

    QPointer<VNVideoPlayer> mDisplay;
    QPointer<OrvikVideo::IVideoPlayer> mPlayer;
    bool mOldMuting = false;
    bool mNewMuting;
};
