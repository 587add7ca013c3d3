#pragma once
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <deque>
#include <functional>
#include <memory>

namespace OrvikVideo {
class FrameSource;
}

// The tracker's own decoder of a movie file: frames by time, read without the player on show, so
// that fetching one never moves the frame displayed. It reads forwards where it can, seeks only
// when the frame wanted is far ahead or before the frames it keeps, and keeps the last KeptFrames
// decoded: the frames around one tracked frame are decoded once for a whole run. Frames come
// upright, as the player shows them. Main thread.
class ZTrackingFrameReader
{
public:
    // The ten training frames and the current one.
    static constexpr int KeptFrames = 11;
    using SourceFactory = std::function<std::unique_ptr<OrvikVideo::FrameSource>()>;

    explicit ZTrackingFrameReader(SourceFactory factory = {});
    ~ZTrackingFrameReader();
    ZTrackingFrameReader(const ZTrackingFrameReader&) = delete;
    ZTrackingFrameReader& operator=(const ZTrackingFrameReader&) = delete;

    // False, logged, for a file that is no readable movie; the path is kept either way.
    bool Open(const QString& path);
    void Close();
    bool IsOpen() const;
    QString GetPath() const { return mPath; }
    // The movie's own rate; 0 when the file names none.
    double GetFrameRate() const { return mRate; }

    // The frame whose presentation interval holds the time (seconds from the movie's start); a null
    // image, logged, when there is none or it cannot be read.
    QImage GetFrame(double seconds);

    // Frames read from the file and seeks made since it was opened.
    int GetDecodeCount() const { return mDecodes; }
    int GetSeekCount() const { return mSeeks; }

private:
    struct Kept
    {
        qint64 mTime = 0;
        QImage mImage;
    };
    enum Lookup { Found, ReadOn, Seek, Nothing };

    Lookup Find(qint64 target, QImage& image) const;
    // One frame more into the kept ones; false at the end or after repeated failed reads.
    bool ReadNext();
    void SeekTo(qint64 position);
    QImage Upright(QImage image) const;

    SourceFactory mFactory;
    std::unique_ptr<OrvikVideo::FrameSource> mSource;
    QString mPath;
    double mRate = 0.0;
    int mRotation = 0;
    // 100 ns units, as the frame source's time stamps.
    qint64 mFrameDuration = 0;
    std::deque<Kept> mKept;
    // Nothing read since the file was opened: the first frames are just ahead.
    bool mAtStart = false;
    bool mAtEnd = false;
    int mDecodes = 0;
    int mSeeks = 0;
};
