#pragma once
#include "video/backends/FrameSource.h"

#include <memory>

class QIODevice;

namespace OrvikVideo {

// The frame source of movie files, over FFmpeg: the demuxer finds the streams and the file's facts,
// the decoder of the first video stream gives its frames in presentation order with their time
// stamps, and frames of another pixel format are converted to the one chosen. Movie files come from
// outside: a header with a size above MaxFrameSide or not above 0, or without a time base, fails
// the open; a truncated file or a corrupt packet fails that read; every failure is logged.
// One thread at a time.
class FfmpegFrameSource : public FrameSource
{
public:
    static constexpr int MaxFrameSide = 8192;

    FfmpegFrameSource();
    ~FfmpegFrameSource() override;
    FfmpegFrameSource(const FfmpegFrameSource&) = delete;
    FfmpegFrameSource& operator=(const FfmpegFrameSource&) = delete;

    MediaResult Open(const QString& path) override;
    // The bytes of a movie from an open device, which must outlive the source's use of it (until
    // Close or the next Open). A sequential device opens but cannot seek.
    MediaResult OpenDevice(QIODevice& device);
    void Close() override;
    bool IsOpen() const override;

    // Frames as RGB32 image rows, one conversion from the decoder's format, in place of the YUV
    // formats the player takes; asked for before ConfigureOutputType.
    void SetImageOutput(bool image);

    MediaResult FindStreamIndexes(int& videoIndex, int& audioIndex) override;
    MediaResult ConfigureOutputType(int streamIndex, QUuid& subtype) override;
    MediaResult ExtractFileInfo(VideoFileInfo& info) override;
    MediaResult CanSeek(int& canSeek) override;
    MediaResult SetPosition(qint64 position) override;
    MediaResult ReadFrame(DecodedFrame& frame) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace OrvikVideo
