#pragma once
#include <QImage>
#include <QString>
#include <QTransform>
#include <QtGlobal>

namespace OrvikVideo {
struct DecodedFrame;
}

// Writes the movie files the video tests read, at test time, with FFmpeg's encoders (H.264 through
// the system's x264 library, which Available tells of). Each
// frame carries its index as a row of grey blocks (one per bit, light for 1), which
// FrameIndex reads back from a decoded frame, so that a test sees exactly which frame it got.
// The frames need to be at least IndexWidth × IndexHeight. Any thread, one movie at a time each.
class TestMovieWriter
{
public:
    enum Codec { Mjpeg, Mpeg4, Ffv1, H264 };
    static constexpr int IndexBits = 8;
    static constexpr int IndexWidth = 528;
    static constexpr int IndexHeight = 64;

    struct Movie
    {
        // An FFmpeg muxer name: "avi", "mp4", "matroska", "wav".
        QString mContainer = QStringLiteral("avi");
        Codec mCodec = Mjpeg;
        int mWidth = 640;
        int mHeight = 480;
        int mRateNumerator = 30;
        int mRateDenominator = 1;
        int mFrames = 90;
        int mKeyFrameInterval = 30;
        int mBFrames = 0;
        // The angle given to the display matrix, which the frame source reads back as the rotation;
        // 0 writes no matrix.
        int mRotation = 0;
        // 0 for a file of sound only. A second stream is larger and counts from 128.
        int mVideoStreams = 1;
        bool mAudio = false;
        // The sound goes on for that many frame periods after the last frame, so that the file's
        // duration runs past its pictures (in a container without stream durations).
        int mSoundExtraFrames = 0;
        // Chroma away from grey in the right half and the lower half; grey otherwise.
        bool mColoured = false;
    };

    // Whether FFmpeg has an encoder of that kind.
    static bool Available(Codec codec);
    // False, with the reason in error, when FFmpeg refuses a step.
    static bool Write(const QString& path, const Movie& movie, QString* error = nullptr);

    // Draws the blocks of an index into a luma plane of at least IndexWidth × IndexHeight.
    static void DrawIndex(uchar* luma, int lineSize, int index);
    // The index drawn into a decoded frame; -1 for a frame without planes of a known format.
    static int FrameIndex(const OrvikVideo::DecodedFrame& frame);
    // The index drawn into a picture made of a frame, whose pixel (x, y) the transform maps to the
    // image's; -1 when a block is neither light nor dark there.
    static int ImageFrameIndex(const QImage& image, const QTransform& frameToImage = QTransform());
};
