// The bytes of a movie file through the frame source's device entry point: it opens or refuses
// them, describes the first video stream and reads its frames to the end, seeking back once; every
// frame it gives is within the largest frame side and converts to an image from its own planes.
#include "video/backends/FfmpegFrameSource.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" {
#include <libavutil/log.h>
}

namespace {

constexpr int MaxReads = 200;

void CheckFrame(const OrvikVideo::DecodedFrame& frame)
{
    if (frame.IsEndOfStream())
        return;
    if (frame.mWidth <= 0 || frame.mHeight <= 0 || frame.mWidth > OrvikVideo::FfmpegFrameSource::MaxFrameSide
        || frame.mHeight > OrvikVideo::FfmpegFrameSource::MaxFrameSide || frame.mPlaneCount < 1
        || frame.mPlaneCount > OrvikVideo::DecodedFrame::MaxPlanes)
        __builtin_trap();
    // The converters refuse planes that do not hold the frame's rows; under the address sanitizer a
    // plane whose length runs past its buffer shows as they read it.
    QImage image(frame.mWidth, frame.mHeight, QImage::Format_RGB32);
    if (!frame.mPixels
        || !OrvikVideo::ConvertFrameToImage(
            frame.mFormatCode, frame.Planes(), QSize(frame.mWidth, frame.mHeight), false, image))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The decoders' own complaints about broken input are expected here.
    av_log_set_level(AV_LOG_QUIET);
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    OrvikVideo::FfmpegFrameSource source;
    if (OrvikVideo::MediaResults::Failed(source.OpenDevice(device)))
        return 0;
    int video = -1;
    int audio = -1;
    source.FindStreamIndexes(video, audio);
    OrvikVideo::VideoFileInfo info;
    if (!OrvikVideo::MediaResults::Failed(source.ExtractFileInfo(info))
        && (!(info.mDurationSeconds > 0.0) || !std::isfinite(info.mDurationSeconds)
            || info.mRotationDegrees % 90 != 0 || info.mRotationDegrees >= 360
            || info.mFrameSize.width() > OrvikVideo::FfmpegFrameSource::MaxFrameSide))
        __builtin_trap();
    QUuid subtype;
    if (video < 0 || OrvikVideo::MediaResults::Failed(source.ConfigureOutputType(video, subtype)))
        return 0;
    OrvikVideo::DecodedFrame frame;
    bool sought = false;
    for (int read = 0; read < MaxReads; ++read) {
        const OrvikVideo::MediaResult result = source.ReadFrame(frame);
        if (!OrvikVideo::MediaResults::Failed(result))
            CheckFrame(frame);
        if (frame.IsEndOfStream()) {
            if (sought)
                break;
            sought = true;
            source.SetPosition(0);
        }
    }
    return 0;
}
