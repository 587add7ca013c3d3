#pragma once
#include "video/backends/FrameSource.h"

#include <QMap>

// A frame source of a movie the test describes: a number of frames at a rate, key frames at a
// spacing, IYUV frames that carry their index (TestMovieWriter::FrameIndex reads it), read failures
// at chosen frames and the end of the stream after the last one. Seeking goes back to the key frame
// at or before the position, as a movie file does. Any path opens unless the test refuses it.
class SimFrameSource : public OrvikVideo::FrameSource
{
public:
    explicit SimFrameSource(int frames = 90, double rate = 30.0, const QSize& size = QSize(640, 480));

    void SetKeyFrameSpacing(int frames) { mKeyFrameSpacing = qMax(1, frames); }
    // The read of that frame fails with the result, once.
    void FailReadAt(int frame, OrvikVideo::MediaResult result) { mReadFailures.insert(frame, result); }
    void FailOpen(OrvikVideo::MediaResult result) { mOpenFailure = result; }
    void SetSeekable(bool seekable) { mSeekable = seekable; }
    // Frames from that index on come in another size than the movie's facts say.
    void ResizeFramesFrom(int frame, const QSize& size)
    {
        mResizedFrom = frame;
        mResized = size;
    }
    // The index the next read gives.
    int NextFrame() const { return mNext; }
    QString OpenedPath() const { return mPath; }

    OrvikVideo::MediaResult Open(const QString& path) override;
    void Close() override;
    bool IsOpen() const override { return mOpen; }
    OrvikVideo::MediaResult FindStreamIndexes(int& videoIndex, int& audioIndex) override;
    OrvikVideo::MediaResult ConfigureOutputType(int streamIndex, QUuid& subtype) override;
    OrvikVideo::MediaResult ExtractFileInfo(OrvikVideo::VideoFileInfo& info) override;
    OrvikVideo::MediaResult CanSeek(int& canSeek) override;
    OrvikVideo::MediaResult SetPosition(qint64 position) override;
    OrvikVideo::MediaResult ReadFrame(OrvikVideo::DecodedFrame& frame) override;

    // The 100 ns time stamp of a frame.
    qint64 FrameTime(int frame) const;

private:
    const int mFrames;
    const double mRate;
    const QSize mSize;
    int mKeyFrameSpacing = 30;
    QMap<int, OrvikVideo::MediaResult> mReadFailures;
    OrvikVideo::MediaResult mOpenFailure = 0;
    bool mSeekable = true;
    bool mOpen = false;
    bool mConfigured = false;
    int mNext = 0;
    int mResizedFrom = -1;
    QSize mResized;
    QString mPath;
};
