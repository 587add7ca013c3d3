#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"
#include "video/services/player/ZVideoPlayer.h"

#include <QSize>
#include <QStringList>

// A movie player whose movie the test describes: a source "opens" at once (Loading, then Stopped)
// with the scripted duration, frame rate and frame size; playing moves the position by the elapsed
// time times the rate at every notify of its timer (on the installed time source, so a test clock
// drives it). Every back-end call is written to mCalls. Main thread.
class ScriptedVideoPlayer : public OrvikVideo::ZVideoPlayer
{
    Q_OBJECT

public:
    static constexpr int NotifyIntervalMs = 250;

    explicit ScriptedVideoPlayer(QGraphicsItem* parent = nullptr);
    ~ScriptedVideoPlayer() override;

    QGraphicsWidget* AsGraphicsWidget() override { return this; }
    int GetPlatformError() override { return 0; }
    bool QueryBackendFlag() override { return false; }
    void UpdateOverlay() override { }
    // Refuses not-finite times, like every back end.
    void SetTimeFromData(double seconds) override;

    // The movie every later source opens as (seconds, frames per second, pixels).
    double mScriptDuration = 10.0;
    double mScriptFrameRate = 30.0;
    QSize mScriptFrameSize = QSize(64, 48);
    // A source that fails to open: FatalError with this code.
    int mFailWithCode = 0;
    QStringList mCalls;

public slots:
    void play() override;
    void pause() override;
    void stop() override;
    void SlotNextFrame() override;
    void SlotPreviousFrame() override;
    void SlotScrubWithAudio() override { mCalls << QStringLiteral("scrub"); }
    void SlotSetPlaybackSource(QString fname) override;
    void SlotSetCurrentTime(OrvikVideo::MovieTimeValue milliseconds) override;
    void SlotDebug() override { }

private:
    void OnNotify(ZTimer& timer, ZTimerElapsedEventArgs& args);

    // Events of the timer go to this host, so that it may go before the player.
    struct Notifier : ZEventHandlerHost
    {
        explicit Notifier(ScriptedVideoPlayer* player)
            : mPlayer(player)
        {
        }
        void OnElapsed(ZTimer& timer, ZTimerElapsedEventArgs& args) { mPlayer->OnNotify(timer, args); }
        ScriptedVideoPlayer* mPlayer;
    };
    Notifier mNotifier;
    ZTimer mTimer;
};
