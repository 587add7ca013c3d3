#pragma once
#include "tests/support/timing/TestClock.h"
#include "video/backends/player/MFVideoPlayerSrcReader.h"

#include <QImage>
#include <QStringList>
#include <QVector>

#include <memory>

// Drives the frame-exact movie player offscreen on a test clock of its own, as a person steps
// through a movie in video analysis: "seek S" (seconds), "next", "prev" and "play S" (S seconds of
// the test clock, tick by tick). After each step the player is painted into an image of its size
// and the report names the frame index drawn into the picture (TestMovieWriter's blocks), the
// player's position and its state. Main thread; one probe at a time (it installs the clock): a
// probe goes before the next is made.
class AnalysisProbe
{
public:
    struct Report
    {
        // -1 when the painted picture holds no index.
        int mFrame = -1;
        double mTime = 0.0;
        OrvikVideo::IVideoPlayer::VPlayerState mState = OrvikVideo::IVideoPlayer::Empty;
    };
    struct PlayedFrame
    {
        int mFrame = -1;
        double mTime = 0.0;
        // The test clock at the tick that read it.
        qint64 mTickMs = 0;
    };

    explicit AnalysisProbe(OrvikVideo::MFVideoPlayerSrcReader::FrameSourceFactory factory = {});
    ~AnalysisProbe();
    AnalysisProbe(const AnalysisProbe&) = delete;
    AnalysisProbe& operator=(const AnalysisProbe&) = delete;

    // Opens the movie and sizes the player to its picture; the report of the first frame.
    Report Open(const QString& path);
    // One step; a step it does not know reports the player as it is, logged.
    Report Run(const QString& step);
    QVector<Report> RunAll(const QStringList& steps);
    // The frames the last "play" showed, in order.
    const QVector<PlayedFrame>& Played() const { return mPlayed; }
    // The ticks of the last "play" that found a frame in flight or playing stopped: no frame read.
    int IdleTicks() const { return mIdleTicks; }

    // Hands the player the events posted to it, then paints it once into a new image.
    QImage Show();
    QImage LastImage() const { return mImage; }
    // Moves the test clock to the frame clock's next tick and waits until the tick was handled;
    // false when the clock did not settle in time.
    bool Tick();

    OrvikVideo::MFVideoPlayerSrcReader& Player() { return *mPlayer; }
    TestClock& Clock() { return mClock; }

private:
    Report Describe();
    void Play(double seconds);
    void Deliver();

    TestClock mClock;
    std::unique_ptr<OrvikVideo::MFVideoPlayerSrcReader> mPlayer;
    QImage mImage;
    QVector<PlayedFrame> mPlayed;
    int mIdleTicks = 0;
};
