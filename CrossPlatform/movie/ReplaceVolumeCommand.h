#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNVideoPlayer;

namespace OrvikVideo {
class IVideoPlayer;
}

// Changes the playback volume of a movie display's player; undo gives back the volume and the
// muting from before (a volume change unmutes the player). Changes in a row on the same player are
// one entry, so a slider drag is one step. Display and player are guarded: a step whose player is
// gone does nothing. Main thread only.
class ReplaceVolumeCommand : public QUndoCommand
{
public:
    static constexpr int Id = 32;
    static constexpr int Text = 10321;

    ReplaceVolumeCommand(VNVideoPlayer* display, OrvikVideo::IVideoPlayer* player, int volume);
    ~ReplaceVolumeCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    QPointer<VNVideoPlayer> mDisplay;
    QPointer<OrvikVideo::IVideoPlayer> mPlayer;
    int mOldVolume = 0;
    // Kept apart from the volume: a muted player at volume 0 must come back muted too.
    bool mOldMuted = false;
    int mNewVolume;
};
