#pragma once
#include "video/services/player/ZVideoPlayer.h"

namespace OrvikVideo {

// The player that plays nothing: it keeps the front end's settings and moves its position when the
// replay asks, but loads no movie, so it stays Empty (or FatalError, when the factory marks it
// failed). Main thread only.
class NullVideoPlayer : public ZVideoPlayer
{
    Q_OBJECT

public:
    explicit NullVideoPlayer(QGraphicsItem* parent = nullptr);

    // What the factory does when the player asked for cannot be made here: the error code, then
    // FatalError.
    void MarkFailed(int errorCode);

    QGraphicsWidget* AsGraphicsWidget() override { return this; }
    int GetPlatformError() override { return mPlatformError; }
    // Neither renewed nor turned.
    QPixmap GetFramePixmap() override { return FramePixmapField(); }
    bool IsFrameBlank() override;
    void SetTimeFromData(double seconds) override;
    bool QueryBackendFlag() override { return false; }
    void UpdateOverlay() override { }

public slots:
    void clear() override { ZVideoPlayer::clear(); }
    void play() override { }
    void pause() override { }
    void stop() override { }
    void SlotNextFrame() override { }
    void SlotPreviousFrame() override { }
    void SlotScrubWithAudio() override { }
    void SlotSetFullScreen(bool isFull) override { ZVideoPlayer::SlotSetFullScreen(isFull); }
    void SlotSetMuting(bool muting) override { ZVideoPlayer::SlotSetMuting(muting); }
    void SlotSetPlaybackSource(QString fname) override;
    void SlotSetVolume(int volume) override { ZVideoPlayer::SlotSetVolume(volume); }
    void SlotSetCurrentTime(OrvikVideo::MovieTimeValue) override { }
    void SlotSetPlaybackRate(double rate) override;
    void SlotDebug() override { }

private:
    int mPlatformError = 0;
};

} // namespace OrvikVideo
